// Signing up and in over loopback with the real screens: a mobile number and an e-mail address each register with
// the code the server wrote to its outbox, land home through the session login and submit the declaration; the
// next start signs in by itself; a name edit reaches the server; and the analytics files hold the way in.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "client/app/adapters/LocalAnalyticsSinks.h"
#include "client/core/entry/LoginScene.h"
#include "client/core/home/HomeSceneManager.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/InputField.h"
#include "client/core/runtime/widgets/Toggle.h"
#include "client/core/ui/common/LeanPopup.h"
#include "tests/e2e/client/LoopbackSession.h"

namespace tarvolo::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;

// How much the login screen's fixed progress is hurried; the socket session runs in real time.
constexpr double kHurried = 8.0;

class EntrySignUpTest : public LoopbackSession {
 protected:
  EntrySignUpTest() { withScreens = true; }

  const std::string& Scene() const { return core->scenes().ActiveSceneName(); }

  template <class T>
  T* SceneWidget(std::string_view name) const {
    runtime::Node* node = core->runtime().stage().SceneRoot().FindDescendant(name);
    return node ? node->GetComponent<T>() : nullptr;
  }
  void Click(std::string_view button) {
    auto* widget = SceneWidget<runtime::Button>(button);
    ASSERT_NE(widget, nullptr) << button;
    widget->Click();
  }
  void Type(std::string_view input, std::string_view text) {
    auto* widget = SceneWidget<runtime::InputField>(input);
    ASSERT_NE(widget, nullptr) << input;
    widget->SetText(std::string(text));
  }
  bool PopupOpen(std::string_view popup) const {
    const auto* widget = SceneWidget<LeanPopup>(popup);
    return widget && widget->isOpen;
  }

  // The login screen of this start, its progress hurried, until the form or the stored login has had its turn.
  void ShowLoginScreen() {
    loginsBefore_ = Count("Client Emit LOGIN Responce");
    ASSERT_THAT(core->scenes().LoadScene("LoginScene"), IsEmpty());
    timeScale = kHurried;
    const bool progressed = RunUntil([this] { return !ViewShown("loadingView1") || Scene() != "LoginScene"; }, 20s);
    timeScale = 1.0;
    ASSERT_TRUE(progressed) << "the login progress did not end";
  }
  // Home, with the session logged in over the socket.
  void ReachHome() {
    ASSERT_TRUE(RunUntil([this] {
      return core->screens().Current<HomeSceneManager>() && core->socketIo().IsConnected() &&
             Count("Client Emit LOGIN Responce") > loginsBefore_ && !ViewShown("loadingView1");
    }, 20s)) << "home through the session login";
  }

  // The last code the server's outbox holds for the address.
  std::string OutboxCode(std::string_view address) const {
    std::ifstream outbox(folder / "server" / "code-outbox.txt");
    std::string line;
    std::string code;
    while (std::getline(outbox, line)) {
      std::istringstream fields(line);
      std::string time, kind, to, value;
      fields >> time >> kind >> to >> value;
      if (to == address) code = value;
    }
    return code;
  }

  // Signs up through the form with the code from the outbox and lands home.
  void SignUp(bool withEmail, std::string_view address) {
    ShowLoginScreen();
    if (withEmail) Click("changeLoginTypeBtn");
    Type(withEmail ? "emailInp" : "mobileNumberInp", address);
    Click("getOtpBtn");
    ASSERT_TRUE(RunUntil([this] { return PopupOpen("verificationPopup"); })) << "the code popup";
    EXPECT_FALSE(core->screens().Current<LoginScene>()->isFromLogin) << "an unknown address is registered";
    const std::string code = OutboxCode(address);
    ASSERT_EQ(code.size(), 6U) << "the outbox holds the code for " << address;
    Type("otpInp", code);
    Click("submitBtn");
    ReachHome();
  }

  // The declaration popup of a new account, submitted with its three boxes ticked.
  void SubmitDeclaration() {
    ASSERT_TRUE(RunUntil([this] { return PopupOpen("declartoinPopup"); })) << "the declaration asks";
    for (const char* box : {"declatrationCheckBox1", "declatrationCheckBox2", "declatrationCheckBox3"}) {
      auto* toggle = SceneWidget<runtime::Toggle>(box);
      ASSERT_NE(toggle, nullptr) << box;
      toggle->SetIsOn(true);
    }
    Click("declarationSubmitBtn");
    ASSERT_TRUE(RunUntil([this] { return !PopupOpen("declartoinPopup"); })) << "the declaration was taken";
  }

  // The profile as the server holds it, asked for with the session's token.
  Json ServerProfile() {
    const GameManager& manager = core->manager();
    const auto reply = Call("users/profile", Json{{"AccessToken", manager.AccessToken()}, {"DeviceId", manager.DeviceId()}});
    return reply ? reply->Content : Json();
  }

  // The events of one analytics file: each line's event name, and its parameters' names and types.
  std::vector<Json> AnalyticsLines(const char* file) const {
    std::ifstream in(folder / "client" / file);
    std::vector<Json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
  }
  std::vector<std::string> EventNames(const char* file) const {
    std::vector<std::string> names;
    for (const Json& line : AnalyticsLines(file)) names.push_back(line.at("event").get<std::string>());
    return names;
  }

 private:
  // Session-login replies seen before this start of the login screen.
  int loginsBefore_ = 0;
};

TEST_P(EntrySignUpTest, AMobileNumberSignsUpDeclaresAndTheNextStartSignsInByItself) {
  SignUp(false, "9876501234");
  EXPECT_EQ(Sends("auth/login/pre"), 1);
  EXPECT_EQ(Sends("auth/register/pre"), 1);
  EXPECT_EQ(Sends("auth/register"), 1);
  EXPECT_EQ(core->manager().MobileNumber(), "9876501234");
  SubmitDeclaration();
  EXPECT_EQ(ServerProfile().value("IsSelfDeclared", 0), 1) << "the server keeps the declaration";

  const int userId = core->manager().UserId();
  log.lines.clear();
  RestartClient();
  ShowLoginScreen();
  ReachHome();
  EXPECT_EQ(core->manager().UserId(), userId);
  EXPECT_EQ(Sends("users/profile"), 1) << "the stored login signs in by itself";
  EXPECT_EQ(Sends("auth/login/pre"), 0);
  EXPECT_FALSE(PopupOpen("declartoinPopup")) << "declared once";

  Click("editNameBtn");
  ASSERT_TRUE(RunUntil([this] { return PopupOpen("enterNamePopup"); }));
  Type("updatedUserName", "Meera Rao");
  Click("nameSubmitBtn");
  ASSERT_TRUE(RunUntil([this] { return !PopupOpen("enterNamePopup"); })) << "the name was taken";
  EXPECT_THAT(Toasts(), Contains("Profile Updated Successfully"));
  EXPECT_EQ(ServerProfile().value("Name", ""), "Meera Rao") << "the server sees the new name";
}

TEST_P(EntrySignUpTest, AnEmailAddressSignsUpAndTheAnalyticsFilesHoldTheWayIn) {
  SignUp(true, "meera@example.com");
  EXPECT_EQ(core->manager().UserEmail(), "meera@example.com");
  EXPECT_EQ(core->manager().UserLoginType(), LoginType::EmailOtp);
  SubmitDeclaration();

  // A registration never answers the pre-login: the funnel is the first screen, the attempt, the code verified.
  const std::vector<std::string> wayIn = {"first_screen_view", "login", "otp_verified", "daily_active_user"};
  EXPECT_EQ(EventNames(qt::LocalFirebaseAnalytics::kFileName), wayIn);
  EXPECT_EQ(EventNames(qt::LocalMixpanel::kFileName), wayIn);
  for (const char* file : {qt::LocalFirebaseAnalytics::kFileName, qt::LocalMixpanel::kFileName}) {
    for (const Json& line : AnalyticsLines(file)) {
      EXPECT_TRUE(line.at("time").get<std::string>().ends_with("Z")) << line;
      EXPECT_EQ(line.at("parameters"), Json::array()) << line;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ServerEntries, EntrySignUpTest, ::testing::Values(EntryKind::Encrypted), EntryKindName);

}  // namespace
}  // namespace tarvolo::testing
