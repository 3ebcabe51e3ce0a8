#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/home/HomeSceneManager.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/InputField.h"
#include "client/core/runtime/widgets/Text.h"
#include "client/core/runtime/widgets/Toggle.h"
#include "client/core/text/ExtentionMethodsText.h"
#include "tests/client/core/entry/EntryTestLayouts.h"
#include "tests/client/core/ui/common/GeneralFunctionFixture.h"

namespace tarvolo {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class HomeSceneTest : public testing::GeneralFunctionFixture {
 protected:
  HomeSceneTest() : GeneralFunctionFixture({"LoginScene"}) {
    layouts.Set("HomeScene", testing::HomeSceneTestLayout());
    manager().UserName("Asha");
    manager().ReffrealCode = "OWN1";
    manager().Level = 4;
    manager().AccessToken("token-1");
    data().maxLevel = 50;
    data().VcoinUpdate(12500);
    data().userData.Content.IsSelfDeclared = 1;
  }

  void ShowHome() { ASSERT_THAT(scenes.LoadScene("HomeScene"), IsEmpty()); }
  template <class T>
  T& SceneWidget(std::string_view name) {
    runtime::Node* node = runtime.stage().SceneRoot().FindDescendant(name);
    T* widget = node ? node->GetComponent<T>() : nullptr;
    if (!widget) {
      ADD_FAILURE() << "no " << name;
      std::abort();
    }
    return *widget;
  }
  std::string TextOf(std::string_view name) { return SceneWidget<runtime::Text>(name).text; }
  bool Shown(std::string_view name) { return runtime.stage().SceneRoot().FindDescendant(name)->ActiveSelf(); }
  bool PopupOpen(std::string_view popup) {
    return SceneWidget<LeanPopup>(popup).isOpen || SceneWidget<LeanPopup>(popup).isPlaying();
  }
  void Click(std::string_view button) { SceneWidget<runtime::Button>(button).Click(); }
  Json AnswerProfileUpdate(int status) {
    EXPECT_EQ(http.calls.size(), 1U);
    const Json request = RequestOf(http.calls.back().request);
    http.AnswerBody(ReplyBody(status, "done"));
    return request;
  }

  // The game modes of the free-room requests the client sent over the socket since the last look.
  std::vector<int> FreeRoomRequests() {
    std::vector<int> modes;
    for (const testing::SentRequest& sent : TakeRequests()) {
      if (sent.event == "FREEMIUM_REQUEST_ROOM") modes.push_back(sent.request.value("GameMode", -1));
    }
    return modes;
  }
};

TEST_F(HomeSceneTest, TheHeaderShowsThePlayerAndTheProfileIsRefreshedASecondLater) {
  ShowHome();
  EXPECT_EQ(TextOf("nameTxt"), "Asha");
  EXPECT_EQ(TextOf("levelNumberTxt"), "Lv. 4");
  EXPECT_EQ(TextOf("reffrelCodeTxt"), "My code : OWN1");
  EXPECT_EQ(TextOf("virtualCoinsTxt"), ExtentionMethods::ToShortAmount(std::int64_t{12500}));
  EXPECT_EQ(TextOf("emailStatusText"), "pending");
  EXPECT_EQ(SceneWidget<runtime::Image>("emailStatusImage").sprite, "Pending");
  EXPECT_FALSE(PopupOpen("declartoinPopup")) << "declared already";
  general->StartSocket();
  testing::AcceptConnection(socket);
  socket.TakeSent();
  runtime.Advance(1s);
  const std::vector<std::string> sent = socket.TakeSent();
  ASSERT_FALSE(sent.empty());
  EXPECT_NE(sent.back().find("GET_PROFILE"), std::string::npos);
}

TEST_F(HomeSceneTest, ALossShowsItsPopupOnceWithTheSadFace) {
  data().userData.Content.WonLostAmount = -250;
  ShowHome();
  EXPECT_TRUE(PopupOpen("chipsWinLoosePopup"));
  EXPECT_EQ(TextOf("winLooseMsgText"),
            "You Lost <color=yellow> " + ExtentionMethods::ToShortAmount(std::int64_t{250}) + " chips in this session");
  EXPECT_TRUE(Shown("sadFaceGo"));
  EXPECT_FALSE(Shown("happyFaceGo"));
  Click("closeBtnInChipsWinLoosePopup");
  runtime.Advance(1s);
  core->screens().Current<HomeSceneManager>()->SetGUIData();
  EXPECT_FALSE(PopupOpen("chipsWinLoosePopup")) << "shown once per reported amount";
}

TEST_F(HomeSceneTest, TheDeclarationNeedsAllThreeBoxesAndNamesTheBannedStates) {
  data().userData.Content.IsSelfDeclared = 0;
  data().AppBannedStates = {"A", "B", "C"};
  ShowHome();
  EXPECT_TRUE(PopupOpen("declartoinPopup"));
  EXPECT_EQ(TextOf("bannedStateStatment"), "I am not a resident of the following States of India: A, B, C");
  SceneWidget<runtime::Toggle>("declatrationCheckBox1").SetIsOn(true);
  SceneWidget<runtime::Toggle>("declatrationCheckBox2").SetIsOn(true);
  Click("declarationSubmitBtn");
  EXPECT_THAT(Toasts(), ElementsAre("Pleace check all check box"));
  EXPECT_TRUE(http.calls.empty());
  SceneWidget<runtime::Toggle>("declatrationCheckBox3").SetIsOn(true);
  Click("declarationSubmitBtn");
  EXPECT_EQ(AnswerProfileUpdate(200),
            (Json{{"AccessToken", "token-1"}, {"DeviceId", manager().DeviceId()}, {"IsSelfDeclared", 1}}));
  EXPECT_EQ(data().userData.Content.IsSelfDeclared, 1);
  runtime.Advance(1s);
  EXPECT_FALSE(PopupOpen("declartoinPopup"));
}

TEST_F(HomeSceneTest, TheNameEditChecksTheNameAndTheServerSeesIt) {
  ShowHome();
  Click("editNameBtn");
  for (const auto& [name, toast] :
       {std::pair{"", "Please enter name."}, std::pair{"Al", "Enter valid name. Minimum 3 character needed"}}) {
    log.lines.clear();
    SceneWidget<runtime::InputField>("updatedUserName").SetText(name);
    Click("nameSubmitBtn");
    EXPECT_THAT(Toasts(), ElementsAre(toast));
  }
  EXPECT_TRUE(http.calls.empty());
  SceneWidget<runtime::InputField>("updatedUserName").SetText("Asha K");
  Click("nameSubmitBtn");
  const Json request = AnswerProfileUpdate(200);
  EXPECT_EQ(request.at("Name"), "Asha K");
  EXPECT_EQ(manager().UserName(), "Asha K");
  EXPECT_EQ(TextOf("nameTxt"), "Asha K");
  EXPECT_EQ(TextOf("userName"), "Asha K");
  EXPECT_THAT(Toasts(), ::testing::Contains("Profile Updated Successfully"));
}

TEST_F(HomeSceneTest, ARefusedProfileUpdateKeepsThePopupAndSaysWhy) {
  ShowHome();
  Click("editNameBtn");
  SceneWidget<runtime::InputField>("updatedUserName").SetText("Asha K");
  Click("nameSubmitBtn");
  AnswerProfileUpdate(401);
  EXPECT_THAT(Toasts(), ElementsAre("Unauthenticate Request"));
  EXPECT_EQ(manager().UserName(), "Asha");
  runtime.Advance(1s);
  EXPECT_TRUE(PopupOpen("enterNamePopup"));
}

TEST_F(HomeSceneTest, GameTypesShowTheirScreensAndFreeGameButtonsRequestARoomOfTheirVariant) {
  ShowHome();
  SceneWidget<runtime::Toggle>("tourneysToggle").SetIsOn(true);
  EXPECT_EQ(manager().gameType, GameType::Tourny);
  EXPECT_TRUE(Shown("tourneyGameScreen"));
  EXPECT_FALSE(Shown("freeGameScreen"));
  EXPECT_TRUE(Shown("warningGo"));
  EXPECT_FALSE(Shown("chipsBox"));
  SceneWidget<runtime::Toggle>("privateRoomGamesToggle").SetIsOn(true);
  EXPECT_TRUE(data().isPrivateGame);
  EXPECT_TRUE(Shown("variantToggles"));
  SceneWidget<runtime::Toggle>("freeGamesToggle").SetIsOn(true);
  EXPECT_EQ(manager().gameType, GameType::Freemium);
  EXPECT_TRUE(Shown("chipsBox"));
  EXPECT_FALSE(data().isPrivateGame);

  general->StartSocket();
  testing::AcceptConnection(socket);
  socket.TakeSent();
  Click("FreeTv4GameButton");
  Click("FreeTvJGameButton");
  EXPECT_THAT(FreeRoomRequests(), ElementsAre(static_cast<int>(GameMode::Tv4), static_cast<int>(GameMode::TvJ)));
  EXPECT_EQ(audio.oneShots.size(), 1U) << "the TvJ button has no click sound";

  Click("tableBlueBtn");
  EXPECT_TRUE(Shown("tableBlue"));
  EXPECT_FALSE(Shown("tableRedRealMoney"));
  EXPECT_EQ(manager().tableCounter(), 1);
}

}  // namespace
}  // namespace tarvolo
