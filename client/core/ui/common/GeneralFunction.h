#pragma once
// The common services every screen uses, alive for the whole run: the loading, toast, notice, maintenance,
// network-error and update views, scene loading, the back-key exit, the logout flow, the reset of the stored
// user, the contact-us form, the policy links, REST calls under the shared reply convention, and the socket
// session with its request-and-acknowledgement envelope.
//
// Its screen objects come from the persistent layout "CommonViews", checked when the services start.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/core/net/MSSocketIOComponent.h"
#include "client/core/net/ReplyEnvelope.h"
#include "client/core/platform/DeviceFacts.h"
#include "client/core/platform/HttpPort.h"
#include "client/core/platform/UrlOpener.h"
#include "client/core/platform/WebSocketPort.h"
#include "client/core/runtime/LayoutLoader.h"
#include "client/core/runtime/LayoutSource.h"
#include "client/core/runtime/Lifetime.h"
#include "client/core/runtime/Node.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/runtime/SceneManager.h"
#include "client/core/runtime/TaskScheduler.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/FadeGroup.h"
#include "client/core/runtime/widgets/InputField.h"
#include "client/core/runtime/widgets/Text.h"
#include "client/core/ui/common/ApiCallOptions.h"
#include "client/core/ui/common/LeanPopup.h"
#include "common/wire/WireJson.h"

namespace tarvolo {

struct GeneralFunctionPorts {
  runtime::Runtime& runtime;
  runtime::SceneManager& scenes;
  // Holds the "CommonViews" layout; popups in it need the popup components registered.
  runtime::LayoutSource& layouts;
  const runtime::ComponentRegistry* components;
  HttpPort& http;
  WebSocketPort& socket;
  UrlOpener& urls;
  const DeviceFacts& device;
  // Ends the application.
  std::function<void()> quit;
  // Whether the log writes to the console.
  bool isLogOn = true;
  MSSocketIOSettings socketSettings = {};
};

class GeneralFunction {
 public:
  using ReplyCallback = std::function<void(const Json& reply)>;
  // Registers pushed-event handlers on the socket when the session starts.
  using SocketRegistrar = std::function<void(MSSocketIOComponent& socket)>;

  static constexpr std::string_view kLayoutName = "CommonViews";
  static constexpr double kServerMessageSeconds = 2.5;
  // The "Unknown Error" retry: at most this many, the first after kFirstRetryPause, each pause twice the last.
  static constexpr int kMaxUnknownErrorRetries = 5;
  static constexpr runtime::Duration kFirstRetryPause = std::chrono::milliseconds(500);

  // Builds the services and their views; null, with every fault reported, when the layout is missing or
  // faulty. A second Start replaces the first instance. Stop must come before the ports and the runtime end.
  static GeneralFunction* Start(GeneralFunctionPorts ports);
  // The instance, or null before Start.
  static GeneralFunction* Instance();
  // Ends the instance (the end of the run, or of a test).
  static void Stop();
  ~GeneralFunction();
  GeneralFunction(const GeneralFunction&) = delete;
  GeneralFunction& operator=(const GeneralFunction&) = delete;

  // --- views ---
  void setLoadingView(bool on);
  void SetFixTimeLoadingView(double seconds);
  void showToast(std::string_view message, double seconds);
  void SetNoticeMessage(std::string_view message, std::string_view buttonLabel = {}, std::function<void()> action = {});
  void SetOffNoticeMessage();
  void ShowMaitainceView(std::string_view message);
  void SetUpdatePopup();

  // --- scenes ---
  void LoadSceneByName(std::string_view sceneName);
  void LoadSceneWithLoadingScreen(std::string_view sceneName, double delaySeconds);
  void LoadHomeScene();
  void ExitGame();

  // --- account ---
  void Logout();
  void OnLogout() { Logout(); }
  void ResetUserData();
  void OpenContactUsPopup();
  void OnPrivacyPolicy();
  void OnTearmAndCondition();
  void playBtnClick();

  // A REST call under the reply convention: HTTP error → toast of the error text; network error → "Unknown
  // Error" retried a bounded number of times after a growing pause, any other (or the last) → "Please Check
  // Your Internet Connection"; 200 → onSuccess; 401 → "Unauthenticated request", stored user reset, login
  // scene; 422 → the message (the loading view stays unless asked); other → the message. Failures hide the
  // loading view.
  void CallApi(std::string apiName, Json request, ApiCallOptions options);

  // --- socket session ---
  void EmitSocketEvent(std::string_view event, std::optional<Json> request = std::nullopt, ReplyCallback callback = {});
  void StartSocket();
  void StopSocket();
  // The pushed-event handlers StartSocket registers after the session's own, in the order added.
  void AddSocketRegistrar(SocketRegistrar registrar);
  // Emits "LOGIN"; its reply (401 aside) goes to the session-login handler.
  void EmitLogin();
  void SetSessionLoginHandler(ReplyCallback handler) { sessionLoginHandler_ = std::move(handler); }
  // The application went to the background (true) or came back (false). Back after a long stay, the session
  // logs in again; the decision waits for the next frame, whose real time includes the stay.
  void OnApplicationPause(bool paused);

  MSSocketIOComponent& socketIo() { return *socketIo_; }
  runtime::Runtime& runtime() { return ports_.runtime; }
  HttpPort& http() { return ports_.http; }

  // Screen objects.
  runtime::Node* loadingView1 = nullptr;
  runtime::Node* toastView = nullptr;
  runtime::Text* toastText = nullptr;
  runtime::Node* networkError = nullptr;
  runtime::Node* maintenanceView = nullptr;
  runtime::Text* maitanceViewMessgaeText = nullptr;
  runtime::Node* noticePopupGo = nullptr;
  runtime::Text* NoticeText = nullptr;
  runtime::Button* QuitBtn = nullptr;
  runtime::Node* updatePopup = nullptr;
  runtime::Text* updateMessageText = nullptr;
  runtime::Button* updateBtn = nullptr;
  runtime::Button* updateCloseBtn = nullptr;
  LeanPopup* contactUsPopup = nullptr;
  runtime::InputField* contactUsEmailInputField = nullptr;
  runtime::InputField* contactUsSubjectInputField = nullptr;
  runtime::InputField* contactUsdescritionInputField = nullptr;
  runtime::Button* contactUsSubmitBtn = nullptr;
  std::string btnClickClip = "btnClickClip";
  bool isLogOn = true;

  // Real time since start of the last back-key release; none before the first.
  std::optional<runtime::Duration> EscTime;
  bool isNoNetwork = false;
  runtime::Duration pauseTime{0};

 private:
  explicit GeneralFunction(GeneralFunctionPorts ports);
  bool BuildViews();
  void BindButtons();
  void EveryFrame();
  void CheckNetwork();
  void CheckBackKey();
  void RunLogout();
  void SubmitContactUs();
  // Pauses (true) or resumes (false) every sound of the run, when it has sound output.
  void PauseAudio(bool paused);
  void SendApi(std::string apiName, Json request, std::shared_ptr<ApiCallOptions> options, int retries);
  void HandleApiReply(const std::string& apiName, const Json& request, const std::shared_ptr<ApiCallOptions>& options,
                      int retries, class WebRequest& reply);
  void EndApiCall(const std::shared_ptr<ApiCallOptions>& options);
  void ShowUnauthenticated();
  void OnConnect(const SocketEvent& event);
  void OnDisconnect(const SocketEvent& event);
  void OnError(const SocketEvent& event);
  void OnUnautorized(const SocketEvent& event);

  GeneralFunctionPorts ports_;
  runtime::Lifetime lifetime_;
  std::unique_ptr<MSSocketIOComponent> socketIo_;
  runtime::Node* views_ = nullptr;
  runtime::LifetimeToken viewsAlive_;
  runtime::TaskHandle fixedLoadingTask_;
  runtime::TaskHandle frameTask_;
  runtime::TaskHandle resumeCheck_;
  std::vector<SocketRegistrar> registrars_;
  ReplyCallback sessionLoginHandler_;
  bool logoutUnderWay_ = false;
};

}  // namespace tarvolo
