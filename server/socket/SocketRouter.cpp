/*
 * Takes each socket event through a fixed row of checks to the handler registered under its name,
 * and stops with a refusal at the first that fails. The link directory is shared with the session
 * handlers, which fill it on connect; the router empties it on disconnect, after the listeners
 * have run.
 */
#include "server/socket/SocketRouter.h"

#include "server/socket/SocketEnvelope.h"

namespace tarvolo::server {

namespace {
constexpr const char* kUnauthenticated = "Unauthenticated request";
}  // namespace

SocketRouter::SocketRouter(SessionHandlers& session, LinkDirectory& links, const PayloadCipher* cipher, ServerLog log)
    : session_(session), links_(links), cipher_(cipher), log_(std::move(log)) {
  AddRoutes(session_.Routes());
}

void SocketRouter::AddRoutes(std::vector<SocketRoute> routes) {
  // A route added later under the same name replaces the earlier one.
  for (auto& route : routes) routes_[std::string(route.event)] = std::move(route.handler);
}

void SocketRouter::OnLinkGone(std::function<void(LinkId link)> listener) { linkGone_.push_back(std::move(listener)); }

std::optional<std::string> SocketRouter::OnConnect(LinkId link, const Json& auth) {
  session_.Connect(link, auth);
  return std::nullopt;
}

void SocketRouter::OnEvent(LinkId link, const std::string& name, const Json& args, AckReply ack) {
  // Holds references to ack, the log and the name, so handlers must answer before OnEvent returns
  // and not keep it.
  const Acknowledgement answer(ack, cipher_, log_, link, name);
  const auto route = routes_.find(name);
  if (route == routes_.end()) return answer(Failure(404, "Unknown event"));

  const auto userId = links_.LiveUserOf(link);
  if (!userId) {
    links_.Unbind(link);
    return answer(Failure(401, kUnauthenticated));
  }
  auto read = ReadRequest(args, cipher_);
  if (auto* rejected = std::get_if<ApiReply>(&read)) return answer(*rejected);
  const Json& payload = std::get<Json>(read);
  const auto claimed = payload.find("UserId");
  if (claimed == payload.end() || !claimed->is_number_integer() || claimed->get<std::int64_t>() != *userId) {
    return answer(Failure(401, kUnauthenticated));
  }
  route->second(SocketRequest{link, *userId, name, payload, answer});
}

void SocketRouter::OnDisconnect(LinkId link) {
  // Listeners run before Unbind because they still look up the link's account.
  for (const auto& listener : linkGone_) listener(link);
  const auto userId = links_.UserOf(link);
  links_.Unbind(link);
  // The kept profile reply goes only with the account's last link.
  if (userId && links_.LinksOf(*userId).empty()) session_.ForgetUser(*userId);
}

}  // namespace tarvolo::server
