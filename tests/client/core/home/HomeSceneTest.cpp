/*
 * Drives the home screen from the player's side: tests seed the manager and the game data, load
 * the scene, press its buttons and toggles, and read the outcome from texts, popups, requests and
 * stored settings. Profile updates and the logout go out over http, while lobby, reward and
 * statistics requests use the socket, and the tests hand in the answers themselves. Data is seeded
 * before the scene is loaded, because the header and the popups that open by themselves are filled
 * at that point. A derived fixture adds seven days of rewards for the daily reward tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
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
    // The player counts as having declared already, so the declaration popup stays closed unless a
    // test sets this back to 0.
    data().userData.Content.IsSelfDeclared = 1;
  }

  void ShowHome() { ASSERT_THAT(scenes.LoadScene("HomeScene"), IsEmpty()); }
  std::string TextOf(std::string_view name) { return SceneWidget<runtime::Text>(name).text; }
  bool Shown(std::string_view name) { return runtime.stage().SceneRoot().FindDescendant(name)->ActiveSelf(); }
  bool PopupOpen(std::string_view popup) {
    // A popup that is still animating counts as open. A test that expects one to be closed
    // therefore has to advance the clock first, usually by 1 s, to let the animation end.
    return SceneWidget<LeanPopup>(popup).isOpen || SceneWidget<LeanPopup>(popup).isPlaying();
  }
  void Click(std::string_view button) { SceneWidget<runtime::Button>(button).Click(); }
  Json AnswerProfileUpdate(int status) {
    // This must be the only http call of the test so far, so the helper suits one update per test.
    // The request is decoded before the answer goes out and returned for the test to inspect.
    EXPECT_EQ(http.calls.size(), 1U);
    const Json request = RequestOf(http.calls.back().request);
    http.AnswerBody(ReplyBody(status, "done"));
    return request;
  }

  void ConnectSocket() {
    general->StartSocket();
    testing::AcceptConnection(socket);
    // Whatever the client sends while connecting is thrown away, so later looks at the socket see
    // only what the test itself caused.
    socket.TakeSent();
  }
  // The socket requests of one event sent since the last look.
  std::vector<testing::SentRequest> RequestsOf(std::string_view event) {
    std::vector<testing::SentRequest> found;
    // Taking the requests empties the queue, and those of other events are dropped here. A test
    // that needs two kinds from the same moment has to call TakeRequests() itself.
    for (testing::SentRequest& sent : TakeRequests()) {
      if (sent.event == event) found.push_back(std::move(sent));
    }
    return found;
  }
  void AnswerAck(const testing::SentRequest& sent, int status, const Json& content = nullptr) {
    // The message reads "refused" even when the status is 200, so a test that sees this text in a
    // toast knows the client took the failure path.
    testing::Acknowledge(socket, sent.ackId, Json::array({ReplyObject(status, "refused", content)}));
  }

  // The game modes of the free-room requests the client sent over the socket since the last look.
  std::vector<int> FreeRoomRequests() {
    std::vector<int> modes;
    for (const testing::SentRequest& sent : TakeRequests()) {
      // A request without a game mode is recorded as -1, so it shows up as a mismatch instead of
      // being skipped.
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
  // The frames sent while connecting are removed first, so the profile request can only come from
  // the second that passes next.
  socket.TakeSent();
  runtime.Advance(1s);
  const std::vector<std::string> sent = socket.TakeSent();
  ASSERT_FALSE(sent.empty());
  EXPECT_NE(sent.back().find("GET_PROFILE"), std::string::npos);
}

TEST_F(HomeSceneTest, ALossShowsItsPopupOnceWithTheSadFace) {
  // A negative amount is a loss. The popup is expected to show its size without the sign, 250, and
  // the sad face in place of the happy one.
  data().userData.Content.WonLostAmount = -250;
  ShowHome();
  EXPECT_TRUE(PopupOpen("chipsWinLoosePopup"));
  EXPECT_EQ(TextOf("winLooseMsgText"),
            "You Lost <color=yellow> " + ExtentionMethods::ToShortAmount(std::int64_t{250}) + " chips in this session");
  EXPECT_TRUE(Shown("sadFaceGo"));
  EXPECT_FALSE(Shown("happyFaceGo"));
  Click("closeBtnInChipsWinLoosePopup");
  runtime.Advance(1s);
  // Filling the screen again with the same amount is what could bring the popup back, so this is
  // the step that tests the once-only rule.
  core->screens().Current<HomeSceneManager>()->SetGUIData();
  EXPECT_FALSE(PopupOpen("chipsWinLoosePopup")) << "shown once per reported amount";
}

TEST_F(HomeSceneTest, TheDeclarationNeedsAllThreeBoxesAndNamesTheBannedStates) {
  // This undoes the fixture's setting before the scene loads, which is what makes the declaration
  // popup open.
  data().userData.Content.IsSelfDeclared = 0;
  data().AppBannedStates = {"A", "B", "C"};
  ShowHome();
  EXPECT_TRUE(PopupOpen("declartoinPopup"));
  EXPECT_EQ(TextOf("bannedStateStatment"), "I am not a resident of the following States of India: A, B, C");
  SceneWidget<runtime::Toggle>("declatrationCheckBox1").SetIsOn(true);
  SceneWidget<runtime::Toggle>("declatrationCheckBox2").SetIsOn(true);
  // Two of the three boxes are ticked, so this press must end in a toast and leave the http list
  // empty.
  Click("declarationSubmitBtn");
  EXPECT_THAT(Toasts(), ElementsAre("Pleace check all check box"));
  EXPECT_TRUE(http.calls.empty());
  SceneWidget<runtime::Toggle>("declatrationCheckBox3").SetIsOn(true);
  Click("declarationSubmitBtn");
  // The whole object is compared, so the update may carry these three fields and no others.
  EXPECT_EQ(AnswerProfileUpdate(200),
            (Json{{"AccessToken", "token-1"}, {"DeviceId", manager().DeviceId()}, {"IsSelfDeclared", 1}}));
  EXPECT_EQ(data().userData.Content.IsSelfDeclared, 1);
  runtime.Advance(1s);
  EXPECT_FALSE(PopupOpen("declartoinPopup"));
}

TEST_F(HomeSceneTest, TheNameEditChecksTheNameAndTheServerSeesIt) {
  ShowHome();
  Click("editNameBtn");
  // The two names stand for two separate checks: an empty name, and one of two characters that
  // falls one short of the minimum of three.
  for (const auto& [name, toast] :
       {std::pair{"", "Please enter name."}, std::pair{"Al", "Enter valid name. Minimum 3 character needed"}}) {
    // Each round starts with an empty log, so the single toast expected belongs to this name and
    // not to the round before.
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
  // Without this second the next check would be worthless, because a popup in the middle of
  // closing still counts as open.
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
  // The private toggle sets a flag of its own, and the expectations after the free games toggle
  // show that leaving private tables clears it again.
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
  // Both the modes and their order are checked, so each button must ask for its own variant and
  // send exactly one request.
  EXPECT_THAT(FreeRoomRequests(), ElementsAre(static_cast<int>(GameMode::Tv4), static_cast<int>(GameMode::TvJ)));
  // The count runs from the start of the test. Two game buttons were pressed, so a total of one
  // sound leaves none for the second button or for the toggles before them.
  EXPECT_EQ(audio.oneShots.size(), 1U) << "the TvJ button has no click sound";

  Click("tableBlueBtn");
  EXPECT_TRUE(Shown("tableBlue"));
  EXPECT_FALSE(Shown("tableRedRealMoney"));
  EXPECT_EQ(manager().tableCounter(), 1);
}

TEST_F(HomeSceneTest, APendingLevelRewardIsOfferedUntilTheLastLevelIsRewarded) {
  // The reference points into the live game data, so what the test writes here is what the screen
  // reads.
  UserData& user = data().userData.Content;
  user.Level = 5;
  // With level 5 reached and level 3 rewarded, levels 4 and 5 are both outstanding. That takes two
  // claims, and the popup has to come back between them.
  user.RewardedLevel = 3;
  user.LevelUp = LevelUp{.Level = 4, .RewardVCoins = 500};
  ShowHome();
  ConnectSocket();
  EXPECT_TRUE(PopupOpen("levelPopup"));
  EXPECT_EQ(TextOf("levelCountText"), "4");
  EXPECT_EQ(TextOf("congratsMsgText"),
            "congratulations! You've got <color=yellow> " + ExtentionMethods::ToShortAmount(std::int64_t{500}));

  Click("claimBtnLevelUp");
  runtime.Advance(1s);
  EXPECT_FALSE(PopupOpen("levelPopup"));
  std::vector<testing::SentRequest> claims = RequestsOf("CLAIM_LEVEL_UP_REWARDS");
  ASSERT_EQ(claims.size(), 1U);
  // The claim does not say which level it is for. The server decides that and reports the new
  // state in its reply.
  EXPECT_EQ(claims[0].request, (Json{{"UserId", manager().UserId()}, {"DeviceId", manager().DeviceId()}}));
  // The reply moves the rewarded level to 4 while the player's level is 5, so one reward is left
  // and the popup opens again.
  AnswerAck(claims[0], 200, {{"VCoins", 13000}, {"RewardedLevel", 4}, {"Level", 5}});
  EXPECT_EQ(TextOf("virtualCoinsTxt"), ExtentionMethods::ToShortAmount(std::int64_t{13000}));
  EXPECT_EQ(manager().UserChipsAmount(), 13000.0);
  EXPECT_TRUE(PopupOpen("levelPopup")) << "one level is still to be rewarded";

  Click("claimBtnLevelUp");
  claims = RequestsOf("CLAIM_LEVEL_UP_REWARDS");
  ASSERT_EQ(claims.size(), 1U);
  // Now both levels are 5 and nothing is left to claim. The header also changes from the fixture's
  // level 4 to the level in the reply.
  AnswerAck(claims[0], 200, {{"VCoins", 13800}, {"RewardedLevel", 5}, {"Level", 5}});
  runtime.Advance(1s);
  EXPECT_FALSE(PopupOpen("levelPopup"));
  EXPECT_EQ(TextOf("levelNumberTxt"), "Lv. 5");
}

TEST_F(HomeSceneTest, ARefusedLevelClaimSaysWhyAndChangesNothing) {
  UserData& user = data().userData.Content;
  user.Level = 2;
  // One level is outstanding, so the claim button has something to ask for and the refusal is the
  // only reason for nothing to change.
  user.RewardedLevel = 1;
  ShowHome();
  ConnectSocket();
  Click("claimBtnLevelUp");
  const std::vector<testing::SentRequest> claims = RequestsOf("CLAIM_LEVEL_UP_REWARDS");
  ASSERT_EQ(claims.size(), 1U);
  AnswerAck(claims[0], 404);
  EXPECT_THAT(Toasts(), ElementsAre("refused"));
  EXPECT_EQ(user.RewardedLevel, 1);
  EXPECT_EQ(TextOf("virtualCoinsTxt"), ExtentionMethods::ToShortAmount(std::int64_t{12500}));
}

TEST_F(HomeSceneTest, EachLinkOpensItsPageFromTheSettings) {
  ShowHome();
  // Both sections of the settings start folded, and these two presses unfold them before the links
  // are tried.
  Click("gameModebtn");
  Click("HowToplayBtn");
  const std::string site = core->configuration().operatorSiteUrl;
  // The expected address is the configured site with a path added directly, so the configured
  // value has to end in a slash. Several buttons share a page, for example the two for the terms
  // and the two for the privacy policy.
  const std::pair<const char*, std::string> links[] = {
      {"TutorialButton", site + "how-2-play/"},
      {"referAndEarnLearnMoreBtn", site + "the-gamer/refer-earn/"},
      {"inviteLearnMoreBtn", site + "the-gamer/refer-earn/"},
      {"footerPrivacyPolicyBtn", site + "privacy-policy/"},
      {"footerTermsBtn", site + "terms-conditions/"},
      {"privacyPolicyBtn", site + "privacy-policy/"},
      {"tearmAndConditionBtn", site + "terms-conditions/"},
      {"freeToPlayGameModeBtn", site + "tarvolo-gaming-modes/"},
      {"realmoneyGameModeBtn", site + "real-money-games/"},
      {"tournyGameModeBtn", site + "tournaments/"},
      {"subHowToPlaybtn", site + "how-2-play/"},
      {"subvaritionbtn", site + "tarvolo-variations/"},
      {"promotionsBtn", site + "the-gamer/promotions-offers/"},
      {"TdsBtn", site + "tds/"},
      {"KycBtn", site + "kyc/"},
      {"GstBtn", site + "gst/"},
      {"fairPlayPracticesBtn", site + "fair-play-practices/"},
      {"resposibleGamingBtn", site + "responsible-gaming/"},
  };
  for (const auto& [button, url] : links) {
    // The list is emptied for every button, so ElementsAre also proves that one press opens one
    // page and not two.
    urls.opened.clear();
    Click(button);
    EXPECT_THAT(urls.opened, ElementsAre(url)) << button;
  }
  EXPECT_THAT(Toasts(), IsEmpty());
  // The fake now reports that nothing on the device takes the link, and the player must get a
  // toast instead of silence.
  urls.handles = false;
  Click("TutorialButton");
  EXPECT_THAT(Toasts(), ElementsAre("No app on this device can open this"));
}

TEST_F(HomeSceneTest, ShareButtonsSendTheInvitationThroughTheirChannels) {
  ShowHome();
  EXPECT_EQ(TextOf("reffrelCodeTxtInviteFriend"), "My code : OWN1");
  Click("shareBtn");
  runtime.Advance(1s);
  EXPECT_TRUE(PopupOpen("socioshare"));
  // Only the start of each link is fixed here. The sms form writes a space as a plus sign, while
  // the other two channels write it as %20, so the encodings cannot be merged without changing
  // these links.
  const std::pair<const char*, const char*> buttons[] = {
      {"whatsApp", "whatsapp://send?text=Hello%2C%20Asha%20"},
      {"reffrelCodeFooterBtn", "whatsapp://send?text=Hello%2C%20Asha%20"},
      {"whatsAppInviteFriend", "whatsapp://send?text=Hello%2C%20Asha%20"},
      {"textMsg", "sms:?body=Hello%2C+Asha+"},
      {"textMsgInviteFriend", "sms:?body=Hello%2C+Asha+"},
      {"mail", "mailto:?subject=Brellix%27s%20Tarvolo%20Invation&body=Hello%2C%20Asha%20"},
  };
  for (const auto& [button, start] : buttons) {
    urls.opened.clear();
    Click(button);
    // One frame is allowed to pass before the link is looked for, so sharing need not finish
    // within the click itself.
    runtime.Advance(runtime::kFrameInterval);
    ASSERT_EQ(urls.opened.size(), 1U) << button;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. The referral code is then looked for anywhere in the link.
    EXPECT_EQ(urls.opened[0].rfind(start, 0), 0U) << button << ": " << urls.opened[0];
    EXPECT_NE(urls.opened[0].find("OWN1"), std::string::npos) << button;
  }
  Click("socioshareCloseBtn");
  Click("inviteFriendBtn");
  runtime.Advance(1s);
  EXPECT_FALSE(PopupOpen("socioshare"));
  EXPECT_TRUE(PopupOpen("inviteFriendPopup"));
}

TEST_F(HomeSceneTest, TheMusicSwitchFollowsTheStoredSettingAndKeepsTheChoice) {
  // The fake audio is told about the clip before the scene loads, because the music starts along
  // with the home screen.
  audio.clips.insert("bgMusic");
  manager().isBGMusic(false);
  ShowHome();
  ASSERT_FALSE(audio.players.empty());
  // Sharing ownership of the player's state keeps it readable after the scene is gone, and the
  // last check of this test depends on that.
  const std::shared_ptr<FakeAudioPlayerState> music = audio.players.back();
  EXPECT_EQ(music->clip, "bgMusic");
  // With the setting off the music still runs in a loop, only muted. Switching it on therefore has
  // to lift the mute and need not start a player.
  EXPECT_TRUE(music->loop && music->playing && music->muted);
  EXPECT_FALSE(SceneWidget<runtime::Toggle>("MusicToggle").isOn());
  EXPECT_TRUE(Shown("musicOffGo"));
  EXPECT_EQ(TextOf("versionText"), "V " + manager().AppVersion() + "_[" +
                                       std::to_string(core->configuration().currentBuildCount) + "]");

  SceneWidget<runtime::Toggle>("MusicToggle").SetIsOn(true);
  EXPECT_FALSE(music->muted);
  EXPECT_FALSE(Shown("musicOffGo"));
  EXPECT_TRUE(manager().isBGMusic());
  ASSERT_THAT(scenes.LoadScene("LoginScene"), IsEmpty());
  EXPECT_TRUE(music->destroyed) << "the music ends with the home screen";
}

TEST_F(HomeSceneTest, PrivateTablesAskForTheLobbyListsOnlyWhileTheyAreMissing) {
  ShowHome();
  ConnectSocket();
  SceneWidget<runtime::Toggle>("privateRoomGamesToggle").SetIsOn(true);
  std::vector<testing::SentRequest> sent = TakeRequests();
  // Neither list is there yet, so one toggle asks for both: the free list, and the paid list of
  // the current variant, Tv3.
  ASSERT_EQ(sent.size(), 2U);
  EXPECT_EQ(sent[0].event, "FREEMIUM_GET_PRIVATE_LOBBIES");
  EXPECT_EQ(sent[1].event, "REAL_MONEY_GET_PRIVATE_LOBBIES");
  EXPECT_EQ(sent[1].request.at("GameMode"), static_cast<int>(GameMode::Tv3));
  AnswerAck(sent[0], 200, Json::array({{{"GameMode", 0}, {"BootAmounts", {100, 200}}}}));
  AnswerAck(sent[1], 200, Json::array({{{"LobbyId", 7}}}));
  ASSERT_EQ(data().privateLobbyFreemiumList.Content.size(), 1U);
  ASSERT_EQ(data().tv3PaidGamesPrivateLobbys.Content.size(), 1U);
  EXPECT_EQ(data().tv3PaidGamesPrivateLobbys.Content[0].LobbyId, 7);

  // Paid lists are kept for each variant, so changing to Tv4 asks for its paid list. The free list
  // has arrived already and is not requested again.
  SceneWidget<runtime::Toggle>("tv4Toggle").SetIsOn(true);
  sent = TakeRequests();
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0].event, "REAL_MONEY_GET_PRIVATE_LOBBIES");
  EXPECT_EQ(sent[0].request.at("GameMode"), static_cast<int>(GameMode::Tv4));

  SceneWidget<runtime::Toggle>("freeGamesToggle").SetIsOn(true);
  SceneWidget<runtime::Toggle>("privateRoomGamesToggle").SetIsOn(true);
  EXPECT_TRUE(TakeRequests().empty()) << "both lists are loaded";
}

TEST_F(HomeSceneTest, AChosenAvatarIsStoredShownAndSentWithoutTheName) {
  // The stored avatar is 3 and the one chosen later is 17, so a preview can be told apart from a
  // stored choice.
  manager().profileImgIndex(3);
  ShowHome();
  Click("changeAvtarBtn");
  runtime.Advance(1s);
  EXPECT_TRUE(PopupOpen("avatarPopup"));
  EXPECT_EQ(TextOf("titleLbl"), "Choose Avatar");
  EXPECT_EQ(TextOf("playerName"), "Asha");
  EXPECT_EQ(SceneWidget<runtime::Image>("profileImage").sprite, GameData::GetAvtar(3));
  EXPECT_FALSE(Shown("fbAvatarBtn")) << "nothing provides a social picture";

  // Picking an option changes only the picture inside the popup. The stored index and the server
  // are touched when the player continues, which the closing step below confirms.
  Click("avatarOption17");
  EXPECT_EQ(SceneWidget<runtime::Image>("profileImage").sprite, GameData::GetAvtar(17));
  Click("avatarCloseBtn");
  EXPECT_EQ(manager().profileImgIndex(), 3) << "closing keeps the stored avatar";
  EXPECT_TRUE(http.calls.empty());

  Click("changeAvtarBtn");
  // Avatar 17 is picked again after the popup was closed without continuing, so that the choice
  // belongs to this second opening.
  Click("avatarOption17");
  Click("avatarContinueBtn");
  EXPECT_EQ(manager().profileImgIndex(), 17);
  EXPECT_EQ(manager().profileImgType(), ProfileImageType::DefultProfile);
  // All three pictures of the player are checked, because one of them left behind would show the
  // old avatar beside the new one.
  for (const char* image : {"avtar", "profileAvtar", "avtarPopupProfile"}) {
    EXPECT_EQ(SceneWidget<runtime::Image>(image).sprite, GameData::GetAvtar(17)) << image;
  }
  const Json request = AnswerProfileUpdate(200);
  EXPECT_EQ(request.at("ProfileImage"), 17);
  EXPECT_EQ(request.at("ProfileImageType"), 0);
  EXPECT_FALSE(request.contains("Name"));
  EXPECT_THAT(Toasts(), ::testing::Contains("Profile Updated Successfully"));
  runtime.Advance(1s);
  EXPECT_FALSE(PopupOpen("avatarPopup"));
}

TEST_F(HomeSceneTest, TheSettingsScreenOpensItsSectionsKeepsTheSmsChoiceAndLeadsToTheProfile) {
  manager().isSmsOn(false);
  ShowHome();
  ConnectSocket();
  Click("setting");
  runtime.Advance(1s);
  EXPECT_TRUE(PopupOpen("settingScreen"));
  EXPECT_FALSE(SceneWidget<runtime::Toggle>("smsToggle").isOn());
  EXPECT_TRUE(Shown("smsOffGo"));
  SceneWidget<runtime::Toggle>("smsToggle").SetIsOn(true);
  EXPECT_TRUE(manager().isSmsOn());
  EXPECT_FALSE(Shown("smsOffGo"));

  // Each row names a button, the section it folds and the arrow that shows its state. A scale of
  // -1 on the y axis turns the arrow upside down while the section is open, and the second press
  // must restore both.
  for (const auto& [button, group, arrow] : {std::tuple{"gameModebtn", "gameModeGroup", "gameModeArrowRect"},
                                             std::tuple{"HowToplayBtn", "howToPlayGroup", "howToPlayArrowRect"}}) {
    runtime::Node& arrowNode = *runtime.stage().SceneRoot().FindDescendant(arrow);
    EXPECT_FALSE(Shown(group)) << group;
    Click(button);
    EXPECT_TRUE(Shown(group)) << group;
    EXPECT_EQ(arrowNode.LocalScale().y, -1.0F) << arrow;
    Click(button);
    EXPECT_FALSE(Shown(group)) << group;
    EXPECT_EQ(arrowNode.LocalScale().y, 1.0F) << arrow;
  }

  Click("myProfileBtn");
  // The profile is tied to a statistics request, so the test answers it before it expects the
  // settings to close and the profile popup to open.
  const std::vector<testing::SentRequest> statistics = RequestsOf("GET_STATISTICS");
  ASSERT_EQ(statistics.size(), 1U);
  AnswerAck(statistics[0], 200);
  runtime.Advance(1s);
  EXPECT_FALSE(PopupOpen("settingScreen"));
  EXPECT_TRUE(PopupOpen("profilePopup"));
}

TEST_F(HomeSceneTest, LogoutFromTheSettingsAsksTheServerAndReturnsToLogin) {
  ShowHome();
  Click("setting");
  Click("logoutBtn");
  // The clock is moved on before the request is counted, since the logout is not expected at the
  // moment of the click. The login scene is expected only after the server has answered.
  AdvanceSeconds(2);
  ASSERT_EQ(CallsTo("auth/logout"), 1);
  http.AnswerBody(ReplyBody(200, "done"));
  EXPECT_EQ(scenes.ActiveSceneName(), "LoginScene");
}

// Adds a reward for each of seven days to the home screen's fixture and reads the tiles back as
// words. The rewards offered and the days recorded for the user are separate lists, and each test
// supplies the second one before the scene loads.
class DailyRewardTest : public HomeSceneTest {
 protected:
  DailyRewardTest() {
    for (int day = 1; day <= 7; ++day) {
      // The amount grows with the day, so day 2 is worth 2000 chips and a tile showing another
      // day's reward is noticed.
      data().DailyRewardDataList.DailyRewards.push_back(
          DailyRewardData{.Day = day, .Rewards = RewardData{.VCoins = 1000 * day}});
    }
  }
  runtime::Node& Tile(int day) {
    return *runtime.stage().SceneRoot().FindDescendant("DayTile" + std::to_string(day));
  }
  // "locked", "open" or "claimed", as the tile's overlays show it.
  std::string StateOf(int day) {
    runtime::Node& tile = Tile(day);
    const bool cover = tile.FindDescendant("coverPanelGo")->ActiveSelf();
    const bool highlight = tile.FindDescendant("highlightedBG")->ActiveSelf();
    const bool collected = tile.FindDescendant("collectedGo")->ActiveSelf();
    // Each state is accepted only when exactly one overlay is visible. No overlay, or two at once,
    // gives "mixed", which no test expects, so a half-updated tile fails with a readable word.
    if (cover && !highlight && !collected) return "locked";
    if (!cover && highlight && !collected) return "open";
    if (!cover && !highlight && collected) return "claimed";
    return "mixed";
  }
  std::vector<std::string> States() {
    std::vector<std::string> states;
    for (int day = 1; day <= 7; ++day) states.push_back(StateOf(day));
    return states;
  }
};

TEST_F(DailyRewardTest, TheTilesFollowTheUsersDaysAndTheFirstOpenDayIsClaimed) {
  // Only days 1 and 2 are recorded for the user: the first is claimed and the second is open. Days
  // 3 to 7 have a reward but no record, and their tiles must be locked.
  data().userData.Content.DailyRewards = {{.Day = 1, .Claimed = true}, {.Day = 2, .Claimed = false}};
  ShowHome();
  ConnectSocket();
  EXPECT_THAT(States(), ElementsAre("claimed", "open", "locked", "locked", "locked", "locked", "locked"));
  EXPECT_EQ(Tile(2).FindDescendant("DaysText")->GetComponent<runtime::Text>()->text, "Day 2");
  EXPECT_EQ(Tile(2).FindDescendant("chipsText")->GetComponent<runtime::Text>()->text,
            "<sprite name=\"CoinGold\">" + ExtentionMethods::ToShortAmount(std::int64_t{2000}));
  EXPECT_TRUE(SceneWidget<runtime::Button>("ClaimButton").interactable());
  EXPECT_TRUE(PopupOpen("DailyRewardPopup")) << "something can be claimed";

  Click("ClaimButton");
  std::vector<testing::SentRequest> claims = RequestsOf("CLAIM_DAILY_REWARDS");
  ASSERT_EQ(claims.size(), 1U);
  EXPECT_EQ(claims[0].request.at("Day"), 2);
  // The reply carries the new balance and not the gain: 12500 from the fixture plus 2000 for day 2
  // makes 14500.
  AnswerAck(claims[0], 200, {{"VCoins", 14500}});
  EXPECT_EQ(StateOf(2), "claimed");
  EXPECT_EQ(data().GetVcoin(), 14500);

  Click("CloseButton");
  runtime.Advance(1s);
  // Refreshing the screen is the moment at which the popup might open by itself a second time. The
  // button pressed afterwards must still open it on request.
  core->screens().Current<HomeSceneManager>()->SetGUIData();
  EXPECT_FALSE(PopupOpen("DailyRewardPopup")) << "it opens by itself once per run";
  Click("dailyRewardHomeScreenBtn");
  EXPECT_TRUE(PopupOpen("DailyRewardPopup"));
}

TEST_F(DailyRewardTest, NothingToClaimLeavesTheButtonInactiveAndThePopupClosed) {
  // Every recorded day is claimed and the other five have no record, so no tile is open. The popup
  // then has no reason to appear and the button must be inactive.
  data().userData.Content.DailyRewards = {{.Day = 1, .Claimed = true}, {.Day = 2, .Claimed = true}};
  ShowHome();
  EXPECT_THAT(States(), ElementsAre("claimed", "claimed", "locked", "locked", "locked", "locked", "locked"));
  EXPECT_FALSE(SceneWidget<runtime::Button>("ClaimButton").interactable());
  EXPECT_FALSE(PopupOpen("DailyRewardPopup"));
}

}  // namespace
}  // namespace tarvolo
