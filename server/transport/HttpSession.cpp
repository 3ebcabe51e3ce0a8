/*
 * Serves one HTTP connection, one request at a time. Completion handlers carry control from
 * ReadRequest through ReadBody and ReadRest to OnRead, then by way of Respond to OnWritten, which
 * reads the next request or drains and closes. A valid WebSocket upgrade leaves this path: the
 * stream moves into a WebSocketLink and the session ends. Each handler holds a shared pointer to
 * the session, so a pending operation keeps it alive, and the session must be owned by a shared
 * pointer before Start.
 */
#include "server/transport/HttpSession.h"

#include "server/transport/HttpExchange.h"
#include "server/transport/RequestTarget.h"
#include "server/transport/TransportContext.h"
#include "server/transport/WebSocketLink.h"

#include <boost/beast/websocket/rfc6455.hpp>

#include <algorithm>
#include <cctype>

namespace tarvolo::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

HttpResponse JsonResponse(int status, std::string body) { return HttpResponse{status, "application/json", std::move(body)}; }

HttpResponse MessageResponse(int status, const char* message) {
  return JsonResponse(status, Json{{"message", message}}.dump());
}

std::string_view View(beast::string_view text) { return {text.data(), text.size()}; }

// The lambda takes unsigned char because tolower is undefined for negative char values.
std::string LowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// The client may already be gone, so the error form is used; the other overload would throw out of
// the constructor.
std::string PeerAddress(const asio::ip::tcp::socket& socket) {
  beast::error_code error;
  const auto endpoint = socket.remote_endpoint(error);
  return error ? std::string("unknown") : endpoint.address().to_string();
}

}  // namespace

// The address is read from stream_, since the socket parameter has been moved from, and kept
// because a closed socket can no longer give it.
HttpSession::HttpSession(asio::ip::tcp::socket&& socket, TransportContext& context, std::uint64_t id)
    : stream_(std::move(socket)), context_(context), id_(id), peer_(PeerAddress(stream_.socket())) {}

void HttpSession::Start() { ReadRequest(); }

// Does not unregister the session itself: closing makes the pending operation end with an error,
// and its handler then reaches Finish.
void HttpSession::Shutdown() {
  beast::error_code ignored;
  stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  stream_.close();
}

void HttpSession::ReadRequest() {
  // A parser takes a single message, so each request gets a new one. buffer_ is kept, as it may
  // already hold the start of the next request.
  parser_.emplace();
  parser_->header_limit(static_cast<std::uint32_t>(std::min<std::size_t>(context_.config.maxHeaderBytes, UINT32_MAX)));
  parser_->body_limit(context_.config.maxBodyBytes);
  // Set once for the whole request: the header, any interim answer and the body share this one
  // deadline.
  stream_.expires_after(context_.config.httpReadTimeout);
  http::async_read_header(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code error, std::size_t) {
    if (error) {
      self->OnRead(error);
    } else {
      self->ReadBody();
    }
  });
}

void HttpSession::ReadBody() {
  // A client that waits for "100 Continue" before sending its body (curl does, for large ones) gets it.
  if (!parser_->is_done() && beast::iequals(parser_->get()[http::field::expect], "100-continue")) {
    // The write only refers to the message, so the handler's copy of the shared pointer keeps it
    // alive until the write ends.
    auto interim = std::make_shared<http::response<http::empty_body>>(http::status::continue_, parser_->get().version());
    http::async_write(stream_, *interim, [self = shared_from_this(), interim](beast::error_code error, std::size_t) {
      if (error) {
        self->Finish();
      } else {
        self->ReadRest();
      }
    });
    return;
  }
  ReadRest();
}

void HttpSession::ReadRest() {
  http::async_read(stream_, buffer_, *parser_,
                   [self = shared_from_this()](beast::error_code error, std::size_t) { self->OnRead(error); });
}

// Both limit errors belong to the same category as the parse errors, so they must be tested before
// the general 400 case.
void HttpSession::OnRead(beast::error_code error) {
  if (error == http::error::body_limit) {
    context_.Logf("http {}: body over {} bytes refused", peer_, context_.config.maxBodyBytes);
    // No complete request exists to take a version from, so 1.1 is used. The connection cannot be
    // kept, because the unread rest would be parsed as a new request.
    Respond(MessageResponse(413, "Payload Too Large"), 11, false);
    return;
  }
  if (error == http::error::header_limit) {
    context_.Logf("http {}: headers over {} bytes refused", peer_, context_.config.maxHeaderBytes);
    Respond(MessageResponse(431, "Request Header Fields Too Large"), 11, false);
    return;
  }
  // Parse errors are told from socket errors by their category. end_of_stream shares that category
  // but only means that the client closed between requests, so it gets no answer.
  if (error && error != http::error::end_of_stream &&
      error.category() == http::make_error_code(http::error::end_of_stream).category()) {
    context_.Logf("http {}: malformed request ({})", peer_, error.message());
    Respond(MessageResponse(400, "Bad Request"), 11, false);
    return;
  }
  if (error) {
    // A kept-alive connection that times out before sending anything of a next request is ordinary
    // and is not logged.
    if (error == beast::error::timeout && parser_->got_some()) {
      context_.Logf("http {}: request not complete within {} ms", peer_, context_.config.httpReadTimeout.count());
    }
    Finish();
    return;
  }
  Request request = parser_->release();
  if (beast::websocket::is_upgrade(request)) {
    HandleUpgrade(std::move(request));
    return;
  }
  const bool keepAlive = request.keep_alive();
  Respond(Serve(request), request.version(), keepAlive);
}

void HttpSession::HandleUpgrade(Request request) {
  const RequestTarget target = ParseRequestTarget(View(request.target()));
  if (!IsSocketPath(target.path)) {
    Respond(MessageResponse(404, "Not Found"), request.version(), false);
    return;
  }
  if (const auto refusal = CheckSocketHandshake(target); refusal != HandshakeRefusal::None) {
    context_.Logf("http {}: WebSocket upgrade refused: {}", peer_, View(request.target()));
    Respond(JsonResponse(400, HandshakeRefusalBody(refusal)), request.version(), false);
    return;
  }
  // Set before Finish, which then only unregisters the session and leaves the moved-from stream
  // alone.
  handedOver_ = true;
  const LinkId id = context_.connections.NextId();
  auto link = std::make_shared<WebSocketLink>(std::move(stream_), context_, id);
  // The link is registered before Finish removes this session, so the registry does not look empty
  // in between when this is the last connection.
  context_.connections.AddLink(id, link);
  link->Accept(std::move(request));
  Finish();
}

HttpResponse HttpSession::Serve(const Request& request) {
  const RequestTarget target = ParseRequestTarget(View(request.target()));
  if (IsSocketPath(target.path)) {
    // Only the WebSocket transport is offered: no long-polling.
    return JsonResponse(400, HandshakeRefusalBody(HandshakeRefusal::UnknownTransport));
  }
  if (!context_.http) return MessageResponse(404, "Not Found");

  HttpRequest exchange;
  exchange.method = std::string(View(request.method_string()));
  exchange.path = target.path;
  for (const auto& field : request) {
    // Repeated headers are joined in order, whatever their case: "Accept: a" and "accept: b"
    // become accept with "a, b".
    auto [it, added] = exchange.headers.emplace(LowerCase(View(field.name_string())), std::string(View(field.value())));
    if (!added) {
      it->second += ", ";
      it->second += View(field.value());
    }
  }
  exchange.body = request.body();
  exchange.peer = peer_;

  // This answer stands if the guarded call ends without assigning a response.
  HttpResponse response = MessageResponse(500, "Internal Server Error");
  context_.Guarded("HTTP handler", [&] { response = context_.http(exchange); });
  if (response.status < 100 || response.status > 599) {
    context_.Logf("http {}: handler answered status {}, sent as 500", peer_, response.status);
    response = MessageResponse(500, "Internal Server Error");
  }
  return response;
}

void HttpSession::Respond(const HttpResponse& response, unsigned version, bool keepAlive) {
  response_ = {};
  // Version 10 is answered as 1.0 and everything else as 1.1.
  response_.version(version == 10 ? 10 : 11);
  response_.result(static_cast<unsigned>(response.status));
  if (!response.contentType.empty()) response_.set(http::field::content_type, response.contentType);
  response_.body() = response.body;
  response_.keep_alive(keepAlive);
  // Works out the length headers from the body and version, so both must be set before it.
  response_.prepare_payload();
  stream_.expires_after(context_.config.httpReadTimeout);
  http::async_write(stream_, response_, [self = shared_from_this(), keepAlive](beast::error_code error, std::size_t) {
    self->OnWritten(error, keepAlive);
  });
}

void HttpSession::OnWritten(beast::error_code error, bool keepAlive) {
  if (error) {
    Finish();
  } else if (!keepAlive) {
    DrainThenClose();
  } else {
    ReadRequest();
  }
}

void HttpSession::DrainThenClose() {
  // Closing with unread bytes would reset the connection and could destroy the response in flight, so
  // the rest of what the client sends is read and discarded, within the read time limit.
  beast::error_code ignored;
  stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
  // DiscardInput does not renew this deadline, so a client that keeps sending is still cut off.
  stream_.expires_after(context_.config.httpReadTimeout);
  DiscardInput();
}

void HttpSession::DiscardInput() {
  // The bytes read are never committed to the buffer, so it does not grow however much arrives.
  buffer_.clear();
  stream_.async_read_some(buffer_.prepare(16 * 1024),
                          [self = shared_from_this()](beast::error_code error, std::size_t) {
                            if (error) {
                              self->Finish();
                            } else {
                              self->DiscardInput();
                            }
                          });
}

// Several paths can end here, so only the first call has an effect.
void HttpSession::Finish() {
  if (finished_) return;
  finished_ = true;
  context_.connections.RemoveHttp(id_);
  if (handedOver_) return;
  beast::error_code ignored;
  stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  stream_.close();
}

}  // namespace tarvolo::server
