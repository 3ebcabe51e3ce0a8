/*
 * Runs one Socket.IO client connection from the HTTP upgrade to its end. Accept answers the
 * upgrade over the Beast stream; OnAccepted then takes the raw descriptor over, and the poller or
 * io_uring calls back from there. Input climbs from Received through ConsumeFrames,
 * OnWebSocketFrame, HandleFrame and HandleSocketPacket to the application, while output goes down
 * through Send and QueueFrame into a bounded queue that Flush writes out. state_ decides what is
 * allowed at each step, and handlers run on the loop thread. Finish is where a link ends: any call
 * that may send or close can reach it, so callers check state_ again afterwards.
 */
#include "server/transport/WebSocketLink.h"

#include "server/transport/FrameText.h"
#include "server/transport/SessionIds.h"
#include "server/transport/TransportContext.h"

#include "common/crypto/PayloadCipher.h"
#include "common/protocol/EngineIoPacket.h"

#include <boost/asio/post.hpp>

#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <type_traits>

namespace tarvolo::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;

namespace {

// Message buffers that grew past this are released once empty; smaller ones are kept to spare the
// next message an allocation.
constexpr std::size_t kKeptBufferBytes = 16 * 1024;

// The ordinary ends of a link, not worth a log line each.
bool IsPeerGone(const beast::error_code& error) {
  return error == asio::error::operation_aborted || error == asio::error::eof || error == asio::error::connection_reset ||
         error == asio::error::broken_pipe || error == asio::error::bad_descriptor;
}

std::string_view View(beast::string_view text) { return {text.data(), text.size()}; }

// Reads errno, so it has to be called before another system call can overwrite it.
beast::error_code LastSystemError() { return {errno, boost::system::system_category()}; }

// The answer to an upgrade request: 101 with the accept key, or why the handshake is refused.
http::response<http::string_body> UpgradeResponse(const http::request<http::string_body>& request) {
  http::response<http::string_body> response;
  response.version(request.version());
  const std::string_view version = View(request[http::field::sec_websocket_version]);
  const std::string_view key = View(request[http::field::sec_websocket_key]);
  const auto decodedKey = DecodeBase64(key);
  if (version != "13") {
    response.result(http::status::upgrade_required);
    response.set(http::field::sec_websocket_version, "13");
    response.body() = "Unsupported WebSocket version";
  } else if (!std::holds_alternative<std::string>(decodedKey) || std::get<std::string>(decodedKey).size() != 16) {
    response.result(http::status::bad_request);
    response.body() = "Invalid Sec-WebSocket-Key";
  } else {
    response.result(http::status::switching_protocols);
    response.set(http::field::upgrade, "websocket");
    response.set(http::field::connection, "Upgrade");
    response.set(http::field::sec_websocket_accept, WebSocketAcceptKey(key));
    // A 101 answer has no body, so it leaves before the lines that describe one.
    return response;
  }
  response.set(http::field::content_type, "text/plain");
  response.keep_alive(false);
  response.prepare_payload();
  return response;
}

}  // namespace

// refusalLogLimit_ gets a rate and a burst of 1, which keeps a flooding client to about one log
// line a second.
WebSocketLink::WebSocketLink(beast::tcp_stream&& stream, TransportContext& context, LinkId id)
    : stream_(std::move(stream)),
      context_(context),
      id_(id),
      queue_(context.config.sendQueueBytes, context.sendBuffers),
      heartbeat_(stream_.get_executor()),
      connectDeadline_(stream_.get_executor()),
      eventLimit_(context.config.eventsPerSecond, context.config.eventBurst, TokenBucket::Clock::now()),
      refusalLogLimit_(1.0, 1.0, TokenBucket::Clock::now()) {}

void WebSocketLink::Accept(http::request<http::string_body> request) {
  // Shared with the completion handler, because async_write needs the response alive until it is
  // done.
  auto response = std::make_shared<http::response<http::string_body>>(UpgradeResponse(request));
  const bool upgrading = response->result() == http::status::switching_protocols;
  if (!upgrading) context_.Logf("link {}: WebSocket handshake failed: {}", id_, response->body());
  // Bounds the time a peer that does not read can hold the answer up. A refusal is written the
  // same way, and OnAccepted then finishes the link.
  stream_.expires_after(context_.config.handshakeTimeout);
  http::async_write(stream_, *response, [self = shared_from_this(), response, upgrading](beast::error_code error, std::size_t) {
    self->OnAccepted(error, upgrading);
  });
}

// For a link destroyed without Finish, for instance when the loop goes with its handlers still
// queued. Finish sets socket_ to -1, so the descriptor is not closed twice.
WebSocketLink::~WebSocketLink() {
  if (socket_ >= 0) ::close(socket_);
}

void WebSocketLink::OnAccepted(beast::error_code error, bool upgraded) {
  if (state_ == State::Closed) return;  // dropped (the server stopping, say) while the answer was going out
  // The link keeps its own time limits (heartbeat, CONNECT deadline); the TCP stream's would cut idle links.
  stream_.expires_never();
  if (error || !upgraded) {
    if (error) context_.Logf("link {}: WebSocket handshake failed: {}", id_, error.message());
    Finish();
    return;
  }
  if (auto problem = TakeSocket()) {
    context_.Logf("link {}: {}", id_, *problem);
    Finish();
    return;
  }
  // Has to come before the first Send, which discards text while the state is Accepting.
  state_ = State::Open;
  EngineIoHandshake handshake;
  handshake.sid = NewSessionId();
  handshake.pingInterval = context_.config.pingInterval.count();
  handshake.pingTimeout = context_.config.pingTimeout.count();
  handshake.maxPayload = static_cast<std::int64_t>(context_.config.maxPayload);
  Send(EncodeEngineIoOpen(handshake));
  // Two clocks start here: the heartbeat, which runs for the life of the link, and the deadline
  // for the client's CONNECT.
  ArmHeartbeat(context_.config.pingInterval);
  ArmConnectDeadline();
}

std::optional<std::string> WebSocketLink::TakeSocket() {
  // From here on the link reads and writes the socket itself, and the transport's poller says when.
  beast::error_code error;
  // release() hands the descriptor over without closing it; from here Finish or the destructor has
  // to close it.
  const int socket = stream_.socket().release(error);
  if (error) return "cannot take the socket over: " + error.message();
  socket_ = socket;
  // The poller gets a plain reference, so the link keeps itself alive until
  // LetGoOfSelfOnceTheRingIsDone. Set before the steps that can fail, since Finish handles those
  // as well.
  self_ = shared_from_this();
  // Existing flags are kept and O_NONBLOCK added, so that recv and send report EAGAIN instead of
  // stalling the loop for the other links.
  const int flags = ::fcntl(socket_, F_GETFL);
  if (flags < 0 || ::fcntl(socket_, F_SETFL, flags | O_NONBLOCK) != 0) {
    return "cannot make the socket non-blocking: " + LastSystemError().message();
  }
  return context_.poller->Watch(socket_, *this);
}

// Hang-up and error events count as both readable and writable, so that the recv or send that
// follows reports the actual error. Reading may finish the link, hence the second state check;
// with a write already in the ring there is nothing to start.
void WebSocketLink::OnReady(std::uint32_t events) {
  if (state_ == State::Closed) return;
  if ((events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) != 0) ReadInput();
  if (state_ != State::Closed && writing_ && !writeQueued_ && (events & (EPOLLOUT | EPOLLHUP | EPOLLERR)) != 0) {
    WriteUnsent();
  }
}

void WebSocketLink::ReadInput() {
  if (!context_.poller->UsesRing()) {
    ReadAvailable();
  } else if (!readQueued_) {
    QueueRead();  // a read already with the kernel takes this input too
  }
}

// The block is borrowed for this one call, so an idle link holds no read buffer.
void WebSocketLink::ReadAvailable() {
  ReadBlockPool::Block block = context_.readBlocks.Take();
  ssize_t received = 0;
  do {
    received = ::recv(socket_, block->data(), block->size(), 0);
  } while (received < 0 && errno == EINTR);
  // errno is picked up right here, before later calls can change it.
  Received(received, received < 0 ? errno : 0, block->data(), block->size());
  context_.readBlocks.GiveBack(std::move(block));
}

void WebSocketLink::QueueRead() {
  readQueued_ = true;
  // Kept in the link rather than in a local, because the kernel writes into it until OnReceived.
  readBlock_ = context_.readBlocks.Take();
  context_.poller->QueueReceive(socket_, readBlock_->data(), readBlock_->size(), *this);
}

// The ring reports failure as a negative errno, which is turned into the form Received takes from
// recv. The block goes back to the pool only now that the kernel is done with it, even if the link
// closed meanwhile.
void WebSocketLink::OnReceived(int result) {
  readQueued_ = false;
  ReadBlockPool::Block block = std::move(readBlock_);
  if (state_ == State::Closed) {
    LetGoOfSelfOnceTheRingIsDone();
  } else {
    Received(result, result < 0 ? -result : 0, block->data(), block->size());
  }
  context_.readBlocks.GiveBack(std::move(block));
}

void WebSocketLink::ReadOnLater() {
  // After the other links have had their turn.
  asio::post(stream_.get_executor(), [self = shared_from_this()] {
    if (self->state_ != State::Closed) self->ReadInput();
  });
}

// Zero bytes mean the peer ended its side. With nothing left over, frames are parsed in place and
// only an unfinished tail is copied: of 100 bytes with one whole 60-byte frame, used is 60 and
// partial_ keeps 40. The next read is appended to those 40 and parsed together with them.
void WebSocketLink::Received(ssize_t received, int error, char* data, std::size_t capacity) {
  if (received < 0 && (error == EAGAIN || error == EWOULDBLOCK || error == EINTR)) return;
  if (received <= 0) {
    const beast::error_code failure =
        received == 0 ? beast::error_code(asio::error::eof) : beast::error_code(error, beast::system_category());
    if (!IsPeerGone(failure) && state_ != State::Closing) context_.Logf("link {}: read failed: {}", id_, failure.message());
    Finish();
    return;
  }
  const auto bytes = static_cast<std::size_t>(received);
  // While set, QueueFrame does not flush, so the answers to the frames of this read leave together
  // in the Flush below.
  inBurst_ = true;
  if (partial_.empty()) {
    const std::size_t used = ConsumeFrames(data, bytes);
    if (state_ != State::Closed) partial_.assign(data + used, bytes - used);
  } else {
    partial_.append(data, bytes);
    const std::size_t used = ConsumeFrames(partial_.data(), partial_.size());
    if (state_ != State::Closed) partial_.erase(0, used);
  }
  inBurst_ = false;
  if (state_ == State::Closed) return;
  if (partial_.empty() && partial_.capacity() > kKeptBufferBytes) partial_.shrink_to_fit();
  Flush();
  // The socket may hold more and will not say so again.
  if (state_ != State::Closed && bytes == capacity) ReadOnLater();
}

// Returns how many bytes are dealt with; the rest is an unfinished frame the caller keeps.
std::size_t WebSocketLink::ConsumeFrames(char* bytes, std::size_t size) {
  std::size_t used = 0;
  while (state_ != State::Closed && !closeReceived_) {
    const std::string_view available(bytes + used, size - used);
    const auto header = ReadFrameHeader(available);
    if (!header) break;
    // After a refused frame the remaining bytes are given up, reported as used.
    if (!CheckFrame(*header)) return size;
    const std::size_t frameBytes = header->headerBytes + static_cast<std::size_t>(header->payloadBytes);
    // Nothing has been altered yet, so the same header can be read again when more bytes arrive.
    // Unmasking earlier would apply the mask twice, which restores the masked bytes.
    if (available.size() < frameBytes) break;
    char* payload = bytes + used + header->headerBytes;
    const auto payloadBytes = static_cast<std::size_t>(header->payloadBytes);
    Unmask(payload, payloadBytes, header->mask);
    OnWebSocketFrame(*header, std::string_view(payload, payloadBytes));
    used += frameBytes;
  }
  // Data behind a peer's close frame has no meaning, so it is discarded too.
  return closeReceived_ ? size : used;
}

bool WebSocketLink::CheckFrame(const WebSocketFrameHeader& header) {
  const auto refusal = CheckClientFrame(header, inMessage_, message_.size(), context_.config.maxPayload);
  if (!refusal) return true;
  // Our close frame is already queued, so there is no second one to send: the link just ends.
  if (state_ == State::Closing) {
    Finish();
  } else if (refusal->problem != nullptr) {
    ProtocolViolation(refusal->problem);
  } else {
    context_.Logf("link {}: frame over {} bytes, link closed", id_, context_.config.maxPayload);
    CloseGracefully(CloseCode::too_big);
  }
  return false;
}

void WebSocketLink::OnWebSocketFrame(const WebSocketFrameHeader& header, std::string_view payload) {
  switch (static_cast<WebSocketOpcode>(header.opcode)) {
    case WebSocketOpcode::Close:
      // Set before CloseGracefully, because its flush can reach AfterWrite, which finishes at once
      // if the peer's close is in.
      closeReceived_ = true;
      if (closeQueued_) {
        Finish();  // the answer to our close
      } else {
        const std::uint16_t code = CloseCodeOf(payload);
        // The answer echoes the peer's code; 1005 stands for a missing code and may not be sent,
        // so 1000 goes out instead.
        CloseGracefully(code == 1005 ? CloseCode::normal : static_cast<CloseCode>(code));
      }
      return;
    case WebSocketOpcode::Ping:
      // The pong returns the ping's payload, as the protocol requires. Once closing, no frame may
      // follow our close frame.
      if (state_ != State::Closing) QueueFrame(WebSocketOpcode::Pong, payload);
      return;
    // The heartbeat uses Engine.IO packets inside text frames, so a WebSocket pong does not count
    // for it.
    case WebSocketOpcode::Pong:
      return;
    case WebSocketOpcode::Binary:
      if (state_ == State::Closing) return;
      context_.Logf("link {}: binary frame refused, link closed", id_);
      CloseGracefully(CloseCode::unknown_data);
      return;
    case WebSocketOpcode::Text:
      // An unfragmented message is handled as a view into the read buffer, without a copy.
      if (header.fin) {
        OnMessage(payload);
      } else {
        message_.assign(payload);
        inMessage_ = true;
      }
      return;
    case WebSocketOpcode::Continuation:
      message_.append(payload);
      if (header.fin) {
        inMessage_ = false;
        OnMessage(message_);
        // Cleared after OnMessage, which works on a view of it. An empty message_ also gives the
        // next message its full payload limit in CheckFrame.
        message_.clear();
        if (message_.capacity() > kKeptBufferBytes) message_.shrink_to_fit();
      }
      return;
  }
}

void WebSocketLink::OnMessage(std::string_view text) {
  if (state_ == State::Closing || state_ == State::Closed) return;
  // Checked on the whole message, since a character may be split between two fragments.
  if (!IsValidUtf8(text)) {
    context_.Logf("link {}: text frame that is not UTF-8, link closed", id_);
    CloseGracefully(CloseCode::bad_payload);
    return;
  }
  HandleFrame(text);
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
      // Only the pong to an outstanding ping restarts the interval; extra ones cannot push the
      // next ping back.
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
  // Taken before the state check below, because CONNECT is what brings a link to Connected.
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
  // Another namespace is refused without closing the link, in whatever state it is, so an existing
  // connection to "/" goes on.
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
  // The handler may already emit to this link: in this state Emit holds the frames back, so that
  // the client sees the CONNECT answer first.
  state_ = State::Connecting;
  // Set before the call, so that a link closed inside OnConnect still gets its OnDisconnect.
  applicationKnows_ = true;
  std::optional<std::string> refusal;
  if (!context_.Guarded("OnConnect", [&] { refusal = context_.application->OnConnect(id_, packet.data); })) {
    refusal = "Server error";
  }
  if (state_ != State::Connecting) return;  // the handler closed the link meanwhile
  if (refusal) {
    applicationKnows_ = false;
    // Back to Open: the client may send another CONNECT until the connect deadline, which keeps
    // running. The application has turned the link away, so it gets no OnDisconnect.
    state_ = State::Open;
    heldWhileConnecting_.clear();
    Send(EncodeSocketIoFrame(
        SocketIoPacket{SocketIoPacketType::ConnectError, "/", std::nullopt, Json{{"message", *refusal}}}));
    return;
  }
  state_ = State::Connected;
  connectDeadline_.cancel();
  Send(EncodeSocketIoFrame(MakeConnectPacket(Json{{"sid", NewSessionId()}})));
  // Moved to a local first, because a Send that overfills the queue ends in Finish, which clears
  // heldWhileConnecting_ during the loop.
  auto held = std::move(heldWhileConnecting_);
  heldWhileConnecting_.clear();
  for (auto& frame : held) Send(std::move(frame));
}

void WebSocketLink::HandleEvent(SocketIoPacket packet) {
  // The decoder guarantees a list led by the name; the rest of it are the arguments.
  Json args = std::move(packet.data);
  // Taken out before the erase shifts the list: ["move", 1, 2] becomes the name move and the
  // arguments [1, 2].
  const std::string name = std::move(args.front().get_ref<std::string&>());
  args.erase(args.begin());
  const auto now = TokenBucket::Clock::now();
  if (!eventLimit_.TryTake(now)) {
    RefuseOverLimit(name, packet.id, now);
    return;
  }
  // Without an id the client expects no acknowledgement, and the handler gets an empty AckReply.
  AckReply ack = packet.id ? MakeAckReply(*packet.id) : AckReply{};
  context_.Guarded("OnEvent", name, [&] { context_.application->OnEvent(id_, name, args, std::move(ack)); });
}

void WebSocketLink::RefuseOverLimit(const std::string& name, std::optional<std::uint64_t> ackId,
                                    TokenBucket::Clock::time_point now) {
  ++refusedSinceLog_;
  // The first refusal is logged with a count of 1; if 40 more follow within the second they are
  // only counted, and the next one logged reports 41.
  if (refusalLogLimit_.TryTake(now)) {
    context_.Logf("link {}: {} event(s) over the rate limit refused, the last {}", id_, refusedSinceLog_, name);
    refusedSinceLog_ = 0;
  }
  // A refused event that asked for an acknowledgement still gets an answer if one is configured,
  // so the client need not wait in vain.
  if (ackId && context_.config.rateLimitedReply) {
    Json reply;
    if (context_.Guarded("rateLimitedReply", [&] { reply = context_.config.rateLimitedReply(name); })) {
      SendAck(*ackId, reply);
    }
  }
}

namespace {

// An acknowledgement the client waits for, shared by the answers handed to the handler.
struct AwaitedAck {
  AwaitedAck(std::weak_ptr<WebSocketLink> from, std::uint64_t id, asio::io_context::executor_type executor)
      : link(std::move(from)), ackId(id), loop(executor) {}
  // Sends the first answer on the loop's thread: at once when called there, else posted with a copy of
  // the arguments (a view's text too).
  template <typename Args, typename Send>
  void Answer(const Args& args, Send send) {
    // An atomic exchange, because answers may come from several threads at once; those after the
    // first are ignored.
    if (answered.exchange(true)) return;
    if (loop.running_in_this_thread()) {
      if (auto sender = link.lock()) send(*sender, ackId, args);
      return;
    }
    using Owned = std::conditional_t<std::is_same_v<Args, std::string_view>, std::string, Args>;
    // Captures the link and id rather than this, since the AwaitedAck may be gone before the task
    // runs. A string_view is stored as a std::string for the same reason.
    asio::post(loop, [weak = link, id = ackId, owned = Owned(args), send] {
      if (auto sender = weak.lock()) send(*sender, id, owned);
    });
  }
  // Weak, so that an answer the application holds on to does not keep a finished link alive.
  std::weak_ptr<WebSocketLink> link;
  std::uint64_t ackId;
  asio::io_context::executor_type loop;
  std::atomic<bool> answered{false};
};

}  // namespace

AckReply WebSocketLink::MakeAckReply(std::uint64_t ackId) {
  // One allocation per acknowledgement: both answers hold only this, which std::function keeps in place.
  auto awaited = std::make_shared<AwaitedAck>(weak_from_this(), ackId, context_.loop->get_executor());
  return AckReply(
      [awaited](const Json& args) {
        awaited->Answer(args, [](WebSocketLink& link, std::uint64_t id, const Json& json) { link.SendAck(id, json); });
      },
      [awaited](std::string_view argsText) {
        awaited->Answer(argsText, [](WebSocketLink& link, std::uint64_t id, std::string_view text) {
          link.SendWrittenAck(id, text);
        });
      });
}

void WebSocketLink::SendAck(std::uint64_t ackId, const Json& args) {
  if (state_ != State::Connected) return;
  // One scratch string in the context, reused from frame to frame to spare allocations. QueueFrame
  // copies it into the queue, so it is free again when Send returns.
  std::string& text = context_.frameText;
  text.clear();
  AppendAckFrameText(text, ackId, args);
  Send(text);
}

void WebSocketLink::SendWrittenAck(std::uint64_t ackId, std::string_view argsText) {
  if (state_ != State::Connected) return;
  std::string& text = context_.frameText;
  text.clear();
  AppendWrittenAckFrameText(text, ackId, argsText);
  Send(text);
}

void WebSocketLink::Emit(std::string_view name, const Json& args) {
  if (IsReservedEventName(name)) {
    context_.Logf("link {}: event name {} is reserved by Socket.IO, not sent", id_, name);
    return;
  }
  if (state_ == State::Connected) {
    std::string& text = context_.frameText;
    text.clear();
    AppendEventFrameText(text, name, args);
    Send(text);
  } else if (state_ == State::Connecting) {
    // Stored as its own string, as the shared scratch text would be overwritten by the next frame.
    // In the states not handled here the event is dropped.
    heldWhileConnecting_.push_back(EventFrameText(name, args));
  }
}

void WebSocketLink::Disconnect() {
  if (state_ == State::Connected || state_ == State::Connecting) {
    // Set even while OnConnect is still running: HandleConnect then finds a state other than
    // Connecting and returns without its CONNECT answer.
    state_ = State::Connected;  // what was held is dropped, the DISCONNECT goes out
    heldWhileConnecting_.clear();
    Send(EncodeSocketIoFrame(SocketIoPacket{SocketIoPacketType::Disconnect, "/", std::nullopt, nullptr}));
  }
  CloseGracefully(websocket::close_code::normal);
}

void WebSocketLink::Shutdown() {
  // The HTTP answer is still being written, so a WebSocket close frame cannot be sent yet.
  if (state_ == State::Accepting) {
    Drop("server stopping");
    return;
  }
  CloseGracefully(websocket::close_code::going_away);
}

void WebSocketLink::ArmHeartbeat(std::chrono::milliseconds delay) {
  if (state_ == State::Closing || state_ == State::Closed) return;
  // Cancelling a timer does not recall a handler that is already queued. If wait 4 has expired
  // just as a pong arms wait 5, the handler of 4 still runs without an error, sees 5 and does
  // nothing.
  const unsigned generation = ++heartbeatGeneration_;
  heartbeat_.expires_after(delay);
  heartbeat_.async_wait([self = shared_from_this(), generation](beast::error_code error) {
    if (!error && generation == self->heartbeatGeneration_) self->OnHeartbeat();
  });
}

// One timer does two jobs in turn: after pingInterval it sends a ping, and if it fires again with
// awaitingPong_ still set the client is gone. With 25 s and 20 s, a client that falls silent is
// dropped 45 s after its last pong.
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
    // Checks the state as well as the error, since a handler already queued when CONNECT succeeded
    // is not stopped by the cancel.
    if (error || (self->state_ != State::Open && self->state_ != State::Connecting)) return;
    self->context_.Logf("link {}: no CONNECT within {} ms, link closed", self->id_,
                        self->context_.config.connectTimeout.count());
    self->CloseGracefully(websocket::close_code::normal);
  });
}

void WebSocketLink::Send(std::string_view text) {
  // Text is silently dropped before the upgrade is done and after closing has begun; control
  // frames go to QueueFrame directly.
  if (state_ == State::Closing || state_ == State::Closed || state_ == State::Accepting) return;
  QueueFrame(WebSocketOpcode::Text, text);
}

void WebSocketLink::QueueFrame(WebSocketOpcode opcode, std::string_view payload) {
  // 10 is the longest header AppendServerFrame writes. Checked before appending, so a slow client
  // costs at most the configured queue size and then its link.
  if (!queue_.Fits(payload.size() + 10)) {
    Drop("send queue full (client too slow)");
    return;
  }
  AppendServerFrame(queue_.Pending(), opcode, payload);
  if (!inBurst_) Flush();
}

void WebSocketLink::Flush() {
  // One write is under way at a time. Frames queued meanwhile wait for AfterWrite, which calls
  // this again.
  if (writing_ || queue_.Empty() || state_ == State::Closed || socket_ < 0) return;
  queue_.StartWrite();
  writing_ = true;
  WriteUnsent();
}

void WebSocketLink::WriteUnsent() {
  if (context_.poller->UsesRing()) {
    // Until OnSent clears it, the kernel is reading the queue's bytes and the link has to stay
    // alive.
    writeQueued_ = true;
    context_.poller->QueueSend(socket_, queue_.Unsent(), *this);
    return;
  }
  // Straight to the socket while it takes the bytes (so the backlog is known at once); the rest goes when
  // the poller says the socket has room again.
  const auto unsent = queue_.Unsent();
  ssize_t sent = 0;
  do {
    // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error; otherwise SIGPIPE
    // could end the process.
    sent = ::send(socket_, unsent.data(), unsent.size(), MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
    WriteFailed(LastSystemError());
    return;
  }
  // EAGAIN counts as 0 bytes sent: writing_ stays true, and OnReady continues when the socket has
  // room.
  writing_ = !queue_.Sent(sent > 0 ? static_cast<std::size_t>(sent) : 0);
  if (!writing_) AfterWrite();
}

void WebSocketLink::OnSent(int result) {
  writeQueued_ = false;
  if (state_ == State::Closed) {
    LetGoOfSelfOnceTheRingIsDone();
    return;
  }
  if (result == -EINTR || result == -EAGAIN) {
    // Tried again after the handlers already waiting, not at once inside this round of completions.
    asio::post(stream_.get_executor(), [self = shared_from_this()] {
      // By the time this runs the link may have closed or another write may have started, so both
      // are checked again.
      if (self->state_ != State::Closed && self->writing_ && !self->writeQueued_) self->WriteUnsent();
    });
    return;
  }
  if (result < 0) {
    WriteFailed(beast::error_code(-result, beast::system_category()));
    return;
  }
  // A write that the socket took in part waits in the kernel for room for the rest.
  writing_ = !queue_.Sent(static_cast<std::size_t>(result));
  // Only part was taken, so the rest is queued at once, still as the same write.
  if (writing_) {
    WriteUnsent();
  } else {
    AfterWrite();
  }
}

void WebSocketLink::WriteFailed(beast::error_code error) {
  if (!IsPeerGone(error)) context_.Logf("link {}: write failed: {}", id_, error.message());
  Finish();
}

void WebSocketLink::AfterWrite() {
  if (!queue_.Empty()) {
    Flush();
  } else if (closeQueued_) {
    // Our close frame is out: the link ends when the peer's close has come, or once it has had time to.
    if (closeReceived_) {
      Finish();
    } else {
      AwaitPeerClose();
    }
  }
}

void WebSocketLink::ProtocolViolation(std::string_view why) {
  context_.Logf("link {}: protocol error ({}), link closed", id_, why);
  CloseGracefully(CloseCode::protocol_error);
}

void WebSocketLink::CloseGracefully(CloseCode code) {
  if (state_ == State::Closing || state_ == State::Closed) return;
  if (state_ == State::Accepting) {
    Finish();
    return;
  }
  heartbeat_.cancel();
  connectDeadline_.cancel();
  // Changed before the frame is queued, so that no text can follow it. The close frame itself uses
  // QueueFrame because Send refuses to work in this state.
  state_ = State::Closing;
  closeQueued_ = true;
  QueueFrame(WebSocketOpcode::Close, ClosePayload(static_cast<std::uint16_t>(code)));
}

// Borrows the heartbeat timer, which is idle by now; the new generation disarms a heartbeat
// handler still in the queue. A peer that does not answer within handshakeTimeout is cut off.
void WebSocketLink::AwaitPeerClose() {
  const unsigned generation = ++heartbeatGeneration_;
  heartbeat_.expires_after(context_.config.handshakeTimeout);
  heartbeat_.async_wait([self = shared_from_this(), generation](beast::error_code error) {
    if (!error && generation == self->heartbeatGeneration_) self->Finish();
  });
}

void WebSocketLink::Drop(std::string_view why) {
  if (state_ == State::Closed) return;
  context_.Logf("link {}: {}, link dropped", id_, why);
  Finish();
}

void WebSocketLink::Finish() {
  if (state_ == State::Closed) return;
  // Set first, so that a nested or repeated call returns at the top and the clean-up happens once.
  state_ = State::Closed;
  heartbeat_.cancel();
  connectDeadline_.cancel();
  heldWhileConnecting_.clear();
  context_.connections.RemoveLink(id_);
  // A taken-over descriptor is closed here directly; before that the Beast stream still owns the
  // socket. It is shut down first because a ring operation may hold its own reference to the
  // socket, and close alone would then not end the connection.
  if (socket_ >= 0) {
    ::shutdown(socket_, SHUT_RDWR);
    ::close(socket_);  // also takes it out of the poller's set
    socket_ = -1;
    LetGoOfSelfOnceTheRingIsDone();
  } else {
    beast::error_code ignored;
    auto& socket = stream_.socket();
    socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
  }
  if (applicationKnows_) {
    applicationKnows_ = false;
    // Posted, so that a handler that closed the link is not re-entered.
    asio::post(stream_.get_executor(), [context = &context_, id = id_] {
      context->Guarded("OnDisconnect", [&] { context->application->OnDisconnect(id); });
    });
  }
}

void WebSocketLink::LetGoOfSelfOnceTheRingIsDone() {
  // A read or write with the io_uring still names this link and its memory: the link goes once it has
  // heard of both. Posted, so that the handler that finished the link has returned (it may still be
  // inside a call).
  if (writeQueued_ || readQueued_) return;
  asio::post(stream_.get_executor(), [self = std::move(self_)] {});
}

}  // namespace tarvolo::server
