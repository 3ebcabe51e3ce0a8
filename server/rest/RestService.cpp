/*
 * Takes an HTTP request through a fixed series of checks to a route handler and wraps the
 * handler's reply for the client. Handle checks the method, API key, size and path, then unwraps
 * the "Data" field; Call resolves the access token where the route asks for it and runs the
 * handler. Failures up to the path lookup show in the HTTP status, while later ones travel as HTTP
 * 200 with the real status inside the envelope. The route table is filled once, in the
 * constructor.
 */
#include "server/rest/RestService.h"

#include <fmt/core.h>
#include <openssl/crypto.h>

#include "common/protocol/JsonText.h"
#include "common/wire/Envelope.h"
#include "server/rest/FormBody.h"

namespace tarvolo::server {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kUnauthenticated = "Unauthenticated request";

// CRYPTO_memcmp takes the same time wherever the bytes differ, so timing does not show how much of
// a key matched. It reads a.size() bytes from both sides, hence the length check first.
bool SameSecret(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// Strips slashes at both ends only: "//a/b/" becomes "a/b". The result is a view into the
// request's path.
std::string_view RoutePath(std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  return path;
}

}  // namespace

RestService::RestService(const ServerConfig& config, ServerStore& store, CodeOutbox& outbox, WallClock now,
                         ServerLog log)
    : config_(config),
      store_(store),
      log_(std::move(log)),
      cipher_(config.encryptPayloads ? std::make_unique<PayloadCipher>(config.cipherPassphrase, PayloadCipher::Iv{})
                                     : nullptr),
      accounts_(config, store, outbox, now),
      info_(config, store, now) {
  // Handlers from info_ hold a pointer to that member, so this service must not be moved once
  // built. emplace keeps the first entry, so an account route wins over an info route with the
  // same path.
  for (auto routes : {accounts_.Routes(), info_.Routes()}) {
    for (auto& route : routes) routes_.emplace(route.path, std::move(route));
  }
}

void RestService::OnSessionEnded(std::function<void(int userId)> listener) {
  accounts_.OnSessionEnded(std::move(listener));
}

HttpResponse RestService::Reply(int httpStatus, const ApiReply& reply) const {
  // A plain client reads the "Data" value as the reply object itself; an encrypted one decrypts its text.
  const Json wrapped = WrapSocketPayload(reply.Envelope(), cipher_.get());
  return HttpResponse{httpStatus, "application/json", PrintJsonText(wrapped)};
}

HttpResponse RestService::Answer(const HttpRequest& request, std::string_view path, int httpStatus,
                                 const ApiReply& reply) const {
  if (log_) {
    // Logs the envelope's status, not the HTTP one: a malformed request appears as 400 although it
    // is sent with HTTP 200.
    log_(fmt::format("rest {} {} from {}: {} {}", request.method, path, request.peer, reply.statusCode,
                     reply.message));
  }
  return Reply(httpStatus, reply);
}

HttpResponse RestService::Handle(const HttpRequest& request) {
  const std::string_view path = RoutePath(request.path);
  if (request.method != "POST") return Answer(request, path, 405, Failure(405, "Only POST is served"));
  const auto key = request.headers.find("apikey");
  if (key == request.headers.end() || !SameSecret(key->second, config_.apiKey)) {
    return Answer(request, path, 403, Failure(403, "Invalid API key"));
  }
  // Checked before the body is scanned and decoded, which bounds the work done for one request.
  if (request.body.size() > config_.maxRequestBytes) {
    return Answer(request, path, 413, Failure(413, "Request too large"));
  }
  const auto route = routes_.find(path);
  if (route == routes_.end()) return Answer(request, path, 404, Failure(404, "Unknown path"));

  const auto data = FormField(request.body, "Data");
  Json payload = Json::object();
  if (data) {
    auto unwrapped = UnwrapRequestPayload(Json{{"Data", *data}}, cipher_.get());
    if (auto* error = std::get_if<EnvelopeError>(&unwrapped)) {
      return Answer(request, path, 200, Failure(400, fmt::format("Malformed request: {}", error->text)));
    }
    payload = std::move(std::get<Json>(unwrapped));
  } else if (!request.body.empty() || route->second.signedIn) {
    // An entirely empty body is accepted on routes without sign-in, whose handlers then see an
    // empty object. FormField also returns nothing for broken escapes, so those end here too.
    return Answer(request, path, 200, Failure(400, "Malformed request: the form field Data is missing"));
  }
  return Answer(request, path, 200, Call(route->second, payload, request.peer));
}

ApiReply RestService::Call(const Route& route, const Json& payload, std::string_view source) {
  // The call borrows the payload and the source address, so a handler must not keep the RouteCall
  // after it returns.
  RouteCall call{payload, std::nullopt, {}, source};
  if (route.signedIn) {
    const auto token = payload.find("AccessToken");
    if (token == payload.end() || !token->is_string()) return Failure(401, kUnauthenticated);
    call.token = token->get<std::string>();
    const auto userId = store_.Tokens().UserFor(call.token);
    if (userId) call.user = store_.Accounts().FindById(*userId);
    // Covers both an unknown token and a token whose account is not found, so handlers of
    // signed-in routes may dereference user.
    if (!call.user) return Failure(401, kUnauthenticated);
  }
  return route.handler(call);
}

}  // namespace tarvolo::server
