/*
 * Drives sign-in as a chain of server calls in which each reply picks the next step. Loading the
 * scene starts a timed progress animation and the settings request side by side; when the
 * animation's time is up, a stored login asks for its profile, otherwise the form waits for input.
 * A successful pre-login or pre-register reply opens the code popup, and the submitted code goes
 * to login or signup. Requests are built from what the session manager holds, so handlers write
 * the login type, contact and code there before sending. Stored and fresh logins both end by
 * starting the socket.
 */
#include "client/core/entry/LoginScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "client/core/entry/EntryTimings.h"
#include "client/core/entry/LoginValidation.h"
#include "client/core/entry/SettingsReply.h"
#include "client/core/model/Log.h"
#include "client/core/model/RecordDecoding.h"
#include "client/core/model/UserData.h"
#include "common/wire/APIName.h"
#include "common/wire/EnumNames.h"

namespace tarvolo {
namespace {

using namespace std::chrono_literals;

// The status on which pre-login and login turn to registration instead of failing.
constexpr int kNotFound = 404;

// The text of a code box: the box's own label, or (reported as missing) none.
runtime::Text* BoxText(runtime::WidgetBinder& widgets, std::string_view box) {
  runtime::Node* node = widgets.RequireNode(box);
  if (!node) return nullptr;
  if (auto* text = node->GetComponentInChildren<runtime::Text>()) return text;
  return widgets.Require<runtime::Text>(box);
}

}  // namespace

LoginScene::LoginScene(const ScreenContext& context, runtime::WidgetBinder& widgets, LoginSceneServices services)
    : Screen(context),
      services_(std::move(services)),
      mobileNumberInp_(widgets.Require<runtime::InputField>("mobileNumberInp")),
      emailInp_(widgets.Require<runtime::InputField>("emailInp")),
      reffrelCodeInp_(widgets.Require<runtime::InputField>("reffrelCodeInp")),
      otpInp_(widgets.Require<runtime::InputField>("otpInp")),
      loginTypeTxt_(widgets.Require<runtime::Text>("loginTypeTxt")),
      refferalCodeTxt_(widgets.Require<runtime::Text>("refferalCodeTxt")),
      otpMessageOnScreenTxt_(widgets.Require<runtime::Text>("otpMessageOnScreenTxt")),
      sighInwithMobile_(widgets.RequireNode("sighInwithMobile")),
      sighInwithEmail_(widgets.RequireNode("sighInwithEmail")),
      getOtpBtn_(widgets.Require<runtime::Button>("getOtpBtn")),
      guestButton_(widgets.Require<runtime::Button>("guestButton")),
      changeLoginTypeBtn_(widgets.Require<runtime::Button>("changeLoginTypeBtn")),
      iHaveRefferlCodeTxtBtn_(widgets.Require<runtime::Button>("iHaveRefferlCodeTxtBtn")),
      submitBtn_(widgets.Require<runtime::Button>("submitBtn")),
      backBtn_(widgets.Require<runtime::Button>("backBtn")),
      resendBtn_(widgets.Require<runtime::Button>("resendBtn")),
      smsNotificationSubmitBtn_(widgets.Require<runtime::Button>("smsNotificationSubmitBtn")),
      privacyPolicyBtn_(widgets.Require<runtime::Button>("privacyPolicyBtn")),
      termsOfServiceBtn_(widgets.Require<runtime::Button>("termsOfServiceBtn")),
      verificationPopup_(widgets.Require<LeanPopup>("verificationPopup")),
      smsNotificationPopup_(widgets.Require<LeanPopup>("smsNotificationPopup")),
      loadingfill1_(widgets.Require<runtime::Image>("loadingfill1")),
      loadingfill2_(widgets.Require<runtime::Image>("loadingfill2")) {
  // With kOtpLength at 6 the names run from Box0 to Box5. The array must be filled before the
  // handler is built, because the handler takes it by value.
  for (std::size_t i = 0; i < textBoxList_.size(); ++i) textBoxList_[i] = BoxText(widgets, fmt::format("Box{}", i));
  // Both helpers dereference otpInp_, so they are built only when the binder reports no missing
  // widget; otherwise their pointers stay null.
  if (widgets.ok()) otpInputHandler_ = std::make_unique<OTPInputHandler>(*otpInp_, textBoxList_);
  if (widgets.ok() && services_.smsRetriever)
    otpManager_ = std::make_unique<OtpManager>(*services_.smsRetriever, *otpInp_);
}

void LoginScene::OnSceneLoaded() {
  if (services_.permissions && !services_.permissions->HasPermission(Permission::Notifications))
    services_.permissions->RequestPermission(Permission::Notifications);
  // The animation and the settings request do not wait for each other, so the settings may arrive
  // before or after the form becomes usable.
  SlashScreen();
  EmitGetSettings();
  // The popup returns at each load until OnClickNotificationSubmitBtn has stored the flag.
  if (!context().manager.SmsPermisssion()) smsNotificationPopup_->Open();
}

void LoginScene::SlashScreen() {
  runtime::TaskScheduler& tasks = context().runtime.tasks();
  const runtime::LifetimeToken& scene = context().scene;
  loadingfill1_->SetFillAmount(0.0F);
  loadingfill2_->SetFillAmount(0.0F);
  services_.analytics.AnalyticsEvents(AnalyticsEvents::first_screen_view);
  context().views.setLoadingView(true);
  // Captures only this and is copied into each task, so the tasks can run after this method has
  // returned. They are registered with the scene's token because they reach back into this object.
  const auto fillBoth = [this](float target) {
    FillImage(*loadingfill1_, target);
    FillImage(*loadingfill2_, target);
  };
  // The bars aim for 30% at 1 s, 73% at 2.5 s and 100% at 4 s. With fillSpeed at 1 and frame times
  // in seconds, a fill lasts one second and ends before the next begins; a much slower speed would
  // let two fills write the same bar.
  tasks.After(scene, 1s, [fillBoth] { fillBoth(0.3F); });
  tasks.After(scene, 2500ms, [fillBoth] { fillBoth(0.73F); });
  tasks.After(scene, 4s, [fillBoth] { fillBoth(1.0F); });
  tasks.After(scene, 5s, [this] {
    // Clicks get their handlers only now, so the form does not react through them while the bars
    // are filling.
    SetButtonsClick();
    // Matches the initial isloginWithMobile, so the session and the visible form agree from the
    // start.
    context().manager.UserLoginType(LoginType::MobileOtp);
    if (context().manager.isLogin()) {
      // The loading view stays up here, while the profile is being fetched; only the path without
      // a stored login takes it down at once.
      EmitGetProfile();
    } else {
      context().views.setLoadingView(false);
    }
  });
}

void LoginScene::FillImage(runtime::Image& bar, float target) {
  // Read once, so the fill moves in a straight line from where the bar stands now: from 0.3 to
  // 0.73, half the time gives 0.515.
  const float start = bar.fillAmount();
  auto elapsed = std::make_shared<double>(0.0);
  // The task has to cancel itself, but its handle exists only after EachFrame returns. The shared
  // pointer is captured first and filled in by the assignment.
  auto handle = std::make_shared<runtime::TaskHandle>();
  *handle = context().runtime.tasks().EachFrame(context().scene, [this, &bar, start, target, elapsed, handle] {
    *elapsed += context().runtime.clock().deltaTime() * fillSpeed;
    // The last frame usually overshoots 1, so the exact target is set instead of an interpolated
    // value and the task ends.
    if (*elapsed >= 1.0) {
      bar.SetFillAmount(target);
      handle->Cancel();
      return;
    }
    bar.SetFillAmount(start + static_cast<float>(std::clamp(*elapsed, 0.0, 1.0)) * (target - start));
  });
}

void LoginScene::SetButtonsClick() {
  // Clearing first keeps one handler per button if this runs again; it also drops listeners that
  // other code added to these buttons.
  for (runtime::Button* button :
       {getOtpBtn_, guestButton_, changeLoginTypeBtn_, iHaveRefferlCodeTxtBtn_, submitBtn_, backBtn_, resendBtn_,
        smsNotificationSubmitBtn_, privacyPolicyBtn_, termsOfServiceBtn_})
    button->onClick.RemoveAllListeners();
  changeLoginTypeBtn_->onClick.AddListener([this] { ClickOnLoginTypeChange(); });
  iHaveRefferlCodeTxtBtn_->onClick.AddListener([this] { ClickOnIhaveRefferlCode(); });
  // Asking for a code and asking again take the same route: the form is checked again and a new
  // pre-login is sent.
  getOtpBtn_->onClick.AddListener([this] { ClickOnResendOtpBtn(); });
  resendBtn_->onClick.AddListener([this] { ClickOnResendOtpBtn(); });
  guestButton_->onClick.AddListener([this] { ClickOnGuestLogin(); });
  submitBtn_->onClick.AddListener([this] { ClickOnSubmit(); });
  backBtn_->onClick.AddListener([this] { ClickOnBackOnverification(); });
  smsNotificationSubmitBtn_->onClick.AddListener([this] { OnClickNotificationSubmitBtn(); });
  privacyPolicyBtn_->onClick.AddListener([this] { services_.general.OnPrivacyPolicy(); });
  termsOfServiceBtn_->onClick.AddListener([this] { services_.general.OnTearmAndCondition(); });
}

void LoginScene::ClickOnLoginTypeChange() {
  // The flag flips first, since everything below derives from it. Text already typed in the hidden
  // field is kept.
  isloginWithMobile = !isloginWithMobile;
  context().manager.UserLoginType(isloginWithMobile ? LoginType::MobileOtp : LoginType::EmailOtp);
  emailInp_->node().SetActive(!isloginWithMobile);
  sighInwithEmail_->SetActive(!isloginWithMobile);
  mobileNumberInp_->node().SetActive(isloginWithMobile);
  sighInwithMobile_->SetActive(isloginWithMobile);
  // The label offers the other way in: while the mobile form is shown, it reads as the e-mail
  // login.
  loginTypeTxt_->text = std::string(isloginWithMobile ? kLoginWithEmail : kLoginWithMobile);
}

void LoginScene::ClickOnIhaveRefferlCode() {
  iHaveRefferlCode = !iHaveRefferlCode;
  // The input and its label take turns: exactly one of the two is set active after each click.
  reffrelCodeInp_->node().SetActive(iHaveRefferlCode);
  refferalCodeTxt_->node().SetActive(!iHaveRefferlCode);
  if (!iHaveRefferlCode) refferalCodeTxt_->text = std::string(kReferralLabel);
}

void LoginScene::ClickOnGuestLogin() {
  // Must precede EmitLogin, which reads the type through SignIn(). A guest the server does not
  // know gets a 404 there and is registered.
  context().manager.UserLoginType(LoginType::Guest);
  EmitLogin();
}

void LoginScene::ClickOnSubmit() {
  const std::optional<std::string> code = SubmittedOtp(otpInp_->text());
  if (!code) {
    context().views.showToast(LoginTexts::kInvalidOtp, EntryTimings::kMessageToast);
    return;
  }
  // Stored before the branch because both requests take the code from the manager.
  context().manager.VarificaionCode = *code;
  // Set by whichever pre-request succeeded. For an unknown number, pre-login answers 404,
  // pre-register succeeds and leaves this false, so the code goes to EmitSignup.
  if (isFromLogin) {
    EmitLogin();
  } else {
    EmitSignup();
  }
}

// Leaves the typed code in place; SetOtpInVericatoinPopup empties it before the next opening.
void LoginScene::ClickOnBackOnverification() { verificationPopup_->Close(); }

void LoginScene::OnClickNotificationSubmitBtn() {
  context().manager.SmsPermisssion(true);
  smsNotificationPopup_->Close();
}

void LoginScene::Post(std::string_view path, Json request, ApiCallOptions options) {
  // The reply callbacks capture this, so each request is tied to the scene's lifetime. This and
  // the next option overwrite whatever the caller passed.
  options.owner = context().scene;
  options.hideLoadingOn422 = true;
  context().api.CallApi(std::string(path), std::move(request), std::move(options));
}

DeviceFields LoginScene::Device() const {
  const GameManager& manager = context().manager;
  return DeviceFields{manager.DeviceId(), manager.NotificationToken(), manager.AppVersion()};
}

SignInFields LoginScene::SignIn() const {
  const GameManager& manager = context().manager;
  // A snapshot of the manager at the moment of the call; later changes do not reach a request
  // already built.
  return SignInFields{manager.UserLoginType(), manager.MobileNumber(), manager.UserEmail(), manager.VarificaionCode};
}

NewAccountFields LoginScene::NewAccount(long long profileImage) {
  GameManager& manager = context().manager;
  // A generated name is stored before the fields are assembled, so the request and the session
  // carry the same one. When none is generated, the manager's current name is used.
  if (const auto name = GeneratedUserName(manager.UserLoginType(), services_.draw)) manager.UserName(*name);
  return NewAccountFields{manager.UserName(), static_cast<int>(manager.profileImgType()), profileImage,
                          manager.ReffrealCode};
}

void LoginScene::EmitGetSettings() {
  Post(APIName::GetSettings, Json::object(),
       {.onSuccess =
            [this](const ReplyEnvelope& reply) {
              // The settings go into the session data before the update popup is requested.
              ApplySettings(reply.Content, context().data);
              context().views.SetUpdatePopup();
            },
        .onStatus = [this](const ReplyEnvelope& reply) { return OnRefusedToken(reply, false); }});
}

void LoginScene::EmitGetProfile() {
  const GameManager& manager = context().manager;
  Post(APIName::GetProfileURL, ProfileRequest(manager.AccessToken(), manager.DeviceId()),
       {.onSuccess =
            [this](const ReplyEnvelope& reply) {
              // Unlike OnSignedIn, this path keeps the stored access token and reports no
              // otp_verified event, since no code was entered.
              context().manager.isLogin(true);
              KeepUser(reply);
              AferLoginStartSocket();
            },
        .onStatus = [this](const ReplyEnvelope& reply) { return OnRefusedToken(reply, true); }});
}

void LoginScene::EmitPreLogin() {
  GameManager& manager = context().manager;
  const LoginType shown = isloginWithMobile ? LoginType::MobileOtp : LoginType::EmailOtp;
  // Checked before anything is written, so a rejected form leaves the session's contact, referral
  // code and login type as they were.
  if (const auto problem = CheckFiledValidationEmailNumber(shown, mobileNumberInp_->text(), emailInp_->text())) {
    context().views.showToast(*problem, EntryTimings::kMessageToast);
    return;
  }
  manager.MobileNumber(mobileNumberInp_->text());
  manager.UserEmail(emailInp_->text());
  manager.ReffrealCode = reffrelCodeInp_->text();
  // Set again from the visible form because an earlier guest attempt may have left the type at
  // Guest.
  manager.UserLoginType(shown);
  services_.analytics.AnalyticsEvents(AnalyticsEvents::login);
  Post(APIName::LoginPreURL, PreLoginRequest(SignIn(), Device()),
       {.onSuccess =
            [this](const ReplyEnvelope&) {
              // Drops the code of an earlier attempt; ClickOnSubmit stores the new one.
              context().manager.VarificaionCode.clear();
              services_.analytics.AnalyticsEvents(AnalyticsEvents::otp_sent);
              SetOtpInVericatoinPopup(true);
            },
        .onStatus =
            [this](const ReplyEnvelope& reply) {
              // No account yet: the same form data goes on to pre-register, and true marks the
              // status as dealt with. Statuses that no branch takes return false.
              if (reply.StatusCode == kNotFound) {
                EmitPreRegister();
                return true;
              }
              return OnLoggedInElsewhere(reply);
            }});
}

void LoginScene::EmitPreRegister() {
  const NewAccountFields account = NewAccount(context().manager.profileImgIndex());
  Post(APIName::SignUpPreURL, PreRegisterRequest(SignIn(), account, Device()),
       {.onSuccess =
            [this](const ReplyEnvelope&) {
              context().manager.VarificaionCode.clear();
              SetOtpInVericatoinPopup(false);
            },
        .onStatus = [this](const ReplyEnvelope& reply) { return OnLoggedInElsewhere(reply); }});
}

void LoginScene::EmitLogin() {
  Post(APIName::LoginURL, LoginRequest(SignIn(), Device()),
       {.onSuccess = [this](const ReplyEnvelope& reply) { OnSignedIn(reply); },
        .onStatus =
            [this](const ReplyEnvelope& reply) {
              // The code or guest data already in the manager is reused for the signup, so the
              // player does not enter it again.
              if (reply.StatusCode == kNotFound) {
                context().views.setLoadingView(false);
                EmitSignup();
                return true;
              }
              return OnLoggedInElsewhere(reply);
            }});
}

void LoginScene::EmitSignup() {
  // Needed when coming from EmitLogin's 404, which has just taken the loading view down.
  context().views.setLoadingView(true);
  const NewAccountFields account = NewAccount(services_.draw(0, kProfileImages));
  Post(APIName::SignUpURL, RegisterRequest(SignIn(), account, Device()),
       {.onSuccess =
            [this](const ReplyEnvelope& reply) {
              // The user and token are stored and the socket is started before the home scene
              // loads, because the load ends this screen's use.
              OnSignedIn(reply);
              // The home scene replaces this screen: nothing of it is touched after.
              context().navigation.LoadHomeScene();
            },
        .onStatus =
            [this](const ReplyEnvelope& reply) {
              // A 401 here shows the server's own message and stays on the form, with neither a
              // logout nor a reset of the user.
              if (reply.StatusCode != ReplyEnvelope::kUnauthenticated) return false;
              context().views.showToast(reply.Message, EntryTimings::kMessageToast);
              context().views.setLoadingView(false);
              return true;
            }});
}

void LoginScene::SetOtpInVericatoinPopup(bool fromLogin) {
  submitBtn_->SetInteractable(false);
  // The change also reaches OTPInputHandler, which blanks the six boxes, so a resend never shows
  // the old code.
  otpInp_->SetText("");
  otpMessageOnScreenTxt_->text =
      isloginWithMobile ? verificationCodeMsg + mobileNumberInp_->text() : vericationCodeMsgEmail + emailInp_->text();
  verificationPopup_->Open();
  // Remembers which request the popup belongs to until the code is submitted.
  isFromLogin = fromLogin;
  submitBtn_->SetInteractable(true);
  // The code of an SMS fills the boxes by itself where the platform can read it.
  if (otpManager_) otpManager_->StartOtpListener();
}

void LoginScene::KeepUser(const ReplyEnvelope& reply) {
  GameData& data = context().data;
  // The record type expects its fields under a "Content" key, so the reply's content is wrapped
  // again before decoding. The previous record is replaced as a whole, then spread to the manager.
  data.userData = DecodeRecord<UserLoginData>(Json{{"Content", reply.Content}});
  SetUserData(data.userData.Content, context().manager, data);
}

void LoginScene::OnSignedIn(const ReplyEnvelope& reply) {
  context().manager.isLogin(true);
  KeepUser(reply);
  const auto token = reply.Content.is_object() ? reply.Content.find("AccessToken") : reply.Content.end();
  // A missing token, or one that is not a string, leaves the stored token unchanged and the
  // sign-in carries on.
  if (reply.Content.is_object() && token != reply.Content.end() && token->is_string())
    SetAcessToken(context().manager, token->get<std::string>());
  services_.analytics.AnalyticsEvents(AnalyticsEvents::otp_verified);
  AferLoginStartSocket();
}

void LoginScene::AferLoginStartSocket() {
  // An existing connection is kept rather than started a second time.
  if (!context().socket.socketIo().IsConnected()) context().socket.StartSocket();
  // Reads the record KeepUser has just stored, so that call must come first. A blocked player
  // still gets a socket, with the notice on top.
  if (context().data.userData.Content.IsGameBlocked == 1) {
    GeneralFunction& general = services_.general;
    // Captures the general functions instead of this, because the button may be pressed after the
    // signup path has replaced the screen.
    context().views.SetNoticeMessage(kBlockedNotice, kContactUs, [&general] { general.OpenContactUsPopup(); });
  }
}

bool LoginScene::OnLoggedInElsewhere(const ReplyEnvelope& reply) {
  if (reply.StatusCode != ReplyEnvelope::kUnauthenticated) return false;
  context().views.showToast(kLoggedInElsewhere, EntryTimings::kMessageToast);
  context().views.setLoadingView(false);
  services_.general.Logout();
  return true;
}

bool LoginScene::OnRefusedToken(const ReplyEnvelope& reply, bool emptyWithoutMessage) {
  if (reply.StatusCode != ReplyEnvelope::kUnauthenticated) return false;
  // With the flag set, a reply without a message gives an empty toast; with it clear,
  // reply.Message is used as it is.
  context().views.showToast(emptyWithoutMessage && !reply.hasMessage ? std::string() : reply.Message,
                            EntryTimings::kMessageToast);
  context().views.setLoadingView(false);
  // Comes before the reload because the new screen checks isLogin() again.
  services_.general.ResetUserData();
  // The screen starts over; nothing of this controller is touched after the load.
  context().navigation.LoadSceneByName(EnumName(Scene::LoginScene));
  return true;
}

}  // namespace tarvolo
