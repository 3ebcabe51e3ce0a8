#pragma once
// The socket session: its start and stop, the session login on every "connect", the forced log-out push, the
// return from the background, and the request-and-acknowledgement envelope every socket request goes through.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "client/core/model/GameManager.h"
#include "common/wire/WireJson.h"
#include "client/core/net/EnvelopeOperations.h"
#include "client/core/net/MSSocketIOComponent.h"
#include "client/core/net/ReplyEnvelope.h"
#include "client/core/runtime/Lifetime.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/runtime/TaskScheduler.h"
#include "client/core/session/SocketEvents.h"
#include "client/core/ui/common/CommonViews.h"
#include "common/wire/EventName.h"

namespace tarvolo {

// The server signs this link out (the account logged in elsewhere); its payload carries only "Message".
inline constexpr PushedEvent<ReplyEnvelope> kUnauthorisedLogin{EventName::ON_UNAUTHORISED_LOGIN, &ReplyEnvelope::Read};

struct SocketSessionPorts {
  runtime::Runtime& runtime;
  MSSocketIOComponent& socket;
  SocketEvents& events;
  const EnvelopeOperations& envelope;
  GameManager& manager;
  CommonViews& views;
  // Starts the logout flow.
  std::function<void()> logout;
};

class SocketSession {
 public:
  using ReplyCallback = std::function<void(const Json& reply)>;
  // Registers pushed-event handlers on the socket when the session starts.
  using SocketRegistrar = std::function<void(MSSocketIOComponent& socket)>;

  explicit SocketSession(SocketSessionPorts ports);
  SocketSession(const SocketSession&) = delete;
  SocketSession& operator=(const SocketSession&) = delete;

  // Adds "DeviceId" when the request has none, logs it (secrets masked), wraps and emits it; the reply goes to
  // `callback`, except a 401, which shows its message and starts the logout flow. A request that cannot be
  // sent gets a reply without fields on the next frame.
  void EmitSocketEvent(std::string_view event, std::optional<Json> request = std::nullopt, ReplyCallback callback = {});
  // Registers the session's handlers, the pushed events and the registrars, then connects.
  void StartSocket();
  // Takes every handler off, clears the socket-error flag and closes.
  void StopSocket();
  // The pushed-event handlers StartSocket registers after the session's own, in the order added.
  void AddSocketRegistrar(SocketRegistrar registrar);
  // Emits "LOGIN"; its reply (401 aside) goes to the session-login handler.
  void EmitLogin();
  void SetSessionLoginHandler(ReplyCallback handler) { sessionLoginHandler_ = std::move(handler); }
  // The application went to the background (true) or came back (false). Back after a long stay, the session
  // logs in again; the decision waits for the next frame, whose real time includes the stay.
  void OnApplicationPause(bool paused);

  MSSocketIOComponent& socketIo() { return ports_.socket; }
  // Real time since start when the application last went to the background.
  runtime::Duration pauseTime() const { return pauseTime_; }

 private:
  void OnConnect(const SocketEvent& event);
  void OnDisconnect(const SocketEvent& event);
  void OnError(const SocketEvent& event);
  void OnUnautorized(const ReplyEnvelope& payload);

  SocketSessionPorts ports_;
  runtime::Lifetime lifetime_;
  runtime::TaskHandle resumeCheck_;
  std::vector<SocketRegistrar> registrars_;
  ReplyCallback sessionLoginHandler_;
  runtime::Duration pauseTime_{0};
};

}  // namespace tarvolo
