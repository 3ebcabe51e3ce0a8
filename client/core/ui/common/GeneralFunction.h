#pragma once
// The common services every screen uses, alive for the whole run, under the names screens call them by. Each
// service is its own part, made by the client core and handed in here: the common views, navigation, the REST
// client with its reply convention, the socket session, the logout flow and the contact-us popup. This facade
// adds the policy links and the click sound.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "client/core/model/GameManager.h"
#include "common/wire/WireJson.h"
#include "client/core/net/MSSocketIOComponent.h"
#include "client/core/platform/UrlOpener.h"
#include "client/core/runtime/Time.h"
#include "client/core/ui/common/ApiCallOptions.h"
#include "client/core/ui/common/ApiClient.h"
#include "client/core/ui/common/CommonViews.h"
#include "client/core/ui/common/ContactUsPopup.h"
#include "client/core/ui/common/LogoutFlow.h"
#include "client/core/ui/common/Navigation.h"
#include "client/core/ui/common/SocketSession.h"

namespace tarvolo {

struct GeneralFunctionParts {
  CommonViews& views;
  Navigation& navigation;
  ApiClient& api;
  SocketSession& socket;
  LogoutFlow& logout;
  ContactUsPopup& contactUs;
  UrlOpener& urls;
  GameManager& manager;
};

class GeneralFunction {
 public:
  using ReplyCallback = SocketSession::ReplyCallback;
  using SocketRegistrar = SocketSession::SocketRegistrar;

  static constexpr std::string_view btnClickClip = "btnClickClip";

  explicit GeneralFunction(GeneralFunctionParts parts) : parts_(parts) {}
  GeneralFunction(const GeneralFunction&) = delete;
  GeneralFunction& operator=(const GeneralFunction&) = delete;

  // The client core's instance (defined with the core), or null without a core.
  static GeneralFunction* Instance();

  // --- views ---
  void setLoadingView(bool on) { parts_.views.setLoadingView(on); }
  void SetFixTimeLoadingView(runtime::Duration span) { parts_.views.SetFixTimeLoadingView(span); }
  void showToast(std::string_view message, runtime::Duration hold) { parts_.views.showToast(message, hold); }
  void SetNoticeMessage(std::string_view message, std::string_view buttonLabel = {},
                        std::function<void()> action = {}) {
    parts_.views.SetNoticeMessage(message, buttonLabel, std::move(action));
  }
  void SetOffNoticeMessage() { parts_.views.SetOffNoticeMessage(); }
  void ShowMaitainceView(std::string_view message) { parts_.views.ShowMaitainceView(message); }
  void SetUpdatePopup() { parts_.views.SetUpdatePopup(); }
  bool isNoNetwork() const { return parts_.views.isNoNetwork(); }

  // --- scenes ---
  void LoadSceneByName(std::string_view sceneName) { parts_.navigation.LoadSceneByName(sceneName); }
  void LoadSceneWithLoadingScreen(std::string_view sceneName, runtime::Duration delay) {
    parts_.navigation.LoadSceneWithLoadingScreen(sceneName, delay);
  }
  void LoadHomeScene() { parts_.navigation.LoadHomeScene(); }
  void ExitGame() { parts_.navigation.ExitGame(); }
  std::optional<runtime::Duration> EscTime() const { return parts_.navigation.EscTime(); }

  // --- account ---
  void Logout() { parts_.logout.Logout(); }
  void OnLogout() { Logout(); }
  void ResetUserData() { parts_.logout.ResetUserData(); }
  void OpenContactUsPopup() { parts_.contactUs.OpenContactUsPopup(); }
  void OnPrivacyPolicy() { parts_.urls.OpenURL(parts_.manager.PrivacyPolicyURL()); }
  void OnTearmAndCondition() { parts_.urls.OpenURL(parts_.manager.TermsConditionURL()); }
  void playBtnClick() { parts_.manager.PlaySFXSound(btnClickClip, 1.0F); }

  // --- REST ---
  void CallApi(std::string apiName, Json request, ApiCallOptions options) {
    parts_.api.CallApi(std::move(apiName), std::move(request), std::move(options));
  }

  // --- socket session ---
  void EmitSocketEvent(std::string_view event, std::optional<Json> request = std::nullopt, ReplyCallback callback = {}) {
    parts_.socket.EmitSocketEvent(event, std::move(request), std::move(callback));
  }
  void StartSocket() { parts_.socket.StartSocket(); }
  void StopSocket() { parts_.socket.StopSocket(); }
  void AddSocketRegistrar(SocketRegistrar registrar) { parts_.socket.AddSocketRegistrar(std::move(registrar)); }
  void EmitLogin() { parts_.socket.EmitLogin(); }
  void SetSessionLoginHandler(ReplyCallback handler) { parts_.socket.SetSessionLoginHandler(std::move(handler)); }
  void OnApplicationPause(bool paused) { parts_.socket.OnApplicationPause(paused); }
  runtime::Duration pauseTime() const { return parts_.socket.pauseTime(); }
  MSSocketIOComponent& socketIo() { return parts_.socket.socketIo(); }

 private:
  GeneralFunctionParts parts_;
};

}  // namespace tarvolo
