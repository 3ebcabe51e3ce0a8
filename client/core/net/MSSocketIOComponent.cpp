/*
 * Wraps one SocketIoClient and hands its events to the registered handlers as objects of member
 * texts. Pushed events are registered with the client itself, while the three session events are
 * kept here and raised from the client's connect, disconnect and error hooks. On records every
 * registration in two maps, one listing the handlers and one holding their callback ids, and Off
 * needs both to find what to remove, so they must change in step. Outgoing data and
 * acknowledgements pass through the same text conversion.
 */
#include "client/core/net/MSSocketIOComponent.h"

#include <fmt/format.h>

#include <algorithm>

#include "client/core/model/Log.h"

namespace tarvolo {
namespace {

// Register, Unregister and OnReplace all branch on this test. They have to agree on it, or a
// callback would be added in one place and looked for in the other.
bool IsSessionEvent(std::string_view event) { return event == "connect" || event == "disconnect" || event == "error"; }

SocketIoClientOptions OptionsFor(const ServerDetail* server, MSSocketIOComponent::TokenSource accessToken,
                                 const MSSocketIOSettings& settings) {
  SocketIoClientOptions options;
  options.serverUrl = server != nullptr ? server->socketServerURL : std::string();
  options.reconnectDelay = std::chrono::seconds(settings.reconnectDelaySec);
  options.connectTimeout = std::chrono::seconds(settings.pingTimeoutSec);
  // The token is read at every attempt, so a reconnection carries the current one.
  options.auth = [accessToken = std::move(accessToken)] {
    // Calling an empty std::function would throw, so a missing source gives an empty token.
    return nlohmann::ordered_json{{"token", accessToken ? accessToken() : std::string()}};
  };
  return options;
}

}  // namespace

MSSocketIOComponent::MSSocketIOComponent(runtime::Runtime& runtime, WebSocketPort& socket, const ServerDetail* server,
                                         TokenSource accessToken, MSSocketIOSettings settings)
    : reconnectDelaySec(settings.reconnectDelaySec),
      pingTimeoutSec(settings.pingTimeoutSec),
      runtime_(runtime),
      socketManager_(std::make_unique<SocketIoClient>(runtime, socket,
                                                      OptionsFor(server, std::move(accessToken), settings),
                                                      [](std::string_view line) { Log(line); })) {
  socketManager_->OnConnect([this](const Json& data) { RaiseSessionEvent("connect", Json::array({data})); });
  // Each hook wraps its value in a one-element argument list, the shape the adapted callbacks
  // read. A bare reason such as "timeout" therefore reaches the handler as {"Data": "timeout"}.
  socketManager_->OnDisconnect(
      [this](std::string_view reason) { RaiseSessionEvent("disconnect", Json::array({std::string(reason)})); });
  socketManager_->OnError(
      [this](std::string_view message) { RaiseSessionEvent("error", Json::array({std::string(message)})); });
  signalCheck_ = runtime_.tasks().Every(
      lifetime_.Token(), kSignalCheckInterval, [this] { CheckSignal(); }, runtime::TimeKind::Real);
}

// The callbacks are dropped before the connection is closed, so a disconnect raised by the close
// finds no session handler left to call.
MSSocketIOComponent::~MSSocketIOComponent() {
  lifetime_.End();
  AllOff();
  Close();
}

void MSSocketIOComponent::Connect() {
  // Records that a connection was asked for, not that it stands; IsConnected asks the client for
  // that.
  connected_ = true;
  socketManager_->Connect();
}

void MSSocketIOComponent::Close() {
  socketManager_->Close();
  connected_ = false;
}

EmitResult MSSocketIOComponent::Emit(std::string_view event) { return EmitArguments(event, Json::array(), {}); }

EmitResult MSSocketIOComponent::Emit(std::string_view event, AckCallback ack) {
  return EmitArguments(event, Json::array(), std::move(ack));
}

// The data goes out as a single argument: {"seat": 3} is sent as [{"seat": "3"}]. Data that is not
// an object is sent as an empty object.
EmitResult MSSocketIOComponent::Emit(std::string_view event, const Json& data) {
  return EmitArguments(event, Json::array({MigretionMethodClass::ToMemberTexts(data)}), {});
}

EmitResult MSSocketIOComponent::Emit(std::string_view event, const Json& data, AckCallback ack) {
  return EmitArguments(event, Json::array({MigretionMethodClass::ToMemberTexts(data)}), std::move(ack));
}

EmitResult MSSocketIOComponent::EmitArguments(std::string_view event, const Json& arguments, AckCallback ack) {
  SocketIoClient::AckHandler converted;
  if (ack) {
    // The event name is copied because the caller's view may no longer be valid when the
    // acknowledgement arrives.
    converted = [ack = std::move(ack), name = std::string(event)](const Json& ackArguments) {
      ack(MigretionMethodClass::ToAckObjects(name, ackArguments));
    };
  }
  return socketManager_->Emit(event, arguments, std::move(converted));
}

// A null handler is ignored. The same handler may be added to an event more than once; each call
// gets its own callback id and needs its own Off.
void MSSocketIOComponent::On(std::string_view event, SocketHandler handler) {
  if (!handler) return;
  auto list = handlers_.find(event);
  if (list == handlers_.end()) list = handlers_.emplace(std::string(event), std::vector<SocketHandler>{}).first;
  list->second.push_back(handler);
  const CallbackId id = Register(event, MigretionMethodClass::ToMSCallback(*handler, std::string(event)));
  // The key holds only the address. The shared pointer kept in handlers_ keeps the handler alive,
  // so no other handler can take that address while the key exists.
  msHandlers_[HandlerKey{std::string(event), handler.get()}].push_back(id);
}

// Clears the event from the callbacks and from both maps before adding the new handler; ids left
// behind would let Off act on callbacks that are gone. With a null handler the event ends up with
// none.
void MSSocketIOComponent::OnReplace(std::string_view event, SocketHandler handler) {
  if (IsSessionEvent(event)) {
    std::erase_if(sessionCallbacks_, [event](const auto& entry) { return entry.second.first == event; });
  } else {
    socketManager_->OffEvent(event);
  }
  std::erase_if(msHandlers_, [event](const auto& entry) { return entry.first.first == event; });
  if (const auto list = handlers_.find(event); list != handlers_.end()) handlers_.erase(list);
  On(event, std::move(handler));
}

// Removes only the latest registration of this handler for the event. If it was added twice and
// got ids 4 and 7, the first call unregisters 7 and leaves 4. A pair that was not registered
// changes nothing.
void MSSocketIOComponent::Off(std::string_view event, const SocketHandler& handler) {
  const auto adapted = msHandlers_.find(HandlerKey{std::string(event), handler.get()});
  const auto list = handlers_.find(event);
  if (adapted == msHandlers_.end() || list == handlers_.end()) return;
  Unregister(event, adapted->second.back());
  adapted->second.pop_back();
  if (adapted->second.empty()) msHandlers_.erase(adapted);
  auto& registered = list->second;
  const auto last = std::find(registered.rbegin(), registered.rend(), handler);
  // The base of a reverse iterator points one element past the one it stands for, so it is
  // advanced once first to make erase hit the handler that was found.
  if (last != registered.rend()) registered.erase(std::next(last).base());
  if (registered.empty()) handlers_.erase(list);
}

void MSSocketIOComponent::AllOff() {
  socketManager_->AllOff();
  sessionCallbacks_.clear();
  handlers_.clear();
  msHandlers_.clear();
}

// Counts ids and not keys, so a handler added twice to one event counts as two.
std::size_t MSSocketIOComponent::msHandlerCount() const {
  std::size_t count = 0;
  for (const auto& [key, ids] : msHandlers_) count += ids.size();
  return count;
}

void MSSocketIOComponent::SetSignalObject(runtime::Node* node) {
  signalObject_ = node;
  // The token is taken along with the pointer, so CheckSignal can tell that the node is gone
  // without touching it.
  signalAlive_ = node != nullptr ? node->Token() : runtime::LifetimeToken();
}

// Session ids come from this class's own counter and the others from the client, so the same
// number can occur in both. An id means something only together with its event name, which is why
// Unregister takes both.
MSSocketIOComponent::CallbackId MSSocketIOComponent::Register(std::string_view event,
                                                              MigretionMethodClass::ArgumentsCallback callback) {
  if (!IsSessionEvent(event)) return socketManager_->On(event, std::move(callback));
  const CallbackId id = nextSessionId_++;
  sessionCallbacks_.emplace(id, std::pair{std::string(event), std::move(callback)});
  return id;
}

void MSSocketIOComponent::Unregister(std::string_view event, CallbackId id) {
  if (IsSessionEvent(event)) {
    sessionCallbacks_.erase(id);
  } else {
    socketManager_->Off(id);
  }
}

// The matching callbacks are copied before the first one runs, because a handler may call On, Off
// or AllOff and change the map during the walk. One removed by an earlier handler in the same
// round still runs. They run in order of id, which is the order of registration.
void MSSocketIOComponent::RaiseSessionEvent(std::string_view event, const Json& arguments) {
  std::vector<MigretionMethodClass::ArgumentsCallback> callbacks;
  for (const auto& [id, entry] : sessionCallbacks_) {
    if (entry.first == event) callbacks.push_back(entry.second);
  }
  for (const auto& callback : callbacks) callback(arguments);
}

// This check only ever hides the node; it does not show it again once the connection is back.
void MSSocketIOComponent::CheckSignal() {
  if (signalObject_ == nullptr || !signalAlive_.Alive()) return;
  if (!connected_ || !socketManager_->LastPingRoundTrip()) signalObject_->SetActive(false);
}

}  // namespace tarvolo
