/*
 * Turns a login or profile reply into session state and the next screen. The socket's login
 * handler and UpdateUserDetail both lead to OnLoginOrGetDetails, which sorts the reply by status,
 * stores the user, and then hands an unfinished game to the rejoin hook or calls GoHome. SetRejoin
 * has to run before a reply with an unfinished game comes in, or that reply is only logged.
 */
#include "client/core/entry/SessionLogin.h"

#include <fmt/format.h>

#include <utility>

#include "client/core/model/Log.h"
#include "client/core/model/RecordDecoding.h"
#include "client/core/model/UserData.h"
#include "client/core/net/MigretionMethodClass.h"
#include "client/core/net/ReplyEnvelope.h"
#include "common/wire/EnumNames.h"
#include "common/wire/EventName.h"

namespace tarvolo {
namespace {

// A member as text, or none when it is absent, null or empty.
std::optional<std::string> TextMember(const Json& object, std::string_view name) {
  const auto found = object.find(name);
  if (found == object.end() || found->is_null()) return std::nullopt;
  std::string text = MemberText(*found);
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

SessionLogin::SessionLogin(SessionLoginPorts ports) : ports_(std::move(ports)) {
  // The handler holds a bare `this`, so the destructor has to take it off the socket again.
  ports_.socket.SetSessionLoginHandler([this](const Json& reply) { OnLoginOrGetDetails(reply, true); });
}

SessionLogin::~SessionLogin() { ports_.socket.SetSessionLoginHandler({}); }

void SessionLogin::UpdateUserDetail(bool LoadingStop) {
  Json request = Json::object();
  request["UserId"] = ports_.manager.UserId();
  request["DeviceId"] = ports_.manager.DeviceId();
  ports_.socket.EmitSocketEvent(EventName::GET_PROFILE, std::move(request),
                                [this, alive = alive_.Token(), LoadingStop](const Json& reply) {
                                  // The reply can come after this object is gone, so the token is
                                  // checked before any member is used.
                                  if (!alive.Alive()) return;
                                  // A failed refresh ends here and so does not reach the branch
                                  // below that logs the player out.
                                  if (ReplyEnvelope::Read(reply).StatusCode != ReplyEnvelope::kSuccess) return;
                                  OnLoginOrGetDetails(reply, LoadingStop);
                                });
}

void SessionLogin::OnLoginOrGetDetails(const Json& reply, bool fromLogin) {
  const ReplyEnvelope envelope = ReplyEnvelope::Read(reply);
  // Maintenance is tested before the general failure, so a 503 leaves the player logged in.
  if (envelope.StatusCode == ReplyEnvelope::kMaintenance) {
    ports_.views.ShowMaitainceView(envelope.Message);
    return;
  }
  if (envelope.StatusCode != ReplyEnvelope::kSuccess) {
    ports_.logout.Logout();
    ports_.views.showToast(envelope.Message, kFailureMessage);
    ports_.views.setLoadingView(false);
    return;
  }
  // UserLoginData keeps the user in its own Content member, so the content is wrapped under that
  // key again before decoding.
  ports_.data.userData = DecodeRecord<UserLoginData>(Json{{"Content", envelope.Content}});
  SetUserData(ports_.data.userData.Content, ports_.manager, ports_.data);

  // Points into `envelope`, which lives until the method returns, so no copy is needed.
  const Json* unfinished = nullptr;
  if (envelope.Content.is_object()) {
    const auto found = envelope.Content.find("UnfinishedGameRoom");
    if (found != envelope.Content.end() && found->is_object()) unfinished = &*found;
  }
  if (!unfinished) {
    GoHome(fromLogin);
    return;
  }
  UnfinishedGame game;
  if (const auto sideShow = unfinished->find("SideShow"); sideShow != unfinished->end() && sideShow->is_object()) {
    const auto requester = sideShow->find("RequesterUserId");
    if (requester != sideShow->end() && requester->is_number_integer())
      ports_.data.SideShowRequestUserId = requester->get<int>();
  }
  game.tourneyId = TextMember(*unfinished, "TourneyId");
  game.roomId = TextMember(*unfinished, "RoomId");
  // The session gets the identifiers before the hook runs, so the hook can read them from there as
  // well as from `game`.
  if (game.tourneyId) ports_.manager.TourneyId = *game.tourneyId;
  if (game.roomId) ports_.manager.RoomId = *game.roomId;
  // An object whose identifiers are absent, null or empty, such as {"RoomId": ""}, counts as no
  // game to return to.
  if (!game.tourneyId && !game.roomId) {
    Log("Login reply with an unfinished game that names neither a tournament nor a room");
    GoHome(fromLogin);
    return;
  }
  if (rejoin_) {
    rejoin_(game);
  } else {
    Log("Login reply with an unfinished game, and nothing here rejoins it");
  }
}

void SessionLogin::GoHome(bool fromLogin) {
  if (ports_.navigation.ActiveSceneName() == EnumName(Scene::HomeScene)) {
    // On the home scene nothing is reloaded. The loading view comes down only for a login, or for
    // a refresh that asked for it with `LoadingStop`.
    if (fromLogin) ports_.views.setLoadingView(false);
    if (ports_.refreshHome) ports_.refreshHome();
    return;
  }
  ports_.navigation.LoadHomeScene();
}

}  // namespace tarvolo
