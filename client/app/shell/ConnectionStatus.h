#pragma once
// Shows the state of the game server's socket connection in a text label of the first scene: "Connecting…",
// "Connected, sid <id>", or what went wrong while the client tries again. Each change is also reported to
// `report`, so a run without a display can print it.

#include <functional>
#include <string>
#include <string_view>

#include "client/core/net/socketio/SocketIoClient.h"
#include "client/core/runtime/Lifetime.h"
#include "client/core/runtime/widgets/Text.h"

namespace tarvolo::qt {

class ConnectionStatus {
 public:
  using Report = std::function<void(const std::string& status)>;

  // `label` may be null (a scene without one); `report` may be empty.
  ConnectionStatus(SocketIoClient& client, runtime::Text* label, Report report);
  // Takes its handlers off the client.
  ~ConnectionStatus();
  ConnectionStatus(const ConnectionStatus&) = delete;
  ConnectionStatus& operator=(const ConnectionStatus&) = delete;

  // Starts connecting and shows it.
  void Start();
  const std::string& Current() const { return current_; }

 private:
  void Show(std::string status);

  SocketIoClient& client_;
  runtime::Text* label_;
  runtime::LifetimeToken labelAlive_;
  Report report_;
  std::string current_;
};

}  // namespace tarvolo::qt
