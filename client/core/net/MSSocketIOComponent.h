#pragma once
// The client's one Socket.IO connection to the game server. It is built for the server entry in use when it is
// created (later changes of the entry do not move it), connects on request, and keeps the client's own record of
// registered handlers so that one handler can be removed again. "connect", "disconnect" and "error" are the
// session events; every other name is a pushed event. Every callback runs on the main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/core/net/MigretionMethodClass.h"
#include "client/core/net/ServerManager.h"
#include "client/core/net/SocketEvent.h"
#include "client/core/net/socketio/SocketIoClient.h"
#include "client/core/platform/WebSocketPort.h"
#include "client/core/runtime/Lifetime.h"
#include "client/core/runtime/Node.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/runtime/TaskScheduler.h"
#include "common/wire/WireJson.h"

namespace tarvolo {

// A registered handler. Handlers are compared by identity: keep the pointer to remove it again.
using SocketHandler = std::shared_ptr<const MigretionMethodClass::SocketEventHandler>;
inline SocketHandler MakeSocketHandler(MigretionMethodClass::SocketEventHandler handler) {
  return std::make_shared<const MigretionMethodClass::SocketEventHandler>(std::move(handler));
}

struct MSSocketIOSettings {
  int reconnectDelaySec = 5;
  int pingTimeoutSec = 10;
};

class MSSocketIOComponent {
 public:
  using AckCallback = std::function<void(const Json& objects)>;
  static constexpr runtime::Duration kSignalCheckInterval = std::chrono::seconds(5);

  // The access token the connection presents, read at every connection attempt.
  using TokenSource = std::function<std::string()>;

  // Built for `server`, the entry in use (null: none, and every attempt fails).
  MSSocketIOComponent(runtime::Runtime& runtime, WebSocketPort& socket, const ServerDetail* server,
                      TokenSource accessToken, MSSocketIOSettings settings = {});
  ~MSSocketIOComponent();
  MSSocketIOComponent(const MSSocketIOComponent&) = delete;
  MSSocketIOComponent& operator=(const MSSocketIOComponent&) = delete;

  void Connect();
  void Close();
  bool IsConnected() const { return socketManager_->IsConnected(); }
  const std::string& sid() const { return socketManager_->Sid(); }
  std::optional<runtime::Duration> LastPingRoundTrip() const { return socketManager_->LastPingRoundTrip(); }

  EmitResult Emit(std::string_view event);
  EmitResult Emit(std::string_view event, AckCallback ack);
  EmitResult Emit(std::string_view event, const Json& data);
  EmitResult Emit(std::string_view event, const Json& data, AckCallback ack);

  void On(std::string_view event, SocketHandler handler);
  void OnReplace(std::string_view event, SocketHandler handler);
  void Off(std::string_view event, const SocketHandler& handler);
  void AllOff();

  // Hidden every 5 s (real time) while the component is not connected or no round trip has been measured.
  void SetSignalObject(runtime::Node* node);

  const int reconnectDelaySec;
  const int pingTimeoutSec;
  bool connected() const { return connected_; }
  // Registered handlers per event, in registration order.
  const std::map<std::string, std::vector<SocketHandler>, std::less<>>& handlers() const { return handlers_; }
  // Number of adapted callbacks registered with the connection.
  std::size_t msHandlerCount() const;

 private:
  using HandlerKey = std::pair<std::string, const void*>;
  using CallbackId = std::uint64_t;

  CallbackId Register(std::string_view event, MigretionMethodClass::ArgumentsCallback callback);
  void Unregister(std::string_view event, CallbackId id);
  void RaiseSessionEvent(std::string_view event, const Json& arguments);
  EmitResult EmitArguments(std::string_view event, const Json& arguments, AckCallback ack);
  void CheckSignal();

  runtime::Runtime& runtime_;
  runtime::Lifetime lifetime_;
  std::unique_ptr<SocketIoClient> socketManager_;
  bool connected_ = false;
  runtime::Node* signalObject_ = nullptr;
  runtime::LifetimeToken signalAlive_;
  runtime::TaskHandle signalCheck_;

  std::map<std::string, std::vector<SocketHandler>, std::less<>> handlers_;
  // The adapted callbacks of each (event, handler), as registered with the connection.
  std::map<HandlerKey, std::vector<CallbackId>> msHandlers_;
  // Session-event callbacks, which the component raises itself.
  std::map<CallbackId, std::pair<std::string, MigretionMethodClass::ArgumentsCallback>> sessionCallbacks_;
  CallbackId nextSessionId_ = 1;
};

}  // namespace tarvolo
