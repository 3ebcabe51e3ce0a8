#include "server/transport/WebSocketLink.h"

#include "server/transport/SessionIds.h"
#include "server/transport/TransportContext.h"

#include "common/protocol/EngineIoPacket.h"

#include <boost/asio/post.hpp>

#include <netinet/in.h>
#include <netinet/tcp.h>

#include <atomic>

namespace tarvolo::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {

constexpr std::size_t kKeptBufferBytes = 16 * 1024;

// The ordinary ends of a link, not worth a log line each.
bool IsPeerGone(const beast::error_code& error) {
  return error == websocket::error::closed || error == asio::error::operation_aborted || error == asio::error::eof ||
         error == beast::http::error::end_of_stream || error == asio::error::connection_reset ||
         error == asio::error::broken_pipe;
}

}  // namespace

WebSocketLink::WebSocketLink(beast::tcp_stream&& stream, TransportContext& context, LinkId id)
    : ws_(std::move(stream)),
      context_(context),
      id_(id),
      queue_(context.config.sendQueueBytes),
      heartbeat_(ws_.get_executor()),
      connectDeadline_(ws_.get_executor()),
      eventLimit_(context.config.eventsPerSecond, context.config.eventBurst, TokenBucket::Clock::now()),
      refusalLogLimit_(1.0, 1.0, TokenBucket::Clock::now()) {}

void WebSocketLink::Accept(beast::http::request<beast::http::string_body> request) {
  // The WebSocket stream keeps its own time limits; the TCP stream's would cut idle links.
  beast::get_lowest_layer(ws_).expires_never();
  websocket::stream_base::timeout limits{};
  limits.handshake_timeout = context_.config.handshakeTimeout;
  limits.idle_timeout = websocket::stream_base::none();
  limits.keep_alive_pings = false;
  ws_.set_option(limits);
  ws_.read_message_max(context_.config.maxPayload);
  ws_.async_accept(request, [self = shared_from_this()](beast::error_code error) { self->OnAccepted(error); });
}

void WebSocketLink::OnAccepted(beast::error_code error) {
  if (error) {
    if (state_ != State::Closed) context_.Logf("link {}: WebSocket handshake failed: {}", id_, error.message());
    Finish();
    return;
  }
  state_ = State::Open;
  EngineIoHandshake handshake;
  handshake.sid = NewSessionId();
  handshake.pingInterval = context_.config.pingInterval.count();
  handshake.pingTimeout = context_.config.pingTimeout.count();
  handshake.maxPayload = static_cast<std::int64_t>(context_.config.maxPayload);
  Send(EncodeEngineIoOpen(handshake));
  ArmHeartbeat(context_.config.pingInterval);
  ArmConnectDeadline();
  ReadNext();
}

void WebSocketLink::ReadNext() {
  ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) { self->OnRead(error); });
}

void WebSocketLink::OnRead(beast::error_code error) {
  if (error) {
    if (error == websocket::error::message_too_big) {
      context_.Logf("link {}: frame over {} bytes, link closed", id_, context_.config.maxPayload);
    } else if (!IsPeerGone(error) && state_ != State::Closed && state_ != State::Closing) {
      context_.Logf("link {}: read failed: {}", id_, error.message());
    }
    Finish();
    return;
  }
  if (state_ == State::Closing || state_ == State::Closed) {
    buffer_.consume(buffer_.size());
    ReadNext();
    return;
  }
  if (!ws_.got_text()) {
    buffer_.consume(buffer_.size());
    context_.Logf("link {}: binary frame refused, link closed", id_);
    CloseGracefully(websocket::close_code::unknown_data);
    ReadNext();
    return;
  }
  const auto bytes = buffer_.data();
  HandleFrame(std::string_view(static_cast<const char*>(bytes.data()), bytes.size()));
  buffer_.consume(buffer_.size());
  // An idle link keeps a small buffer even after a large frame.
  if (buffer_.capacity() > kKeptBufferBytes) buffer_.shrink_to_fit();
  if (state_ != State::Closed) ReadNext();
}

void WebSocketLink::HandleFrame(std::string_view frame) {
  auto decoded = DecodeEngineIoFrame(frame);
  if (const auto* error = std::get_if<ProtocolError>(&decoded)) {
    ProtocolViolation(error->text);
    return;
  }
  const auto& packet = std::get<EngineIoPacket>(decoded);
  switch (packet.type) {
    case EngineIoPacketType::Message:
      HandleSocketPacket(packet.data);
      return;
    case EngineIoPacketType::Pong:
      if (awaitingPong_) {
        awaitingPong_ = false;
        ArmHeartbeat(context_.config.pingInterval);
      }
      return;
    case EngineIoPacketType::Close:
      CloseGracefully(websocket::close_code::normal);
      return;
    case EngineIoPacketType::Noop:
      return;
    case EngineIoPacketType::Ping:
      ProtocolViolation("ping from a client (the server pings)");
      return;
    case EngineIoPacketType::Open:
    case EngineIoPacketType::Upgrade:
      ProtocolViolation("unexpected Engine.IO packet");
      return;
  }
}

void WebSocketLink::HandleSocketPacket(std::string_view text) {
  auto decoded = DecodeSocketIoPacket(text);
  if (const auto* error = std::get_if<ProtocolError>(&decoded)) {
    ProtocolViolation(error->text);
    return;
  }
  auto& packet = std::get<SocketIoPacket>(decoded);
  if (packet.type == SocketIoPacketType::Connect) {
    HandleConnect(packet);
    return;
  }
  if (state_ != State::Connected || packet.nsp != "/") {
    ProtocolViolation("packet before CONNECT or for another namespace");
    return;
  }
  switch (packet.type) {
    case SocketIoPacketType::Event:
      HandleEvent(std::move(packet));
      return;
    case SocketIoPacketType::Ack:
      return;  // the server asks for no acknowledgements, so every id is unknown
    case SocketIoPacketType::Disconnect:
      CloseGracefully(websocket::close_code::normal);
      return;
    default:
      ProtocolViolation("packet type a client does not send");
      return;
  }
}

void WebSocketLink::HandleConnect(const SocketIoPacket& packet) {
  if (packet.nsp != "/") {
    SocketIoPacket refusal{SocketIoPacketType::ConnectError, packet.nsp, std::nullopt,
                           Json{{"message", "Invalid namespace"}}};
    Send(EncodeSocketIoFrame(refusal));
    return;
  }
  if (state_ != State::Open) {
    ProtocolViolation("second CONNECT");
    return;
  }
  state_ = State::Connecting;
  applicationKnows_ = true;
  std::optional<std::string> refusal;
  if (!context_.Guarded("OnConnect", [&] { refusal = context_.application->OnConnect(id_, packet.data); })) {
    refusal = "Server error";
  }
  if (state_ != State::Connecting) return;  // the handler closed the link meanwhile
  if (refusal) {
    applicationKnows_ = false;
    state_ = State::Open;
    heldWhileConnecting_.clear();
    Send(EncodeSocketIoFrame(
        SocketIoPacket{SocketIoPacketType::ConnectError, "/", std::nullopt, Json{{"message", *refusal}}}));
    return;
  }
  state_ = State::Connected;
  connectDeadline_.cancel();
  Send(EncodeSocketIoFrame(MakeConnectPacket(Json{{"sid", NewSessionId()}})));
  auto held = std::move(heldWhileConnecting_);
  heldWhileConnecting_.clear();
  for (auto& frame : held) Send(std::move(frame));
}

void WebSocketLink::HandleEvent(SocketIoPacket packet) {
  // The decoder guarantees a list led by the name; the rest of it are the arguments.
  Json args = std::move(packet.data);
  const std::string name = std::move(args.front().get_ref<std::string&>());
  args.erase(args.begin());
  const auto now = TokenBucket::Clock::now();
  if (!eventLimit_.TryTake(now)) {
    RefuseOverLimit(name, packet.id, now);
    return;
  }
  AckReply ack = packet.id ? MakeAckReply(*packet.id) : AckReply{};
  context_.Guarded("OnEvent", name, [&] { context_.application->OnEvent(id_, name, args, std::move(ack)); });
}

void WebSocketLink::RefuseOverLimit(const std::string& name, std::optional<std::uint64_t> ackId,
                                    TokenBucket::Clock::time_point now) {
  ++refusedSinceLog_;
  if (refusalLogLimit_.TryTake(now)) {
    context_.Logf("link {}: {} event(s) over the rate limit refused, the last {}", id_, refusedSinceLog_, name);
    refusedSinceLog_ = 0;
  }
  if (ackId && context_.config.rateLimitedReply) {
    Json reply;
    if (context_.Guarded("rateLimitedReply", [&] { reply = context_.config.rateLimitedReply(name); })) {
      SendAck(*ackId, reply);
    }
  }
}

AckReply WebSocketLink::MakeAckReply(std::uint64_t ackId) {
  auto answered = std::make_shared<std::atomic<bool>>(false);
  return [weak = weak_from_this(), answered, ackId, loop = context_.loop->get_executor()](const Json& args) {
    if (answered->exchange(true)) return;
    if (loop.running_in_this_thread()) {
      if (auto link = weak.lock()) link->SendAck(ackId, args);
      return;
    }
    asio::post(loop, [weak, ackId, args] {
      if (auto link = weak.lock()) link->SendAck(ackId, args);
    });
  };
}

void WebSocketLink::SendAck(std::uint64_t ackId, const Json& args) {
  if (state_ == State::Connected) Send(EncodeSocketIoFrame(MakeAckPacket(ackId, args)));
}

void WebSocketLink::Emit(std::string_view name, const Json& args) {
  if (IsReservedEventName(name)) {
    context_.Logf("link {}: event name {} is reserved by Socket.IO, not sent", id_, name);
    return;
  }
  if (state_ == State::Connected) {
    Send(EncodeSocketIoFrame(MakeEventPacket(name, args)));
  } else if (state_ == State::Connecting) {
    heldWhileConnecting_.push_back(EncodeSocketIoFrame(MakeEventPacket(name, args)));
  }
}

void WebSocketLink::Disconnect() {
  if (state_ == State::Connected || state_ == State::Connecting) {
    state_ = State::Connected;  // what was held is dropped, the DISCONNECT goes out
    heldWhileConnecting_.clear();
    Send(EncodeSocketIoFrame(SocketIoPacket{SocketIoPacketType::Disconnect, "/", std::nullopt, nullptr}));
  }
  CloseGracefully(websocket::close_code::normal);
}

void WebSocketLink::Shutdown() {
  if (state_ == State::Accepting) {
    Drop("server stopping");
    return;
  }
  CloseGracefully(websocket::close_code::going_away);
}

void WebSocketLink::ArmHeartbeat(std::chrono::milliseconds delay) {
  if (state_ == State::Closing || state_ == State::Closed) return;
  const unsigned generation = ++heartbeatGeneration_;
  heartbeat_.expires_after(delay);
  heartbeat_.async_wait([self = shared_from_this(), generation](beast::error_code error) {
    if (!error && generation == self->heartbeatGeneration_) self->OnHeartbeat();
  });
}

void WebSocketLink::OnHeartbeat() {
  if (state_ == State::Closing || state_ == State::Closed) return;
  if (awaitingPong_) {
    Drop("ping timeout");
    return;
  }
  awaitingPong_ = true;
  Send(EncodeEngineIoPacket(EngineIoPacketType::Ping));
  ArmHeartbeat(context_.config.pingTimeout);
}

void WebSocketLink::ArmConnectDeadline() {
  connectDeadline_.expires_after(context_.config.connectTimeout);
  connectDeadline_.async_wait([self = shared_from_this()](beast::error_code error) {
    if (error || (self->state_ != State::Open && self->state_ != State::Connecting)) return;
    self->context_.Logf("link {}: no CONNECT within {} ms, link closed", self->id_,
                        self->context_.config.connectTimeout.count());
    self->CloseGracefully(websocket::close_code::normal);
  });
}

void WebSocketLink::Send(std::string frame) {
  if (state_ == State::Closing || state_ == State::Closed || state_ == State::Accepting) return;
  if (!queue_.Push(std::move(frame))) {
    Drop("send queue full (client too slow)");
    return;
  }
  if (!writing_) WriteNext();
}

void WebSocketLink::WriteNext() {
  writing_ = true;
  // Frames that wait behind this one leave together: corked, the kernel packs them into as few TCP segments
  // as it can instead of sending one segment per frame. The cork comes off once the queue is empty.
  if (!corked_ && queue_.Frames() > 1) SetCork(true);
  ws_.text(true);
  ws_.async_write(asio::buffer(queue_.Front()),
                  [self = shared_from_this()](beast::error_code error, std::size_t) { self->OnWritten(error); });
}

void WebSocketLink::OnWritten(beast::error_code error) {
  writing_ = false;
  if (state_ == State::Closed) return;
  queue_.PopFront();
  if (error) {
    if (!IsPeerGone(error)) context_.Logf("link {}: write failed: {}", id_, error.message());
    Finish();
    return;
  }
  if (!queue_.Empty()) {
    WriteNext();
    return;
  }
  if (corked_) SetCork(false);
  if (pendingClose_) StartClose();
}

void WebSocketLink::SetCork(bool on) {
  corked_ = on;
  const asio::detail::socket_option::boolean<IPPROTO_TCP, TCP_CORK> cork(on);
  beast::error_code ignored;
  beast::get_lowest_layer(ws_).socket().set_option(cork, ignored);
}

void WebSocketLink::ProtocolViolation(std::string_view why) {
  context_.Logf("link {}: protocol error ({}), link closed", id_, why);
  CloseGracefully(websocket::close_code::protocol_error);
}

void WebSocketLink::CloseGracefully(websocket::close_code code) {
  if (state_ == State::Closing || state_ == State::Closed) return;
  state_ = State::Closing;
  pendingClose_ = code;
  heartbeat_.cancel();
  connectDeadline_.cancel();
  if (!writing_) StartClose();
}

void WebSocketLink::StartClose() {
  const auto code = *pendingClose_;
  pendingClose_.reset();
  writing_ = true;  // a close is a write: nothing else may be written alongside it
  ws_.async_close(code, [self = shared_from_this()](beast::error_code) {
    self->writing_ = false;
    self->Finish();
  });
}

void WebSocketLink::Drop(std::string_view why) {
  if (state_ == State::Closed) return;
  context_.Logf("link {}: {}, link dropped", id_, why);
  Finish();
}

void WebSocketLink::Finish() {
  if (state_ == State::Closed) return;
  state_ = State::Closed;
  heartbeat_.cancel();
  connectDeadline_.cancel();
  heldWhileConnecting_.clear();
  context_.connections.RemoveLink(id_);
  beast::error_code ignored;
  auto& socket = beast::get_lowest_layer(ws_).socket();
  socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket.close(ignored);
  if (applicationKnows_) {
    applicationKnows_ = false;
    // Posted, so that a handler that closed the link is not re-entered.
    asio::post(ws_.get_executor(), [context = &context_, id = id_] {
      context->Guarded("OnDisconnect", [&] { context->application->OnDisconnect(id); });
    });
  }
}

}  // namespace tarvolo::server
