#include "client/core/ui/common/LogoutFlow.h"

#include "client/core/model/Log.h"
#include "client/core/ui/common/CommonTimings.h"
#include "common/wire/APIName.h"
#include "common/wire/EnumNames.h"

namespace tarvolo {

void LogoutFlow::Logout() {
  if (underWay_) {
    Log("Logout already under way");
    return;
  }
  underWay_ = true;
  ports_.views.setLoadingView(true);
  ports_.runtime.tasks().After(
      lifetime_.Token(), CommonTimings::kLogoutPause, [this] { Run(); }, runtime::TimeKind::Real);
}

void LogoutFlow::Run() {
  Json request = Json::object();
  request["AccessToken"] = ports_.manager.AccessToken();
  request["DeviceId"] = ports_.manager.DeviceId();
  ApiCallOptions options;
  options.onSuccess = [this](const ReplyEnvelope&) {
    ports_.socket.StopSocket();
    ResetUserData();
    ports_.views.setLoadingView(false);
    ports_.navigation.LoadSceneByName(EnumName(Scene::LoginScene));
  };
  // A refused token signs the user out as well: the session's link goes with it, so that the next sign-in
  // starts a new session that logs in with the new token.
  options.onStatus = [this](const ReplyEnvelope& reply) {
    if (reply.StatusCode == ReplyEnvelope::kUnauthenticated) ports_.socket.StopSocket();
    return false;
  };
  options.onEnd = [this] { underWay_ = false; };
  ports_.api.CallApi(std::string(APIName::LogoutURL), std::move(request), std::move(options));
}

void LogoutFlow::ResetUserData() {
  Log("Reset User Data");
  ports_.manager.ResetStoredPreferences();
}

void LogoutFlow::ShowUnauthenticated() {
  ports_.views.showToast("Unauthenticated request", CommonTimings::kServerMessage);
  ResetUserData();
  ports_.views.setLoadingView(false);
  ports_.navigation.LoadSceneByName(EnumName(Scene::LoginScene));
}

}  // namespace tarvolo
