/*
 * Plays the login screen from loading to the home scene, with HTTP, socket, SMS and analytics
 * replaced by fakes. A test shows the scene, answers the settings call, lets five seconds of
 * progress pass, and then types, clicks and answers calls in the order they were sent. The
 * server's status steers the path: 200 goes on, 404 leads to registration, and 401 ends the login.
 * Session state lives in manager() and survives a reload of the scene, which is how the tests with
 * a stored login are set up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/entry/LoginScene.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/Image.h"
#include "client/core/runtime/widgets/InputField.h"
#include "client/core/runtime/widgets/Text.h"
#include "tests/client/core/entry/EntryTestLayouts.h"
#include "tests/client/core/ui/common/GeneralFunctionFixture.h"

namespace tarvolo {
namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

// The defaults equal the installed version, since 1.0 and 1.0.0 compare as the same, so no update
// popup gets in the way unless a test asks for one.
Json Settings(std::string_view minimum = "1.0", std::string_view latest = "1.0") {
  return Json{
      {"LatestAppVersionInfo",
       {{"Android",
         {{"LatestVersion", latest},
          {"MinimumVersion", minimum},
          {"UpdateNeedMessage", "Update now"},
          {"UpdateAvailableMessage", "New version"},
          {"UpdateUrl", "https://store.example/app"}}}}},
      {"Freemium",
       {{"MaxGamerLevel", 50}, {"ReferAndEarnBonuses", Json::array({{{"Name", "Join"}, {"VCoins", 500}}})}}},
      {"AppBannedStates", Json::array({"Assam", "Odisha"})},
  };
}

// An account as the server returns it. It carries its own AccessToken, which matters for the
// profile call: there the stored token has to win over this one. A blocked value of 1 brings up
// the blocked notice.
Json User(int userId, std::string_view name, int blocked = 0) {
  return Json{{"UserId", userId}, {"Name", name},           {"Mobile", "9876543210"},   {"LoginType", 1},
              {"VCoins", 5000},   {"ReferralCode", "OWN1"}, {"IsGameBlocked", blocked}, {"AccessToken", "token-1"}};
}

class LoginSceneTest : public testing::GeneralFunctionFixture {
 protected:
  LoginSceneTest() : GeneralFunctionFixture({"HomeScene"}) {
    // The layout has to be registered before ShowLogin loads the scene by this name.
    layouts.Set("LoginScene", testing::LoginSceneTestLayout());
    manager().SmsPermisssion(true);
  }

  void ShowLogin() { ASSERT_THAT(scenes.LoadScene("LoginScene"), IsEmpty()); }
  // The login screen with its settings answered and its progress over: the form waits.
  void ReachTheForm() {
    ShowLogin();
    Answer("settings", 200, "ok", Settings());
    // The progress takes 2 s, then 1.5 s, then another 1.5 s. Buttons do nothing before it ends.
    runtime.Advance(5s);
  }

  // Answers the oldest open call, which must be to `path`, and hands back its request.
  Json Answer(std::string_view path, int status, std::string_view message = "", const Json& content = nullptr) {
    for (const auto& call : http.calls) {
      if (call.answered) continue;
      // The leading slash and the match at the end keep "auth/login" apart from "auth/login/pre".
      // A wrong path is reported, but the call is still answered so that the test can run on.
      EXPECT_TRUE(call.request.url.ends_with("/" + std::string(path))) << call.request.url << " is not " << path;
      // The request is read before the answer is given, because the answer may make the screen
      // send its next call and change the list that this loop walks.
      const Json request = RequestOf(call.request);
      http.AnswerBody(ReplyBody(status, message, content));
      return request;
    }
    ADD_FAILURE() << "no open call to " << path;
    return nullptr;
  }
  std::vector<std::string> OpenCalls() const {
    std::vector<std::string> open;
    for (const auto& call : http.calls) {
      // Cuts the URL just after "7450/", whose five characters are skipped, and leaves the path in
      // the form that Answer takes.
      if (!call.answered) open.push_back(call.request.url.substr(call.request.url.find("7450/") + 5));
    }
    return open;
  }

  void Click(std::string_view button) { SceneWidget<runtime::Button>(button).Click(); }
  void Type(std::string_view input, std::string_view text) {
    SceneWidget<runtime::InputField>(input).SetText(std::string(text));
  }
  bool PopupOpen(std::string_view popup) {
    // A popup counts as open while it is still playing too, so a test need not advance the clock
    // after the click that opens it.
    return SceneWidget<LeanPopup>(popup).isOpen || SceneWidget<LeanPopup>(popup).isPlaying();
  }
  // Looked up afresh at each call, since a refused login replaces the screen with a new one.
  LoginScene* screen() { return core->screens().Current<LoginScene>(); }
};

TEST_F(LoginSceneTest, TheProgressRunsBehindTheLoadingViewAndOnlyThenWiresTheForm) {
  ShowLogin();
  EXPECT_THAT(OpenCalls(), ElementsAre("settings"));
  EXPECT_TRUE(LoadingOn());
  // The click is lost, not queued: the single call counted next is the settings request.
  Click("guestButton");
  EXPECT_EQ(http.calls.size(), 1U) << "no button acts during the progress";
  // The settings call stays unanswered throughout this test. The progress still reaches its end
  // and hands over to the form, so a slow server does not hold the screen up.
  runtime.Advance(2s);
  EXPECT_FLOAT_EQ(SceneWidget<runtime::Image>("loadingfill1").fillAmount(), 0.3F);
  runtime.Advance(1500ms);
  EXPECT_FLOAT_EQ(SceneWidget<runtime::Image>("loadingfill2").fillAmount(), 0.73F);
  runtime.Advance(1500ms);
  EXPECT_FALSE(LoadingOn()) << "no stored login: the form waits";
  EXPECT_EQ(manager().UserLoginType(), LoginType::MobileOtp);
  EXPECT_FLOAT_EQ(SceneWidget<runtime::Image>("loadingfill1").fillAmount(), 1.0F);
}

TEST_F(LoginSceneTest, TheFormsChecksStopThePreLoginWithTheirTexts) {
  struct Case {
    bool email;
    std::string input;
    std::string toast;
  };
  ReachTheForm();
  for (const Case& c :
       {Case{false, "", "Please enter mobile number."}, Case{false, "987654321", "Please enter valid mobile number."},
        Case{true, "", "Please enter email number."}, Case{true, "not-an-address", "Please enter valid email."}}) {
    SCOPED_TRACE(c.input);
    // Switches just when the form is in the other mode. The first two cases find it in mobile mode
    // already, the third clicks once, and the fourth finds email mode in place.
    if (c.email != !screen()->isloginWithMobile) Click("changeLoginTypeBtn");
    Type(c.email ? "emailInp" : "mobileNumberInp", c.input);
    // Clears what earlier rounds logged, so that the toast compared below comes from this click.
    log.lines.clear();
    Click("getOtpBtn");
    EXPECT_THAT(Toasts(), ElementsAre(c.toast));
    EXPECT_THAT(OpenCalls(), IsEmpty());
  }
  EXPECT_EQ(SceneWidget<runtime::Text>("loginTypeTxt").text, "Login with Mobile Otp")
      << "the label names the other way";
  EXPECT_EQ(manager().UserLoginType(), LoginType::EmailOtp);
}

TEST_F(LoginSceneTest, AnUnknownMobileNumberIsRegisteredThroughTheCodePopupAndGoesHome) {
  ReachTheForm();
  Type("mobileNumberInp", "9876543210");
  // Opens the referral code entry. The code typed next must appear in both the pre-registration
  // and the registration.
  Click("iHaveRefferlCodeTxtBtn");
  Type("reffrelCodeInp", "FRIEND7");
  Click("getOtpBtn");
  // A 404 is no error for the player here. It makes the screen send the pre-registration by
  // itself, without another click.
  const Json preLogin = Answer("auth/login/pre", 404, "No such account");
  EXPECT_EQ(preLogin, (Json{{"LoginType", 1},
                            {"DeviceType", 0},
                            {"DeviceId", manager().DeviceId()},
                            {"NotificationId", "_NotificationID_"},
                            {"AppVersion", "1.0.0"},
                            {"Mobile", "9876543210"}}));
  const Json preRegister = Answer("auth/register/pre", 200, "Code sent");
  EXPECT_THAT(preRegister.at("Name").get<std::string>(), MatchesRegex("PlayerM[0-9]{6}"));
  EXPECT_EQ(preRegister.at("ReferralCode"), "FRIEND7");
  EXPECT_EQ(preRegister.at("Mobile"), "9876543210");
  // Remembers that the code belongs to a registration, so submitting it calls auth/register and
  // not auth/login.
  EXPECT_FALSE(screen()->isFromLogin);
  EXPECT_TRUE(PopupOpen("verificationPopup"));
  EXPECT_EQ(SceneWidget<runtime::Text>("otpMessageOnScreenTxt").text,
            "Please enter one time verification code sent on +91 9876543210");

  // Five characters are one too few: the toast appears, no call goes out, and the popup can still
  // be used for the longer code below.
  Type("otpInp", "12345");
  log.lines.clear();
  Click("submitBtn");
  EXPECT_THAT(Toasts(), ElementsAre("Please fill valid OTP."));
  EXPECT_THAT(OpenCalls(), IsEmpty());

  Type("otpInp", "1234567");
  EXPECT_EQ(SceneWidget<runtime::InputField>("otpInp").text(), "123456") << "the code is capped at six";
  Click("submitBtn");
  EXPECT_TRUE(LoadingOn());
  const Json registered = Answer("auth/register", 200, "Welcome", User(42, "PlayerM123456"));
  EXPECT_EQ(registered.at("VerificationCode"), "123456");
  EXPECT_EQ(registered.at("ReferralCode"), "FRIEND7");
  // The picture number is not fixed, so just its upper limit is checked.
  EXPECT_LT(registered.at("ProfileImage").get<int>(), 55);
  // The session is filled from the registration's reply: login flag, token, user id and the
  // player's own referral code, which is not the friend's code that was typed in.
  EXPECT_TRUE(manager().isLogin());
  EXPECT_EQ(manager().AccessToken(), "token-1");
  EXPECT_EQ(manager().UserId(), 42);
  EXPECT_EQ(manager().ReffrealCode, "OWN1");
  EXPECT_THAT(socket.openedUrls, ::testing::SizeIs(1)) << "the socket session starts";
  EXPECT_EQ(scenes.ActiveSceneName(), "HomeScene");
}

TEST_F(LoginSceneTest, AGuestOnANewDeviceIsRegisteredByTheDevice) {
  ReachTheForm();
  Click("guestButton");
  // A guest has no code to confirm, so there is no "pre" step. The login is tried directly, and
  // its 404 leads straight to auth/register.
  const Json login = Answer("auth/login", 404, "No such account");
  EXPECT_EQ(login, (Json{{"LoginType", 0},
                         {"DeviceType", 0},
                         {"DeviceId", manager().DeviceId()},
                         {"NotificationId", "_NotificationID_"},
                         {"AppVersion", "1.0.0"},
                         {"GuestId", manager().DeviceId()}}));
  const Json registered = Answer("auth/register", 200, "Welcome", User(7, "Guest123456"));
  EXPECT_THAT(registered.at("Name").get<std::string>(), MatchesRegex("Guest[0-9]{6}"));
  // The device id doubles as the guest's identity, which lets the same device find its account
  // again.
  EXPECT_EQ(registered.at("GuestId"), manager().DeviceId());
  EXPECT_FALSE(registered.contains("ReferralCode")) << "no referral code entered";
  EXPECT_FALSE(registered.contains("VerificationCode"));
  EXPECT_EQ(scenes.ActiveSceneName(), "HomeScene");
}

TEST_F(LoginSceneTest, AKnownNumberSignsInWithTheCodeOfAnSmsAndTheWayInIsReported) {
  EXPECT_EQ(platform.smsRetriever.signatureRequests, 1) << "the app hash is asked for once at start";
  // The token has to be there before the pre-login is sent. Without it the request carries
  // "_NotificationID_", as the registration tests show.
  platform.push.AnswerChecks(PushDependencyStatus::Available);
  platform.push.IssueToken("push-token-1");
  EXPECT_TRUE(platform.firebase.collectionEnabled);
  // Reads the event names from one sink and compares just the number of events with the other.
  const auto reported = [this] {
    std::vector<std::string> names;
    for (const auto& event : platform.mixpanel.events) names.push_back(event.name);
    EXPECT_EQ(platform.firebase.events.size(), names.size()) << "both sinks hear every event";
    return names;
  };
  // Goes through the steps of ReachTheForm one by one, so that the first event can be seen before
  // the settings are answered.
  ShowLogin();
  EXPECT_THAT(reported(), ElementsAre("first_screen_view"));
  Answer("settings", 200, "ok", Settings());
  runtime.Advance(5s);

  Type("mobileNumberInp", "9876543210");
  Click("getOtpBtn");
  EXPECT_EQ(Answer("auth/login/pre", 200, "Code sent").at("NotificationId"), "push-token-1");
  EXPECT_THAT(reported(), ElementsAre("first_screen_view", "login", "otp_sent"));
  EXPECT_EQ(platform.smsRetriever.retrieverStarts, 1) << "the code popup listens for the SMS";
  // The code from the SMS goes into the input by itself, but it is not submitted until the button
  // is clicked.
  platform.smsRetriever.DeliverCode("654321");
  EXPECT_EQ(SceneWidget<runtime::InputField>("otpInp").text(), "654321");
  Click("submitBtn");
  // The pre-login was answered with 200, so the same button now sends auth/login with the code
  // instead of a registration.
  EXPECT_EQ(Answer("auth/login", 200, "Welcome", User(42, "Asha")).at("VerificationCode"), "654321");
  EXPECT_THAT(reported(), ElementsAre("first_screen_view", "login", "otp_sent", "otp_verified"));
}

TEST_F(LoginSceneTest, AStoredLoginSignsInByItselfAndABlockedAccountGetsItsNotice) {
  // Both values must be stored before the screen is shown. They make it ask for the profile once
  // the progress is over.
  manager().isLogin(true);
  manager().AccessToken("stored-token");
  ReachTheForm();
  // The loading view stays on after the progress, because the sign-in with the stored token is
  // still waiting for its answer.
  EXPECT_TRUE(LoadingOn());
  const Json profile = Answer("users/profile", 200, "ok", User(42, "Asha", 1));
  EXPECT_EQ(profile, (Json{{"AccessToken", "stored-token"}, {"DeviceId", manager().DeviceId()}}));
  // The reply contains "token-1", yet the token that was used to ask is kept.
  EXPECT_EQ(manager().AccessToken(), "stored-token") << "the profile keeps the stored token";
  EXPECT_EQ(manager().UserName(), "Asha");
  // The block does not stop the session from starting: the socket is opened and the notice is
  // shown as well.
  EXPECT_THAT(socket.openedUrls, ::testing::SizeIs(1));
  EXPECT_TRUE(View("noticePopupGo").ActiveSelf());
  EXPECT_EQ(Widget<runtime::Text>("NoticeText").text,
            "You have been blocked from the game. Please contact support for more details.");
  EXPECT_EQ(Widget<runtime::Text>("QuitBtnText").text, "Contact us");
}

TEST_F(LoginSceneTest, AStoredTokenTheServerRefusesStartsTheScreenOverWithTheForm) {
  manager().isLogin(true);
  manager().AccessToken("stale-token");
  ReachTheForm();
  // Kept to compare addresses after the reload, not to be used as a screen again.
  LoginScene* before = screen();
  Answer("users/profile", 401, "Session expired");
  EXPECT_THAT(Toasts(), Contains("Session expired"));
  EXPECT_FALSE(manager().isLogin());
  EXPECT_EQ(manager().AccessToken(), "");
  EXPECT_EQ(scenes.ActiveSceneName(), "LoginScene");
  EXPECT_NE(screen(), before) << "a new login screen";
  // The new screen runs its whole start again, with a settings call and five seconds of progress
  // of its own.
  Answer("settings", 200, "ok", Settings());
  runtime.Advance(5s);
  EXPECT_THAT(OpenCalls(), IsEmpty()) << "no profile call without a stored login";
  EXPECT_FALSE(LoadingOn());
}

TEST_F(LoginSceneTest, ARefusedProfileWithoutAMessageShowsAnEmptyToastAndRefusedSettingsTheStandIn) {
  manager().isLogin(true);
  manager().AccessToken("stale-token");
  ReachTheForm();
  log.lines.clear();
  // Built by hand because ReplyBody takes a message, while this reply must have none. It answers
  // the profile call, the oldest one open.
  http.AnswerBody(WrapRestPayload(Json{{"StatusCode", 401}}, &encryptor.Cipher()).dump());
  EXPECT_THAT(Toasts(), ElementsAre(""));
  EXPECT_EQ(scenes.ActiveSceneName(), "LoginScene");
  log.lines.clear();
  // The 401 above reloaded the login scene, so the open call is now the new screen's settings
  // request. The same body gives a different toast there.
  http.AnswerBody(WrapRestPayload(Json{{"StatusCode", 401}}, &encryptor.Cipher()).dump());
  EXPECT_THAT(Toasts(), ElementsAre("Message Not Found")) << "the settings show the reply's message as read";
}

TEST_F(LoginSceneTest, TheUpdatePopupComparesVersionsPartByPart) {
  struct Case {
    std::string installed, minimum, latest;
    bool shown, closable;
  };
  // Below the minimum the popup cannot be closed; between minimum and latest it can. 1.10 against
  // 1.9 would wrongly ask for an update if versions were compared as text.
  for (const Case& c : {Case{"1.0.5", "1.1", "1.2", true, false}, Case{"1.1.5", "1.1", "1.2", true, true},
                        Case{"1.10", "1.9", "1.9", false, false}, Case{"1.2", "1.1", "1.2", false, false}}) {
    SCOPED_TRACE(c.installed + " against " + c.minimum + "/" + c.latest);
    device.appVersion = c.installed;
    // Hidden by hand, so that a popup left by the round before cannot pass for this round's
    // result.
    View("updatePopup").SetActive(false);
    ShowLogin();
    Answer("settings", 200, "ok", Settings(c.minimum, c.latest));
    // The clock has not moved since the scene was loaded: the popup is decided when the settings
    // arrive, not at the end of the progress.
    EXPECT_EQ(View("updatePopup").ActiveSelf(), c.shown);
    if (c.shown) {
      EXPECT_EQ(View("updateCloseBtn").ActiveSelf(), c.closable);
    }
  }
  EXPECT_THAT(data().AppBannedStates, ElementsAre("Assam", "Odisha"));
  EXPECT_EQ(data().maxLevel, 50);
  ASSERT_EQ(data().referAndEarnBonusDataList.ReferAndEarnBonuses.size(), 1U);
}

TEST_F(LoginSceneTest, ASettingsReplyWithMembersMissingOrUnreadableLeavesTheFormToWork) {
  struct Case {
    const char* what;
    std::string body;
    bool readsSettings;  // the reply's own members are kept
  };
  // Members are present but of the wrong kind, such as text for an object or a number for a list.
  // They must be skipped without stopping the screen.
  const Json wrongKinds{{"LatestAppVersionInfo", "1.0"},
                        {"Freemium", {{"MaxGamerLevel", "fifty"}, {"ReferAndEarnBonuses", 500}}},
                        {"DailyRewards", {{"Day", 1}}},
                        {"AppBannedStates", "Assam"}};
  // The one case whose settings are read stands last, so the rounds before it are checked against
  // data that no reply has filled.
  const Case cases[] = {
      {"no content", ReplyBody(200, "ok"), false},
      {"an empty content", ReplyBody(200, "ok", Json::object()), false},
      {"members of the wrong kind", ReplyBody(200, "ok", wrongKinds), false},
      {"a body that is no JSON", "<html>502 Bad Gateway</html>", false},
      {"an envelope that is no cipher text", R"({"Data":"not a cipher"})", false},
      {"version texts without digits", ReplyBody(200, "ok", Settings("latest", "soon")), true},
  };
  // Taken before the first reply, as the value that an unreadable reply must leave unchanged.
  const int unsetLevel = data().maxLevel;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The round before ends with its guest login still open. Without this the body below could
    // answer that call instead of the settings request.
    http.calls.clear();
    ShowLogin();
    // The body is handed over raw, since some of these are not valid replies that Answer could
    // build.
    ASSERT_TRUE(http.AnswerBody(c.body));
    runtime.Advance(5s);
    EXPECT_FALSE(LoadingOn()) << "the form waits";
    EXPECT_FALSE(View("updatePopup").ActiveSelf());
    if (c.readsSettings) {
      EXPECT_THAT(data().AppBannedStates, ElementsAre("Assam", "Odisha"));
    } else {
      EXPECT_THAT(data().AppBannedStates, IsEmpty());
      EXPECT_EQ(data().maxLevel, unsetLevel);
    }
    Click("guestButton");
    EXPECT_THAT(OpenCalls(), ElementsAre("auth/login")) << "the guest sign-in goes out";
  }
}

TEST_F(LoginSceneTest, APreLoginTheServerRefusesLogsThePlayerOut) {
  ReachTheForm();
  Type("mobileNumberInp", "9876543210");
  Click("getOtpBtn");
  // Unlike a 404, this does not lead to a registration. The toast is the screen's own text and not
  // the server's message.
  Answer("auth/login/pre", 401, "Unauthorised");
  EXPECT_THAT(Toasts(), ElementsAre("Already logged in on another device"));
  // The logout call has gone out by the time this second has passed.
  runtime.Advance(1s);
  EXPECT_THAT(OpenCalls(), ElementsAre("auth/logout"));
}

}  // namespace
}  // namespace tarvolo
