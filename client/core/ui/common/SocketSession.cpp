/*
 * Runs the login session over the socket and wraps its requests. Starting registers the handlers
 * and connects; each "connect" then sends a login through the same emit path as other requests.
 * That path completes, masks for the log, encrypts and sends a request, then decrypts the
 * acknowledgement and either logs out on a 401 or calls the caller back. The manager's socketError
 * flag links the parts: an error sets it, a connect or stop clears it, and while it is set,
 * pausing and resuming are ignored.
 */
#include "client/core/ui/common/SocketSession.h"

#include <fmt/format.h>

#include <utility>

#include "client/core/model/Log.h"
#include "client/core/model/SecretMasking.h"
#include "client/core/net/MigretionMethodClass.h"
#include "client/core/ui/common/CommonTimings.h"

namespace tarvolo {
namespace {

std::string MaskedText(const Json& value) {
  // Bytes that are not valid UTF-8 are replaced in the dump; the default handler would throw, and
  // a log line would then break the request.
  return MaskSecrets(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The request with "DeviceId" after "UserId" (or first, without one) when the caller left it out.
Json WithDeviceId(const Json& request, const std::string& deviceId) {
  if (request.contains("DeviceId")) return request;
  Json completed = Json::object();
  if (!request.contains("UserId")) completed["DeviceId"] = deviceId;
  for (const auto& [name, value] : request.items()) {
    completed[name] = value;
    if (name == "UserId") completed["DeviceId"] = deviceId;
  }
  return completed;
}

}  // namespace

SocketSession::SocketSession(SocketSessionPorts ports) : ports_(std::move(ports)) {
  // This subscribes to the event list; StartSocket puts the list on the socket with AttachAll.
  ports_.events.On(kUnauthorisedLogin, lifetime_.Token(),
                   [this](const ReplyEnvelope& payload) { OnUnautorized(payload); });
}

void SocketSession::EmitSocketEvent(std::string_view event, std::optional<Json> request, ReplyCallback callback) {
  if (request && !request->is_object())
    Log(fmt::format("Client Emit {} : the request is not an object; sent empty", event));
  // A missing request and one that is not an object both become an empty object here, which then
  // gains its "DeviceId".
  const Json plain =
      WithDeviceId(request && request->is_object() ? *request : Json::object(), ports_.manager.DeviceId());
  LogDetail(fmt::format("Client Emit {} : {}", event, MaskedText(plain)));
  // The acknowledgement comes after this call has returned, when the view's text may be gone, so
  // the callback holds its own copy.
  const std::string name(event);
  auto onAck = [this, alive = lifetime_.Token(), name, callback](const Json& objects) {
    if (!alive.Alive()) return;
    // The acknowledgement is a list of arguments with the envelope first; an empty list or
    // anything else is read as an empty object.
    const Json first = objects.is_array() && !objects.empty() ? objects.front() : Json::object();
    const Json reply = ports_.envelope.DecryptEventResponceJson(first);
    LogDetail(fmt::format("Client Emit {} Responce : {}", name, MaskedText(reply)));
    const ReplyEnvelope envelope = ReplyEnvelope::Read(reply);
    // On a 401 the caller's callback is not run, so a caller must not count on it to undo a
    // waiting state.
    if (envelope.StatusCode == ReplyEnvelope::kUnauthenticated) {
      ports_.views.showToast(envelope.Message, CommonTimings::kServerMessage);
      if (ports_.logout) ports_.logout();
      return;
    }
    if (callback) callback(reply);
  };
  const EmitResult result = ports_.socket.Emit(event, ports_.envelope.EncryptEventSendJson(plain), onAck);
  if (result == EmitResult::Sent || result == EmitResult::Queued) return;
  // Nothing will answer a request that was not sent: the caller gets a reply without fields on the next
  // frame, which it handles as a failure.
  ports_.runtime.tasks().After(
      lifetime_.Token(), runtime::Duration::zero(), [onAck] { onAck(Json::array({Json::object()})); },
      runtime::TimeKind::Real);
}

void SocketSession::StartSocket() {
  LogDetail("Start Socket");
  MSSocketIOComponent& socket = ports_.socket;
  // Handlers go on before Connect so that the first "connect" finds OnConnect in place. StopSocket
  // takes them all off, so a restart has to come through here again.
  socket.On("connect", MakeSocketHandler([this](const SocketEvent& event) { OnConnect(event); }));
  socket.On("disconnect", MakeSocketHandler([this](const SocketEvent& event) { OnDisconnect(event); }));
  socket.On("error", MakeSocketHandler([this](const SocketEvent& event) { OnError(event); }));
  ports_.events.AttachAll();
  for (const SocketRegistrar& registrar : registrars_) registrar(socket);
  socket.Connect();
}

void SocketSession::StopSocket() {
  Log("Stop Socket");
  // Taking the handlers off before closing keeps a "disconnect" raised by the close from reaching
  // this session.
  ports_.socket.AllOff();
  ports_.manager.socketError = false;
  ports_.socket.Close();
}

void SocketSession::AddSocketRegistrar(SocketRegistrar registrar) {
  // Empty functions are dropped because StartSocket calls each registrar without a test, and
  // calling an empty one would throw. One added after the start waits for the next StartSocket.
  if (registrar) registrars_.push_back(std::move(registrar));
}

void SocketSession::EmitLogin() {
  const GameManager& manager = ports_.manager;
  Json request = Json::object();
  request["UserId"] = manager.UserId();
  request["DeviceId"] = manager.DeviceId();
  request["NotificationId"] = manager.NotificationToken();
  request["AppVersion"] = manager.AppVersion();
  EmitSocketEvent(EventName::LOGIN, std::move(request), [this](const Json& reply) {
    // The handler is looked up when the reply arrives, so it may be set or replaced after the
    // login was sent.
    if (sessionLoginHandler_) {
      sessionLoginHandler_(reply);
    } else {
      Log("LOGIN reply with no session-login handler");
    }
  });
}

void SocketSession::OnApplicationPause(bool paused) {
  if (!ports_.socket.IsConnected() || ports_.manager.socketError) return;
  if (paused) {
    pauseTime_ = ports_.runtime.clock().RealTimeSinceStartup();
    return;
  }
  // A second return before the next frame replaces the waiting check, so that one check runs.
  resumeCheck_.Cancel();
  resumeCheck_ = ports_.runtime.tasks().EachFrame(lifetime_.Token(), [this] {
    // The task would repeat each frame; cancelling it on its first run makes it a single check.
    resumeCheck_.Cancel();
    const runtime::Duration away = ports_.runtime.clock().RealTimeSinceStartup() - pauseTime_;
    // The limit itself does not count as long: with a limit of 10 seconds, 10 away keeps the
    // session and 12 logs in again.
    if (away > runtime::FromSeconds(ports_.manager.SocketPauseIdelTime)) {
      ports_.views.setLoadingView(true);
      EmitLogin();
    }
    ports_.views.SetFixTimeLoadingView(CommonTimings::kResumeLoading);
  });
}

void SocketSession::OnConnect(const SocketEvent& event) {
  LogDetail("Socket Connected " + MaskedText(event.data));
  ports_.manager.socketError = false;
  ports_.views.setLoadingView(true);
  EmitLogin();
}

void SocketSession::OnDisconnect(const SocketEvent&) {
  Log(std::string("Socket DisConnected ") + (ports_.socket.IsConnected() ? "True" : "False"));
}

void SocketSession::OnError(const SocketEvent& event) {
  Log("Socket Error " + MemberText(event.data.value("Data", Json(""))));
  ports_.manager.socketError = true;
}

void SocketSession::OnUnautorized(const ReplyEnvelope& payload) {
  ports_.views.showToast(payload.Message, CommonTimings::kUnauthorisedMessage);
  // The socket is stopped before the logout flow starts, so pushed events no longer reach the
  // handlers during it.
  StopSocket();
  if (ports_.logout) ports_.logout();
}

}  // namespace tarvolo
