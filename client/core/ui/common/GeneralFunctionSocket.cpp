// The socket session: its start and stop, its own handlers, and the request-and-acknowledgement envelope.

#include <fmt/format.h>

#include <utility>

#include "client/core/model/GameManager.h"
#include "client/core/model/Log.h"
#include "client/core/model/SecretMasking.h"
#include "client/core/net/EnvelopeOperations.h"
#include "client/core/net/MigretionMethodClass.h"
#include "client/core/ui/common/GeneralFunction.h"
#include "common/wire/EventName.h"

namespace tarvolo {
namespace {

// Runs the socket session: registers handlers, connects, logs in on each connect, and wraps every
// emit made here in the same steps. A request gets its DeviceId, is logged with secrets masked,
// encrypted and sent; its acknowledgement is decrypted, checked for a refused session and handed
// to the callback. The socketError flag in GameManager is set by an error, cleared by a connect or
// a stop, and switches off the pause check while set. Log text replaces invalid UTF-8, since dump
// would otherwise throw on it.
std::string MaskedText(const Json& value) {
  return MaskSecrets(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The request with "DeviceId" after "UserId" (or first, without one) when the caller left it out.
Json WithDeviceId(const Json& request) {
  // A DeviceId given by the caller is kept, whatever its value.
  if (request.contains("DeviceId")) return request;
  const std::string deviceId = GameManager::Instance().DeviceId();
  Json completed = Json::object();
  // Fields are added in sequence: UserId, Room becomes UserId, DeviceId, Room, while Room alone
  // becomes DeviceId, Room.
  if (!request.contains("UserId")) completed["DeviceId"] = deviceId;
  for (const auto& [name, value] : request.items()) {
    completed[name] = value;
    if (name == "UserId") completed["DeviceId"] = deviceId;
  }
  return completed;
}

}  // namespace

void GeneralFunction::EmitSocketEvent(std::string_view event, std::optional<Json> request, ReplyCallback callback) {
  if (request && !request->is_object())
    Log(fmt::format("Client Emit {} : the request is not an object; sent empty", event));
  // A missing request is treated as an empty object, so what goes out still carries DeviceId.
  const Json plain = WithDeviceId(request && request->is_object() ? *request : Json::object());
  Log(fmt::format("Client Emit {} : {}", event, MaskedText(plain)));
  // The acknowledgement comes after this call has returned, when the text behind the string_view
  // may be gone, so the callback holds its own copy.
  const std::string name(event);
  auto onAck = [this, alive = lifetime_.Token(), name, callback](const Json& objects) {
    // Must stay ahead of everything that uses this: the acknowledgement can arrive after this
    // object has ended.
    if (!alive.Alive()) return;
    // The reply is the first element of the acknowledgement array. An empty array or another shape
    // becomes an empty object and takes the same path.
    const Json first = objects.is_array() && !objects.empty() ? objects.front() : Json::object();
    const Json reply = ExtentionMethods::DecryptEventResponceJson(first);
    Log(fmt::format("Client Emit {} Responce : {}", name, MaskedText(reply)));
    const ReplyEnvelope envelope = ReplyEnvelope::Read(reply);
    // A refused session ends here with a toast and a logout; the caller's callback does not run,
    // so it cannot rely on being called for every emit.
    if (envelope.StatusCode == ReplyEnvelope::kUnauthenticated) {
      showToast(envelope.Message, kServerMessageSeconds);
      Logout();
      return;
    }
    if (callback) callback(reply);
  };
  const EmitResult result = socketIo_->Emit(event, ExtentionMethods::EncryptEventSendJson(plain), onAck);
  // A queued request counts as sent, as its acknowledgement is still to come; answering it here
  // too would run the callback twice.
  if (result == EmitResult::Sent || result == EmitResult::Queued) return;
  // Nothing will answer a request that was not sent: the caller gets a reply without fields on the next
  // frame, which it handles as a failure.
  ports_.runtime.tasks().After(
      lifetime_.Token(), runtime::Duration::zero(), [onAck] { onAck(Json::array({Json::object()})); },
      runtime::TimeKind::Real);
}

// Handlers are registered before Connect, so that an early connect event finds OnConnect in place
// and the login goes out.
void GeneralFunction::StartSocket() {
  Log("Start Socket");
  socketIo_->On("connect", MakeSocketHandler([this](const SocketEvent& event) { OnConnect(event); }));
  socketIo_->On("disconnect", MakeSocketHandler([this](const SocketEvent& event) { OnDisconnect(event); }));
  socketIo_->On("error", MakeSocketHandler([this](const SocketEvent& event) { OnError(event); }));
  socketIo_->On(EventName::ON_UNAUTHORISED_LOGIN,
                MakeSocketHandler([this](const SocketEvent& event) { OnUnautorized(event); }));
  // Registrars run again on every start because StopSocket removes all handlers. One added while
  // the socket is running takes effect at the next start.
  for (const SocketRegistrar& registrar : registrars_) registrar(*socketIo_);
  socketIo_->Connect();
}

void GeneralFunction::StopSocket() {
  Log("Stop Socket");
  // Handlers go before Close, so that closing on purpose does not reach OnDisconnect or the
  // registrars' handlers.
  socketIo_->AllOff();
  GameManager::Instance().socketError = false;
  socketIo_->Close();
}

void GeneralFunction::AddSocketRegistrar(SocketRegistrar registrar) {
  if (registrar) registrars_.push_back(std::move(registrar));
}

void GeneralFunction::EmitLogin() {
  GameManager& manager = GameManager::Instance();
  Json request = Json::object();
  request["UserId"] = manager.UserId();
  request["DeviceId"] = manager.DeviceId();
  request["NotificationId"] = manager.NotificationToken();
  request["AppVersion"] = manager.AppVersion();
  // The callback needs no lifetime check of its own, since EmitSocketEvent tests the token before
  // calling it. A refused login never gets here; it has already led to Logout.
  EmitSocketEvent(EventName::LOGIN, std::move(request), [this](const Json& reply) {
    if (sessionLoginHandler_) {
      sessionLoginHandler_(reply);
    } else {
      Log("LOGIN reply with no session-login handler");
    }
  });
}

// A pause stores the time; a resume measures the absence on the next frame and logs in again if it
// was too long. Both are skipped without a connection or after a socket error.
void GeneralFunction::OnApplicationPause(bool paused) {
  if (!socketIo_->IsConnected() || GameManager::Instance().socketError) return;
  if (paused) {
    pauseTime = ports_.runtime.clock().RealTimeSinceStartup();
    return;
  }
  // Drops a check still waiting from an earlier resume, so that two quick resumes do not log in
  // twice.
  resumeCheck_.Cancel();
  resumeCheck_ = ports_.runtime.tasks().EachFrame(lifetime_.Token(), [this] {
    // EachFrame would repeat; cancelling on the first run makes this a single check.
    resumeCheck_.Cancel();
    const runtime::Duration away = ports_.runtime.clock().RealTimeSinceStartup() - pauseTime;
    // The limit itself is still allowed: with 30 seconds, an absence of exactly 30 sends no login
    // and 31 does.
    if (away > runtime::FromSeconds(GameManager::Instance().SocketPauseIdelTime)) {
      setLoadingView(true);
      EmitLogin();
    }
    SetFixTimeLoadingView(2.0);
  });
}

// Also runs after a reconnect, so each new connection logs in again. Clearing socketError lets
// OnApplicationPause work once more.
void GeneralFunction::OnConnect(const SocketEvent& event) {
  Log("Socket Connected " + MaskedText(event.data));
  GameManager::Instance().socketError = false;
  setLoadingView(true);
  EmitLogin();
}

void GeneralFunction::OnDisconnect(const SocketEvent&) {
  Log(std::string("Socket DisConnected ") + (socketIo_->IsConnected() ? "True" : "False"));
}

void GeneralFunction::OnError(const SocketEvent& event) {
  Log("Socket Error " + MemberText(event.data.value("Data", Json(""))));
  // Stays set until the next connect or StopSocket; until then OnApplicationPause does nothing.
  GameManager::Instance().socketError = true;
}

void GeneralFunction::OnUnautorized(const SocketEvent& event) {
  // The payload is decrypted straight from the event data, without the array step that
  // acknowledgements need.
  const ReplyEnvelope payload = ReplyEnvelope::Read(ExtentionMethods::DecryptEventResponceJson(event.data));
  showToast(payload.Message, 5.0);
  StopSocket();
  Logout();
}

}  // namespace tarvolo
