#pragma once
// The login screen: a progress animation while the server's settings arrive and the installed version is checked;
// then the stored login signs in by itself, or the player signs in with a one-time code sent to a mobile number or
// an e-mail address, or as a guest. An unknown account is registered on the way (pre-register, register). After
// any login the socket session starts, whose "LOGIN" reply moves the app on.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "client/core/entry/AnalyticsRun.h"
#include "client/core/entry/LoginRequests.h"
#include "client/core/entry/OTPInputHandler.h"
#include "client/core/entry/OtpManager.h"
#include "client/core/entry/SignUpNames.h"
#include "client/core/net/ReplyEnvelope.h"
#include "client/core/platform/PermissionsPort.h"
#include "client/core/platform/SmsRetrieverPort.h"
#include "client/core/runtime/TaskScheduler.h"
#include "client/core/runtime/WidgetBinder.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/Image.h"
#include "client/core/runtime/widgets/InputField.h"
#include "client/core/runtime/widgets/Text.h"
#include "client/core/session/Screen.h"
#include "client/core/ui/common/GeneralFunction.h"
#include "client/core/ui/common/LeanPopup.h"

namespace tarvolo {

// What the login screen uses beyond its context: the common services' account part (logout, the stored user's
// reset, contact us, the policy pages), the device's permissions, the draw of new names and pictures, the
// analytics of the way in, and the SMS bridge that fills in a code (null where there is none).
struct LoginSceneServices {
  GeneralFunction& general;
  PermissionsPort* permissions;
  RandomRange draw;
  AnalyticsRun& analytics;
  SmsRetrieverPort* smsRetriever = nullptr;
};

class LoginScene final : public Screen {
 public:
  static constexpr std::string_view kLoggedInElsewhere = "Already logged in on another device";
  static constexpr std::string_view kBlockedNotice =
      "You have been blocked from the game. Please contact support for more details.";
  static constexpr std::string_view kContactUs = "Contact us";
  static constexpr std::string_view kLoginWithMobile = "Login with Mobile Otp";
  static constexpr std::string_view kLoginWithEmail = "Login with Email Otp";
  static constexpr std::string_view kReferralLabel = "I have referral code.";
  static constexpr int kProfileImages = 55;

  LoginScene(const ScreenContext& context, runtime::WidgetBinder& widgets, LoginSceneServices services);

  void OnSceneLoaded() override;

  void ClickOnLoginTypeChange();
  void ClickOnIhaveRefferlCode();
  void ClickOnResendOtpBtn() { EmitPreLogin(); }
  void ClickOnGuestLogin();
  void ClickOnSubmit();
  void ClickOnBackOnverification();
  void OnClickNotificationSubmitBtn();

  bool isloginWithMobile = true;
  bool iHaveRefferlCode = false;
  bool isFromLogin = false;
  std::string verificationCodeMsg = "Please enter one time verification code sent on +91 ";
  std::string vericationCodeMsgEmail = "Please enter one time verification code sent on ";
  float fillSpeed = 1.0F;

 private:
  void SlashScreen();
  void FillImage(runtime::Image& bar, float target);
  void SetButtonsClick();

  void EmitGetSettings();
  void EmitGetProfile();
  void EmitPreLogin();
  void EmitPreRegister();
  void EmitLogin();
  void EmitSignup();
  void SetOtpInVericatoinPopup(bool fromLogin);
  // A 200 login or register: the session keeps the user and the token, then the socket starts.
  void OnSignedIn(const ReplyEnvelope& reply);
  void AferLoginStartSocket();
  // A 401 from a sign-in call: the server's view is another device holds the session.
  bool OnLoggedInElsewhere(const ReplyEnvelope& reply);
  // A 401 from the settings or the profile: the stored user goes and the screen starts over. The toast is the
  // reply's message; the profile's shows nothing for a reply without one.
  bool OnRefusedToken(const ReplyEnvelope& reply, bool emptyWithoutMessage);

  void Post(std::string_view path, Json request, ApiCallOptions options);
  SignInFields SignIn() const;
  NewAccountFields NewAccount(long long profileImage);
  DeviceFields Device() const;
  // Decodes the user record of a reply into the session.
  void KeepUser(const ReplyEnvelope& reply);

  LoginSceneServices services_;

  runtime::InputField* mobileNumberInp_;
  runtime::InputField* emailInp_;
  runtime::InputField* reffrelCodeInp_;
  runtime::InputField* otpInp_;
  runtime::Text* loginTypeTxt_;
  runtime::Text* refferalCodeTxt_;
  runtime::Text* otpMessageOnScreenTxt_;
  runtime::Node* sighInwithMobile_;
  runtime::Node* sighInwithEmail_;
  runtime::Button* getOtpBtn_;
  runtime::Button* guestButton_;
  runtime::Button* changeLoginTypeBtn_;
  runtime::Button* iHaveRefferlCodeTxtBtn_;
  runtime::Button* submitBtn_;
  runtime::Button* backBtn_;
  runtime::Button* resendBtn_;
  runtime::Button* smsNotificationSubmitBtn_;
  runtime::Button* privacyPolicyBtn_;
  runtime::Button* termsOfServiceBtn_;
  LeanPopup* verificationPopup_;
  LeanPopup* smsNotificationPopup_;
  runtime::Image* loadingfill1_;
  runtime::Image* loadingfill2_;
  std::array<runtime::Text*, kOtpLength> textBoxList_{};
  std::unique_ptr<OTPInputHandler> otpInputHandler_;
  std::unique_ptr<OtpManager> otpManager_;
};

}  // namespace tarvolo
