/*
 * Builds the shared views from one persistent layout and runs what screens need around them:
 * toasts, notices, scene changes, the network and back-key checks of each frame, logout and the
 * contact-us form. Start has to come first; it publishes the new instance only once its layout is
 * bound, and Stop takes it down again. Delayed tasks, the frame task and the scene-load callback
 * are tied to lifetime_, which the destructor ends before it lets go of the socket and the views.
 */
#include "client/core/ui/common/GeneralFunction.h"

#include <fmt/format.h>

#include <utility>

#include "client/core/model/ExtentionMethods.h"
#include "client/core/model/GameData.h"
#include "client/core/model/GameManager.h"
#include "client/core/model/Log.h"
#include "client/core/runtime/Diagnostics.h"
#include "client/core/runtime/WidgetBinder.h"
#include "client/core/ui/common/EmailAddress.h"
#include "common/wire/APIName.h"
#include "common/wire/EnumNames.h"

namespace tarvolo {
namespace {

using runtime::Duration;
using runtime::TimeKind;

constexpr int kToastWidth = 60;
constexpr Duration kToastFade = std::chrono::milliseconds(300);
constexpr Duration kBackKeyQuitWindow = std::chrono::seconds(1);
// The same length as kBackKeyQuitWindow. Change the two together, or the hint no longer matches
// the time in which a second press quits.
constexpr double kBackKeyHintSeconds = 1.0;
constexpr Duration kLogoutPause = std::chrono::milliseconds(500);

std::unique_ptr<GeneralFunction>& TheInstance() {
  static std::unique_ptr<GeneralFunction> instance;
  return instance;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

// The old instance goes before the new one is built, so their views never share the stage. If
// building fails, the old one does not come back and Instance() returns null.
GeneralFunction* GeneralFunction::Start(GeneralFunctionPorts ports) {
  Stop();
  std::unique_ptr<GeneralFunction> created(new GeneralFunction(std::move(ports)));
  if (!created->BuildViews()) return nullptr;
  TheInstance() = std::move(created);
  return TheInstance().get();
}

GeneralFunction* GeneralFunction::Instance() { return TheInstance().get(); }

void GeneralFunction::Stop() { TheInstance().reset(); }

// The socket component is built from the member ports_, not from the moved-from parameter. Members
// are initialised in declaration order, so ports_ must be declared before socketIo_.
GeneralFunction::GeneralFunction(GeneralFunctionPorts ports)
    : isLogOn(ports.isLogOn),
      ports_(std::move(ports)),
      socketIo_(std::make_unique<MSSocketIOComponent>(ports_.runtime, ports_.socket, ports_.socketSettings)) {
  DiagnosticLog::Instance().SetConsoleEnabled(isLogOn);
}

GeneralFunction::~GeneralFunction() {
  // Ended first, so that tasks tied to this lifetime cannot run against a socket or views that are
  // already gone.
  lifetime_.End();
  socketIo_.reset();
  // The node belongs to the stage and may have been destroyed there already, so the token is asked
  // before the pointer is used.
  if (viewsAlive_.Alive()) views_->Destroy();
}

bool GeneralFunction::BuildViews() {
  const std::optional<std::string> text = ports_.layouts.Read(kLayoutName);
  if (!text) {
    runtime::ReportFailure(fmt::format("GeneralFunction: no layout {}", kLayoutName));
    return false;
  }
  runtime::LayoutResult result = runtime::LayoutLoader(ports_.components).LoadText(*text, kLayoutName);
  if (!result.layout) {
    for (const std::string& error : result.errors) runtime::ReportFailure(error);
    return false;
  }
  runtime::Node& persistent = ports_.runtime.stage().PersistentRoot();
  // The count before attaching is also the index of the new top node. With 2 children present, the
  // layout must bring the count to 3, and its node is Child(2).
  const std::size_t first = persistent.ChildCount();
  result.layout->AttachTo(persistent);
  // A layout with no top node or several is refused. Whatever it added is removed from the end,
  // down to the earlier count, so the nodes that were there before stay.
  if (persistent.ChildCount() != first + 1) {
    runtime::ReportFailure(fmt::format("GeneralFunction: {} must have one top node", kLayoutName));
    while (persistent.ChildCount() > first) persistent.Child(persistent.ChildCount() - 1)->Destroy();
    return false;
  }
  // Set before the widgets are bound: if binding fails, the destructor of the discarded instance
  // finds the node and takes it off the stage.
  views_ = persistent.Child(first);
  viewsAlive_ = views_->Token();

  runtime::WidgetBinder binder(*views_, std::string(kLayoutName));
  loadingView1 = binder.RequireNode("loadingView1");
  toastView = binder.RequireNode("toastView");
  // The result is dropped on purpose. This proves that the component exists, because showToast
  // fetches it and uses it without a null check.
  binder.Require<runtime::FadeGroup>("toastView");
  toastText = binder.Require<runtime::Text>("toastView/toastText");
  networkError = binder.RequireNode("networkError");
  maintenanceView = binder.RequireNode("maintenanceView");
  maitanceViewMessgaeText = binder.Require<runtime::Text>("maitanceViewMessgaeText");
  noticePopupGo = binder.RequireNode("noticePopupGo");
  NoticeText = binder.Require<runtime::Text>("NoticeText");
  QuitBtn = binder.Require<runtime::Button>("QuitBtn");
  binder.Require<runtime::Text>("QuitBtnText");
  updatePopup = binder.RequireNode("updatePopup");
  updateMessageText = binder.Require<runtime::Text>("updateMessageText");
  updateBtn = binder.Require<runtime::Button>("updateBtn");
  updateCloseBtn = binder.Require<runtime::Button>("updateCloseBtn");
  contactUsPopup = binder.Require<LeanPopup>("contactUsPopup");
  contactUsEmailInputField = binder.Require<runtime::InputField>("contactUsEmailInputField");
  contactUsSubjectInputField = binder.Require<runtime::InputField>("contactUsSubjectInputField");
  contactUsdescritionInputField = binder.Require<runtime::InputField>("contactUsdescritionInputField");
  contactUsSubmitBtn = binder.Require<runtime::Button>("contactUsSubmitBtn");
  // Checked here so that BindButtons can look the button up by name and use it unchecked.
  binder.Require<runtime::Button>("contactUsCloseBtn");
  if (!binder.ok()) {
    runtime::ReportFailure(binder.Error());
    return false;
  }
  // Listeners and the frame task come last, when every widget they touch is known to be there.
  BindButtons();
  frameTask_ = ports_.runtime.tasks().EachFrame(lifetime_.Token(), [this] { EveryFrame(); });
  return true;
}

void GeneralFunction::BindButtons() {
  contactUsSubmitBtn->onClick.AddListener([this] { SubmitContactUs(); });
  views_->FindDescendant("contactUsCloseBtn")->GetComponent<runtime::Button>()->onClick.AddListener([this] {
    contactUsPopup->Close();
  });
  updateCloseBtn->onClick.AddListener([this] { updatePopup->SetActive(false); });
  // The address is read at the click, not at binding, so a value set in the meantime is the one
  // opened.
  updateBtn->onClick.AddListener(
      [this] { ports_.urls.OpenURL(GameData::Instance().LatestAppVersion.Android.UpdateUrl); });
}

// --- views ---

void GeneralFunction::setLoadingView(bool on) {
  // Calls do not nest: two calls with true are undone by one with false, and a repeated call
  // writes no log line.
  if (loadingView1->ActiveSelf() == on) return;
  Log(std::string("Big Loading ") + TrueFalse(on));
  loadingView1->SetActive(on);
}

void GeneralFunction::SetFixTimeLoadingView(double seconds) {
  setLoadingView(true);
  // A timer left from an earlier call would hide the view too soon. Asked for 5 seconds, and 2
  // seconds later for 5 more, the view must go at 7 seconds, not at 5.
  fixedLoadingTask_.Cancel();
  fixedLoadingTask_ = ports_.runtime.tasks().After(
      lifetime_.Token(), runtime::FromSeconds(seconds), [this] { setLoadingView(false); }, TimeKind::Real);
}

void GeneralFunction::showToast(std::string_view message, double seconds) {
  runtime::TweenEngine& tweens = ports_.runtime.tweens();
  // Clears the previous toast's fades, including a fade-out still waiting for its delay, which
  // would otherwise hide the new message early.
  tweens.CancelAll(*toastView);
  const std::string wrapped = ExtentionMethods::WrapText(message, kToastWidth);
  toastText->text = wrapped;
  toastView->SetActive(true);
  runtime::FadeGroup& group = *toastView->GetComponent<runtime::FadeGroup>();
  const Duration hold = runtime::FromSeconds(seconds);
  // The fade-out is created when the fade-in completes, with the hold as its delay. A hold of 1
  // second gives 0.3 seconds in, 1 second showing and 0.3 seconds out, about 1.6 in all. The node
  // itself stays active at alpha 0.
  tweens.Alpha(group, 1.0F, kToastFade).SetTimeKind(TimeKind::Real).SetOnComplete([&tweens, &group, hold] {
    tweens.Alpha(group, 0.0F, kToastFade).SetTimeKind(TimeKind::Real).SetDelay(hold);
  });
  Log("Toast : " + wrapped);
}

void GeneralFunction::SetNoticeMessage(std::string_view message, std::string_view buttonLabel,
                                       std::function<void()> action) {
  // Listeners add up on the button, so without this a click would also run the action of an
  // earlier notice.
  QuitBtn->onClick.RemoveAllListeners();
  if (action) {
    QuitBtn->onClick.AddListener(std::move(action));
  } else {
    QuitBtn->onClick.AddListener([this] { ExitGame(); });
  }
  QuitBtn->node().GetComponentInChildren<runtime::Text>()->text =
      buttonLabel.empty() ? std::string("Quit") : std::string(buttonLabel);
  NoticeText->text = std::string(message);
  noticePopupGo->SetActive(true);
}

void GeneralFunction::SetOffNoticeMessage() { noticePopupGo->SetActive(false); }

void GeneralFunction::ShowMaitainceView(std::string_view message) {
  maitanceViewMessgaeText->text = std::string(message);
  maintenanceView->SetActive(true);
}

void GeneralFunction::SetUpdatePopup() {
  const PlatformInfo& android = GameData::Instance().LatestAppVersion.Android;
  const float installed = ExtentionMethods::ConvertToNum(ports_.device.AppVersion());
  // The minimum is tested first, because a version below it is normally below the latest too and
  // would get the closable prompt. With a minimum of 1.2 and a latest of 1.5, 1.1 is forced to
  // update, 1.3 may close the prompt and 1.5 sees none.
  if (installed < ExtentionMethods::ConvertToNum(android.MinimumVersion)) {
    updateMessageText->text = android.UpdateNeedMessage;
    updateCloseBtn->node().SetActive(false);
  } else if (installed < ExtentionMethods::ConvertToNum(android.LatestVersion)) {
    updateMessageText->text = android.UpdateAvailableMessage;
    // Switched on explicitly, since an earlier forced prompt may have hidden it.
    updateCloseBtn->node().SetActive(true);
  } else {
    return;
  }
  updatePopup->SetActive(true);
}

// --- scenes ---

void GeneralFunction::LoadSceneByName(std::string_view sceneName) {
  Log(fmt::format("Load {} Scene", sceneName));
  for (const std::string& error : ports_.scenes.LoadScene(sceneName)) Log(error);
}

void GeneralFunction::LoadSceneWithLoadingScreen(std::string_view sceneName, double delaySeconds) {
  // The audio pause and the loading view are both undone in the delayed task below; keep the two
  // pairs matched.
  PauseAudio(true);
  setLoadingView(true);
  const Duration delay = runtime::FromSeconds(delaySeconds);
  ports_.scenes.LoadSceneAsync(sceneName)->OnDone(
      [this, alive = lifetime_.Token(), delay](const runtime::SceneLoad& load) {
        // The load can finish after this object has gone, so the token is checked before any
        // member is touched.
        if (!alive.Alive()) return;
        for (const std::string& error : load.errors()) Log(error);
        // The delay counts from the end of the load, not from the call: a 2-second load with a
        // delay of 0.5 keeps the loading view and the silence for about 2.5 seconds.
        ports_.runtime.tasks().After(
            lifetime_.Token(), delay,
            [this] {
              setLoadingView(false);
              PauseAudio(false);
            },
            TimeKind::Real);
      });
}

void GeneralFunction::PauseAudio(bool paused) {
  // Without an audio port there is nothing to pause, and the call does nothing.
  if (AudioPort* audio = GameManager::Instance().Audio()) audio->SetPaused(paused);
}

void GeneralFunction::LoadHomeScene() {
  Log("Load Home Scene");
  for (const std::string& error : ports_.scenes.LoadScene(EnumName(Scene::HomeScene))) Log(error);
}

void GeneralFunction::ExitGame() {
  Log("Exit Game");
  // With no quit action handed in, leaving the game comes down to the log line.
  if (ports_.quit) ports_.quit();
}

// --- every frame ---

void GeneralFunction::EveryFrame() {
  CheckNetwork();
  CheckBackKey();
}

void GeneralFunction::CheckNetwork() {
  // Either cause is enough, so the view goes away only when the internet is reachable and the
  // socket error is cleared.
  const bool down = !IsReachable(ports_.device.InternetReachability()) || GameManager::Instance().socketError;
  // Runs every frame, so the node is touched only when the state changes.
  if (networkError->ActiveSelf() != down) networkError->SetActive(down);
  isNoNetwork = down;
}

void GeneralFunction::CheckBackKey() {
  if (!ports_.runtime.input().GetKeyUp(runtime::Key::Back)) return;
  const Duration now = ports_.runtime.clock().RealTimeSinceStartup();
  // EscTime is empty until the first press and then holds the last one that showed the hint.
  // Releases at 10.0 and 10.8 seconds quit; at 10.0 and 11.0 the gap is not below the window, so
  // the hint shows again and counting restarts from 11.0.
  if (EscTime && now - *EscTime < kBackKeyQuitWindow) {
    ExitGame();
    return;
  }
  showToast("Press again to exit game", kBackKeyHintSeconds);
  EscTime = now;
}

// --- account ---

void GeneralFunction::Logout() {
  if (logoutUnderWay_) {
    Log("Logout already under way");
    return;
  }
  // Stays set through the pause and the request until onEnd clears it, so repeated taps send one
  // logout.
  logoutUnderWay_ = true;
  setLoadingView(true);
  ports_.runtime.tasks().After(
      lifetime_.Token(), kLogoutPause, [this] { RunLogout(); }, TimeKind::Real);
}

void GeneralFunction::RunLogout() {
  GameManager& manager = GameManager::Instance();
  // The token is read when the pause is over, just before sending, and well before ResetUserData
  // runs on success.
  Json request = Json::object();
  request["AccessToken"] = manager.AccessToken();
  request["DeviceId"] = manager.DeviceId();
  ApiCallOptions options;
  options.onSuccess = [this](const ReplyEnvelope&) {
    // The socket stops before the user data is reset and the login scene loads, so the old session
    // does not run on beneath the next sign-in.
    StopSocket();
    ResetUserData();
    setLoadingView(false);
    LoadSceneByName(EnumName(Scene::LoginScene));
  };
  // A refused token signs the user out as well: the session's link goes with it, so that the next sign-in
  // starts a new session that logs in with the new token.
  options.onStatus = [this](const ReplyEnvelope& reply) {
    if (reply.StatusCode == ReplyEnvelope::kUnauthenticated) StopSocket();
    return false;
  };
  options.onEnd = [this] { logoutUnderWay_ = false; };
  CallApi(std::string(APIName::LogoutURL), std::move(request), std::move(options));
}

void GeneralFunction::ResetUserData() {
  Log("Reset User Data");
  GameManager::Instance().ResetStoredPreferences();
}

void GeneralFunction::OpenContactUsPopup() {
  contactUsEmailInputField->SetText("");
  contactUsSubjectInputField->SetText("");
  contactUsdescritionInputField->SetText("");
  contactUsPopup->Open();
}

// The checks run in field order and return at the first failure, before the button is switched
// off, so a refused form can be sent again at once.
void GeneralFunction::SubmitContactUs() {
  const std::string& email = contactUsEmailInputField->text();
  if (email.empty()) {
    showToast("Please enter your email Id.", kServerMessageSeconds);
    return;
  }
  if (!IsValidEmailAddress(email)) {
    showToast("Please enter valide email id.", kServerMessageSeconds);
    return;
  }
  if (contactUsSubjectInputField->text().empty()) {
    showToast("Please enter subject.", kServerMessageSeconds);
    return;
  }
  if (contactUsdescritionInputField->text().empty()) {
    showToast("Please enter description.", kServerMessageSeconds);
    return;
  }
  // Off until onEnd, so a second click cannot send the same form twice.
  contactUsSubmitBtn->SetInteractable(false);
  GameManager& manager = GameManager::Instance();
  Json request = Json::object();
  request["AccessToken"] = manager.AccessToken();
  request["DeviceId"] = manager.DeviceId();
  request["Subject"] = contactUsSubjectInputField->text();
  request["Email"] = email;
  request["Description"] = contactUsdescritionInputField->text();
  ApiCallOptions options;
  options.onSuccess = [this](const ReplyEnvelope& reply) {
    showToast(reply.Message, kServerMessageSeconds);
    // Only success closes the popup here; after a failure the typed text is still there to resend.
    contactUsPopup->Close();
  };
  options.onEnd = [this] { contactUsSubmitBtn->SetInteractable(true); };
  CallApi(std::string(APIName::ContactUs), std::move(request), std::move(options));
}

void GeneralFunction::OnPrivacyPolicy() { ports_.urls.OpenURL(GameManager::Instance().PrivacyPolicyURL()); }

void GeneralFunction::OnTearmAndCondition() { ports_.urls.OpenURL(GameManager::Instance().TermsConditionURL()); }

void GeneralFunction::playBtnClick() { GameManager::Instance().PlaySFXSound(btnClickClip, 1.0F); }

}  // namespace tarvolo
