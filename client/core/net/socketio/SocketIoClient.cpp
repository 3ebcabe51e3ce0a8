/*
 * Keeps one Socket.IO connection over a WebSocket and restores it when it drops. An attempt moves
 * from Opening through Handshaking (socket open) and Connecting (Engine.IO open packet received)
 * to Connected (CONNECT answered). Any failure on the way, or a later loss, goes through DropLink,
 * which waits and starts again; Close returns to Idle and ends the retries. link_ numbers the
 * links, so a timer or flush begun on an earlier one can tell that it is stale. Emits made before
 * Connected are queued and flushed once the server answers.
 */
#include "client/core/net/socketio/SocketIoClient.h"

#include "client/core/net/socketio/SocketIoEndpoint.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace tarvolo {

namespace {

using nlohmann::ordered_json;
using runtime::Duration;
using runtime::TimeKind;

// Lower bound for both the reconnect delay and the connect timeout: a configured 0 becomes 1 s,
// which keeps a refused client from retrying in a tight loop.
constexpr Duration kShortestDelay = std::chrono::seconds(1);
// Limit used for emits until a server's open packet brings its own.
constexpr std::int64_t kDefaultMaxPayload = EngineIoHandshake{}.maxPayload;

// Takes the reason from either shape of data, a bare string or an object with a "message" string,
// and falls back to a fixed text for anything else.
std::string ConnectErrorMessage(const ordered_json& data) {
  if (data.is_string()) return data.get<std::string>();
  if (const auto message = data.find("message"); message != data.end() && message->is_string()) {
    return message->get<std::string>();
  }
  return "the server refused the connection";
}

}  // namespace

SocketIoClient::SocketIoClient(runtime::Runtime& runtime, WebSocketPort& socket, SocketIoClientOptions options,
                               LogSink log)
    : runtime_(runtime), socket_(socket), options_(std::move(options)), log_(std::move(log)) {
  options_.reconnectDelay = std::max(options_.reconnectDelay, kShortestDelay);
  options_.connectTimeout = std::max(options_.connectTimeout, kShortestDelay);
  socket_.SetCallbacks(WebSocketCallbacks{
      [this] { OnSocketOpen(); },
      [this](std::string_view frame) { OnSocketText(frame); },
      [this](std::string_view) { OnSocketBinary(); },
      [this](std::string_view reason) { OnSocketClosed(reason); },
  });
}

SocketIoClient::~SocketIoClient() {
  lifetime_.End();
  // The callbacks capture `this`, so they are removed before Close, which could otherwise report
  // back into an object being destroyed.
  socket_.SetCallbacks({});
  if (state_ != State::Idle) socket_.Close();
}

void SocketIoClient::Connect() {
  // Does nothing while an attempt, a link or a reconnect wait is under way.
  if (state_ != State::Idle) return;
  auto endpoint = SocketIoEndpointFor(options_.serverUrl);
  // An unusable address leaves the client Idle with no retry, since the same text would fail
  // again.
  if (auto* error = std::get_if<std::string>(&endpoint)) {
    Log(fmt::format("cannot connect: {}", *error));
    if (onError_) onError_(*error);
    return;
  }
  url_ = std::get<SocketIoEndpoint>(endpoint).url;
  nsp_ = std::get<SocketIoEndpoint>(endpoint).nsp;
  StartAttempt();
}

// Ends the connection for good: unlike DropLink it also empties the queue and schedules no new
// attempt. The DISCONNECT packet must go out before EndLink closes the socket. The handler runs
// last, with the state already Idle, so it may call Connect.
void SocketIoClient::Close() {
  if (state_ == State::Idle) return;
  const bool wasConnected = state_ == State::Connected;
  if (wasConnected) {
    socket_.SendText(EncodeSocketIoFrame(SocketIoPacket{SocketIoPacketType::Disconnect, nsp_, {}, nullptr}));
  }
  EndLink();
  reconnectTimer_.Cancel();
  DropPendingAcks("the socket was closed");
  if (!queue_.empty()) Log(fmt::format("dropped {} unsent emits: the socket was closed", queue_.size()));
  queue_.clear();
  state_ = State::Idle;
  if (wasConnected && onDisconnect_) onDisconnect_("io client disconnect");
}

EmitResult SocketIoClient::Emit(std::string_view event, const ordered_json& arguments, AckHandler ack) {
  if (state_ == State::Idle) {
    Log(fmt::format("not sent {}: the socket is closed", event));
    return EmitResult::Closed;
  }
  if (IsReservedEventName(event)) {
    Log(fmt::format("not sent {}: the name is reserved", event));
    return EmitResult::ReservedName;
  }
  if (state_ == State::Connected) return SendEmit(event, arguments, std::move(ack));
  // Measured without an acknowledgement id, which is given out only on sending. SendEmit measures
  // the frame again, against the limit of the link it goes out on.
  const auto size = EncodeSocketIoFrame(MakeEventPacket(event, arguments, std::nullopt, nsp_)).size();
  // During a reconnect wait this is still the handshake of the lost link; StartAttempt clears it.
  const auto maxPayload = handshake_ ? handshake_->maxPayload : kDefaultMaxPayload;
  if (static_cast<std::int64_t>(size) > maxPayload) {
    Log(fmt::format("not sent {}: {} bytes exceed the limit of {}", event, size, maxPayload));
    return EmitResult::TooLarge;
  }
  queue_.push_back(QueuedEmit{std::string(event), arguments, std::move(ack)});
  return EmitResult::Queued;
}

SocketIoClient::HandlerId SocketIoClient::On(std::string_view event, EventHandler handler) {
  // Ids are counted across all events, which is why Off can find a handler without its event name.
  const HandlerId id = nextHandlerId_++;
  auto list = handlers_.find(event);
  if (list == handlers_.end())
    list = handlers_.emplace(std::string(event), std::vector<std::pair<HandlerId, EventHandler>>{}).first;
  list->second.emplace_back(id, std::move(handler));
  return id;
}

void SocketIoClient::Off(HandlerId id) {
  for (auto list = handlers_.begin(); list != handlers_.end(); ++list) {
    auto& entries = list->second;
    const auto found =
        std::find_if(entries.begin(), entries.end(), [id](const auto& entry) { return entry.first == id; });
    if (found == entries.end()) continue;
    entries.erase(found);
    // Erasing the list invalidates the loop's iterator, so the return must follow at once. An id
    // that is not found changes nothing.
    if (entries.empty()) handlers_.erase(list);
    return;
  }
}

void SocketIoClient::OffEvent(std::string_view event) {
  if (const auto list = handlers_.find(event); list != handlers_.end()) handlers_.erase(list);
}

void SocketIoClient::AllOff() { handlers_.clear(); }

void SocketIoClient::OnConnect(std::function<void(const ordered_json& data)> handler) {
  onConnect_ = std::move(handler);
}
void SocketIoClient::OnDisconnect(std::function<void(std::string_view reason)> handler) {
  onDisconnect_ = std::move(handler);
}
void SocketIoClient::OnError(std::function<void(std::string_view message)> handler) { onError_ = std::move(handler); }

void SocketIoClient::StartAttempt() {
  // EndLink raises the number too: if link 4 ends it becomes 5, and the next attempt is 6.
  ++link_;
  state_ = State::Opening;
  handshake_.reset();
  // Ids can restart at 0 because DropLink and Close have emptied pendingAcks_ before a new attempt
  // begins.
  nextAckId_ = 0;
  // One timer covers the whole attempt, from opening the socket to the CONNECT answer; OnConnected
  // cancels it.
  connectTimer_ = runtime_.tasks().After(
      lifetime_.Token(), options_.connectTimeout,
      [this, link = link_] {
        if (link == link_) DropLink("timeout");
      },
      TimeKind::Real);
  // Opened last, so the state and the timer are in place whenever the first callback arrives.
  socket_.Open(url_);
}

void SocketIoClient::OnSocketOpen() {
  if (state_ == State::Opening) state_ = State::Handshaking;
}

void SocketIoClient::OnSocketText(std::string_view frame) {
  // Frames count only once the socket has reported open; late ones from a link already given up
  // are ignored.
  if (state_ == State::Idle || state_ == State::WaitingToReconnect || state_ == State::Opening) return;
  auto decoded = DecodeEngineIoFrame(frame);
  if (auto* error = std::get_if<ProtocolError>(&decoded)) {
    Log(fmt::format("ignored a frame: {}", error->text));
    return;
  }
  auto& packet = std::get<EngineIoPacket>(decoded);
  switch (packet.type) {
    case EngineIoPacketType::Open:
      if (state_ == State::Handshaking) {
        OnEngineOpen(*packet.handshake);
      } else {
        Log("ignored a second open packet");
      }
      return;
    case EngineIoPacketType::Ping:
      if (state_ == State::Handshaking) {
        Log("ignored a ping before the open packet");
      } else {
        OnPing();
      }
      return;
    case EngineIoPacketType::Close:
      DropLink(state_ == State::Connected ? "transport close" : "the server closed the link");
      return;
    case EngineIoPacketType::Message: {
      if (state_ == State::Handshaking) {
        Log("ignored a message before the open packet");
        return;
      }
      auto message = DecodeSocketIoPacket(packet.data);
      if (auto* error = std::get_if<ProtocolError>(&message)) {
        Log(fmt::format("ignored a frame: {}", error->text));
        return;
      }
      OnSocketIoPacket(std::move(std::get<SocketIoPacket>(message)));
      return;
    }
    case EngineIoPacketType::Pong:
    case EngineIoPacketType::Upgrade:
    case EngineIoPacketType::Noop:
      return;
  }
}

void SocketIoClient::OnSocketBinary() {
  if (state_ != State::Idle && state_ != State::WaitingToReconnect) Log("ignored a binary frame");
}

void SocketIoClient::OnSocketClosed(std::string_view reason) {
  // DropLink and Close end the link themselves, so a close reported after them must not count as a
  // second loss.
  if (state_ == State::Idle || state_ == State::WaitingToReconnect) return;
  DropLink(state_ == State::Connected ? std::string("transport close") : std::string(reason));
}

// Second step of an attempt: the server's limits and ping times now apply, and the namespace is
// requested. options_.auth is called for each link, so a reconnect sends the values of that
// moment. Anything but an object is sent as null.
void SocketIoClient::OnEngineOpen(const EngineIoHandshake& handshake) {
  handshake_ = handshake;
  state_ = State::Connecting;
  WatchForPing();
  ordered_json auth = options_.auth ? options_.auth() : ordered_json();
  if (!auth.is_object()) auth = nullptr;
  // Start of the first round-trip measurement, which ends in OnConnected.
  connectSentAt_ = Now();
  socket_.SendText(EncodeSocketIoFrame(MakeConnectPacket(std::move(auth), nsp_)));
}

void SocketIoClient::OnPing() {
  socket_.SendText(EncodeEngineIoPacket(EngineIoPacketType::Pong));
  // Each ping restarts the wait, so the link is dropped only after a full silent period.
  WatchForPing();
}

void SocketIoClient::OnSocketIoPacket(SocketIoPacket packet) {
  // This client joins a single namespace, so even a DISCONNECT for another one leaves the link
  // alone.
  if (packet.nsp != nsp_) {
    Log(fmt::format("ignored a packet for the namespace {}", packet.nsp));
    return;
  }
  switch (packet.type) {
    case SocketIoPacketType::Connect:
      if (state_ == State::Connecting) {
        OnConnected(packet.data);
      } else {
        Log("ignored a second CONNECT answer");
      }
      return;
    case SocketIoPacketType::ConnectError:
      if (state_ == State::Connecting) {
        DropLink(ConnectErrorMessage(packet.data));
      } else {
        Log("ignored a CONNECT_ERROR on an established link");
      }
      return;
    case SocketIoPacketType::Disconnect:
      DropLink(state_ == State::Connected ? "io server disconnect" : "the server disconnected the socket");
      return;
    case SocketIoPacketType::Event:
      if (state_ == State::Connected) {
        OnEvent(packet);
      } else {
        Log(fmt::format("ignored the event {} before the CONNECT answer", EventNameOf(packet)));
      }
      return;
    case SocketIoPacketType::Ack:
      OnAck(packet);
      return;
    case SocketIoPacketType::BinaryEvent:
    case SocketIoPacketType::BinaryAck:
      return;
  }
}

void SocketIoClient::OnConnected(const ordered_json& data) {
  const auto sid = data.is_object() ? data.find("sid") : data.end();
  // An answer without a usable sid counts as a failed attempt. The state is still Connecting here,
  // so DropLink reports it through onError_ and not onDisconnect_.
  if (sid == data.end() || !sid->is_string() || sid->get_ref<const std::string&>().empty()) {
    DropLink("the CONNECT answer has no sid");
    return;
  }
  state_ = State::Connected;
  connectTimer_.Cancel();
  sid_ = sid->get<std::string>();
  roundTrip_ = Now() - connectSentAt_;
  // The handler may close or reconnect the client. The number taken beforehand lets FlushQueue
  // notice and leave the queue alone. Emits made inside the handler are sent directly, ahead of
  // the queued ones.
  const std::uint64_t link = link_;
  if (onConnect_) onConnect_(data);
  FlushQueue(link);
}

void SocketIoClient::OnAck(const SocketIoPacket& packet) {
  const auto pending = pendingAcks_.find(*packet.id);
  if (pending == pendingAcks_.end()) {
    Log(fmt::format("ignored an acknowledgement for the unknown id {}", *packet.id));
    return;
  }
  // Moved out and erased before the handler runs, because the handler may emit or close and so
  // change pendingAcks_.
  PendingAck ack = std::move(pending->second);
  pendingAcks_.erase(pending);
  roundTrip_ = Now() - ack.sentAt;
  if (ack.handler) ack.handler(packet.data);
}

void SocketIoClient::OnEvent(const SocketIoPacket& packet) {
  const auto list = handlers_.find(EventNameOf(packet));
  if (list == handlers_.end()) return;
  // Works on a copy, so handlers may call On or Off meanwhile. One added during the event waits
  // for the next; one removed during it still gets this one.
  const auto handlers = list->second;
  const ordered_json arguments = EventArgumentsOf(packet);
  for (const auto& [id, handler] : handlers) handler(arguments);
}

EmitResult SocketIoClient::SendEmit(std::string_view event, const ordered_json& arguments, AckHandler ack) {
  // Only emits with a handler use an id. The counter advances after the size check, so a refused
  // emit leaves no gap: the first accepted one gets 0, the next 1.
  const std::optional<std::uint64_t> id = ack ? std::optional(nextAckId_) : std::nullopt;
  const std::string frame = EncodeSocketIoFrame(MakeEventPacket(event, arguments, id, nsp_));
  const auto maxPayload = handshake_ ? handshake_->maxPayload : kDefaultMaxPayload;
  if (static_cast<std::int64_t>(frame.size()) > maxPayload) {
    Log(fmt::format("not sent {}: {} bytes exceed the limit of {}", event, frame.size(), maxPayload));
    return EmitResult::TooLarge;
  }
  if (id) {
    ++nextAckId_;
    // Registered before the frame is sent, so an answer always finds its entry.
    pendingAcks_.emplace(*id, PendingAck{std::string(event), Now(), std::move(ack)});
  }
  socket_.SendText(frame);
  return EmitResult::Sent;
}

void SocketIoClient::FlushQueue(std::uint64_t link) {
  if (link != link_ || state_ != State::Connected) return;
  // The queue is emptied before sending, in the order of the emits. One that is too large for this
  // link is logged by SendEmit and not put back.
  auto queued = std::exchange(queue_, {});
  for (auto& emit : queued) SendEmit(emit.event, emit.arguments, std::move(emit.ack));
}

void SocketIoClient::WatchForPing() {
  pingWatchdog_.Cancel();
  // A healthy server pings within this time: an interval of 25000 ms and a timeout of 20000 ms
  // give 45 s.
  const Duration patience = std::chrono::milliseconds(handshake_->pingInterval + handshake_->pingTimeout);
  pingWatchdog_ = runtime_.tasks().After(
      lifetime_.Token(), patience,
      [this, link = link_] {
        if (link == link_) DropLink("ping timeout");
      },
      TimeKind::Real);
}

// Ends a link or an attempt and schedules the next one. Pending acknowledgements are lost, since
// their ids mean nothing on a new link, but queued emits stay for it. Losing an established link
// is reported to onDisconnect_, a failed attempt to onError_.
void SocketIoClient::DropLink(std::string_view reason) {
  // Read before the state changes below, as it selects the handler and the wording of the log.
  const bool wasConnected = state_ == State::Connected;
  const std::string why(reason);
  EndLink();
  DropPendingAcks(why);
  state_ = State::WaitingToReconnect;
  // Scheduled before the handlers run, so a handler that calls Close finds the timer and cancels
  // it.
  reconnectTimer_ = runtime_.tasks().After(
      lifetime_.Token(), options_.reconnectDelay,
      [this] {
        if (state_ == State::WaitingToReconnect) StartAttempt();
      },
      TimeKind::Real);
  Log(fmt::format("{}: {}; next attempt in {} s", wasConnected ? "disconnected" : "connection failed", why,
                  runtime::ToSeconds(options_.reconnectDelay)));
  if (wasConnected) {
    if (onDisconnect_) onDisconnect_(why);
  } else if (onError_) {
    onError_(why);
  }
}

// Shared by Close and DropLink. It leaves state_ as it is; each caller sets the state that
// follows.
void SocketIoClient::EndLink() {
  ++link_;
  connectTimer_.Cancel();
  pingWatchdog_.Cancel();
  socket_.Close();
  sid_.clear();
  roundTrip_.reset();
}

// The handlers are discarded without being called, so the log line is the only sign that an answer
// will not come.
void SocketIoClient::DropPendingAcks(std::string_view reason) {
  for (const auto& [id, ack] : pendingAcks_) {
    Log(fmt::format("dropped the acknowledgement {} of {}: {}", id, ack.event, reason));
  }
  pendingAcks_.clear();
}

void SocketIoClient::Log(std::string_view line) const {
  if (log_) log_(fmt::format("Socket.IO {}", line));
}

Duration SocketIoClient::Now() const { return runtime_.clock().RealTimeSinceStartup(); }

}  // namespace tarvolo
