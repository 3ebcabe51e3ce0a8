// The names the screen controllers bind when their scene loads: each scene's layout must hold every one of them
// (by name anywhere in the scene, or by a path of names), so that a controller never fails to bind.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/assets/LayoutFiles.h"

namespace tarvolo::testing {
namespace {

using Names = std::vector<std::string>;

// `more` must not be `to` itself: a vector may not insert a range of its own elements.
void Append(Names& to, const Names& more) { to.insert(to.end(), more.begin(), more.end()); }

// One seat panel's parts; `cards` faces and backs.
Names SeatNames(const std::string& seat, bool own, int cards) {
  // Each part is written as a path from its seat, such as "Opponent2/chatText". As a plain name it
  // could be found under another seat, and a seat that lacks it would go unnoticed.
  Names names;
  for (const char* part : {"avtar", "playerName", "playerAmount", "timeFillImage", "dIconGo", "packPlayerGo",
                           "winnerPlayerGo", "WinnGlowGo", "loosePlayerGo", "crownGo", "HandText", "winParticleSystem",
                           "CardsGo", "closeCardGos", "centerPostionCardGo", "targetMyCardPlaceGo",
                           "playerProfileBtn", "chatPopup", "chatText", "chipsTemplate", "chipsAmountText"}) {
    names.push_back(seat + "/" + part);
  }
  // This is the one part that depends on whose seat it is: the player's own seat has the swipe
  // parent, the others have the invite object.
  names.push_back(seat + (own ? "/swipeCardParent" : "/inviteFriendGo"));
  // Cards count from 1, so three cards mean Card1 to Card3. A seat then has 21 common parts, one
  // own or opponent part and 4 names a card: 34 names for three cards, 38 for four.
  for (int i = 1; i <= cards; ++i) {
    const std::string face = "Card" + std::to_string(i);
    // The back is looked up from the seat, beside the face, while the ring and the joker mark
    // belong to the face. A missing face is therefore reported as three lines: itself and the two
    // paths through it.
    Append(names, {seat + "/" + face, seat + "/CardBack" + std::to_string(i), seat + "/" + face + "/higlightRing",
                   seat + "/" + face + "/jokerMark"});
  }
  return names;
}

// All three table scenes share this list and differ only in the number of cards, so a name added
// here is demanded of each of them. Spellings have to match the layout's node names letter for
// letter, odd ones included.
Names TableNames(int cards) {
  Names names = {
      // round controller and seats
      "myPlayer", "opponentsPlayerList", "SettingButton", "menupopoup", "ExitGameConfimationPopup",
      // action bar and side-show request
      "footerPlayerActionPopup", "betChipsText", "plusIconBtn", "minusIconBtn", "actionBtnPack", "actionBtnChal",
      "actionBtnChal2x", "actionBtnSideShow", "sideShowText", "sideShowRequestCanvasGroup", "requestdUserNameText",
      "requestedUserAvtar", "respondTime", "AcceptBtn", "RejectBtn", "potAmountText", "potLimitText",
      // middle cards
      "openCard", "closeCard", "openCardBtn", "closeCardBtn", "openCardHighlightBg", "closeCardHighlightBg",
      "openCardSwapParentObject", "closeCardSwapParentObject", "jokerCard", "jokerCardObject", "openJokerCardObject",
      // the rest of the screen
      "statusPopup", "statusText", "constStatusWaitForNextGame", "walletMoneyText", "roomIdText", "gameMode",
      "tableDetilesPopup", "tableBootAmountTxt", "tableMaxChalAmountTxt", "tablePotLimitAmountTxt", "deckProofText",
      "privateRoomPopup", "privateRoomCodeGo", "privateRoomCodeTxt", "startButtonPrivateTabel", "winPlayerPopup",
      "winPlayerNameText", "winAmountText", "winPlayerAvtar", "ExitBtn", "continueBtn", "winningParticles",
      "musicOffGo", "musicToggle", "tableChangeBtn", "tableDetailsBtn", "tempData", "tableRed", "tableBlue",
      "tourneyTimer", "tourneyTimerFrame", "tourneyTearmPopup", "tourneyDetailsManager", "cardFlightLayer",
      // menu and leaving
      "buildCount", "buttonYes", "buttonNo", "exitButtonInTopGameScreen", "ExitGameButton", "CloseMenuBtn",
      // chat
      "chatPopup", "chatBtn", "messageDotGo", "msgFieldInp", "sendBtn", "chatPopup/scrollRect",
      "chatPopup/scrollRect/content", "myChat", "opponentChat", "opponentChat/Player Name", "opponentChat/msgText",
      "opponentChat/avtar", "myChat/msgText", "myChat/avtar"};
  // One own seat and five opponents make six seats: 204 seat names with three cards, 228 with
  // four.
  Append(names, SeatNames("myPlayer", true, cards));
  for (int seat = 1; seat <= 5; ++seat) Append(names, SeatNames("Opponent" + std::to_string(seat), false, cards));
  return names;
}

// The names are plain ones, found at any depth of the login scene, except for the digit boxes
// added at the end.
Names LoginNames() {
  Names names = {"mobileNumberInp", "emailInp", "reffrelCodeInp", "otpInp", "loginTypeTxt", "refferalCodeTxt",
                 "otpMessageOnScreenTxt", "sighInwithMobile", "sighInwithEmail", "getOtpBtn", "guestButton",
                 "changeLoginTypeBtn", "iHaveRefferlCodeTxtBtn", "submitBtn", "backBtn", "resendBtn",
                 "smsNotificationSubmitBtn", "verificationPopup", "smsNotificationPopup", "loadingfill1",
                 "loadingfill2", "textBoxList", "privacyPolicyBtn", "termsOfServiceBtn"};
  // Boxes count from 0, unlike the cards: Box0 to Box5. Every box has a node called "Digit", so
  // the path is what ties each one to its own box.
  for (int box = 0; box < 6; ++box) names.push_back("textBoxList/Box" + std::to_string(box) + "/Digit");
  return names;
}

// Plain names may sit at any depth, so moving a widget to another panel keeps this test passing
// while renaming it does not. Of the daily reward tiles only DayTile1 has its parts checked.
Names HomeNames() {
  return {// header
          "avtar", "nameTxt", "levelNumberTxt", "levelSlider", "virtualCoinsTxt", "chipsBox", "reffrelCodeTxt",
          "reffrelCodeFooterBtn", "onlinePlayersTxt",
          // game types and variants
          "realMoneyToggle", "freeGamesToggle", "tourneysToggle", "privateRoomGamesToggle", "realmoneyGameScreen",
          "freeGameScreen", "tourneyGameScreen", "privateTableGameScreen", "warningGo", "variantToggles", "tv3Toggle",
          "tv4Toggle", "tvjToggle",
          // free games and table colour
          "FreeTv3GameButton", "FreeTv4GameButton", "FreeTvJGameButton", "TutorialButton", "tableBlue", "tableRed",
          "tableBlueRealMoney", "tableRedRealMoney", "tableBlueBtn", "tableRedBtn",
          // profile and name edit
          "profilePopup", "profilePopupBtnHeader", "profileAvtar", "avtarPopupProfile", "userName", "userMobile",
          "userEmail", "emailStatusImage", "emailStatusText", "statusPenddingSprite", "statusVerifiedSprite",
          "levelNumberProfileTxt", "levelSliderProfile", "TdsBtn", "KycBtn", "GstBtn", "fairPlayPracticesBtn",
          "resposibleGamingBtn", "editNameBtn", "enterNamePopup", "updatedUserName", "nameSubmitBtn",
          // sharing and links
          "whatsApp", "textMsg", "mail", "whatsAppInviteFriend", "textMsgInviteFriend", "reffrelCodeTxtInviteFriend",
          "socioshare", "shareBtn", "inviteFriendBtn", "inviteFriendPopup", "referAndEarnLearnMoreBtn",
          "footerPrivacyPolicyBtn", "footerTermsBtn", "inviteLearnMoreBtn", "socioshareCloseBtn", "inviteFriendCloseBtn",
          // settings and music
          "setting", "settingScreen", "settingBackBtn1", "MusicToggle", "musicOffGo", "smsToggle", "smsOffGo",
          "versionText", "myProfileBtn", "contactUsBtn", "logoutBtn", "gameModebtn", "gameModeArrowRect",
          "gameModeGroup", "freeToPlayGameModeBtn", "realmoneyGameModeBtn", "tournyGameModeBtn", "HowToplayBtn",
          "howToPlayArrowRect", "howToPlayGroup", "subHowToPlaybtn", "subvaritionbtn", "promotionsBtn",
          "privacyPolicyBtn", "tearmAndConditionBtn",
          // daily reward
          "dailyRewardHomeScreenBtn", "DailyRewardPopup", "ClaimButton", "CloseButton", "dailyRewardTiles",
          "DayTile1/DaysText", "DayTile1/chipsText", "DayTile1/coverPanelGo", "DayTile1/collectedGo",
          "DayTile1/highlightedBG",
          // avatar chooser
          "changeAvtarBtn", "avatarPopup", "titleLbl", "playerName", "profileImage", "optionCotent", "fbAvatarBtn",
          "fbAvatarImage", "avatarOption", "avatarOption/avatarOptionImage", "avatarContinueBtn", "avatarCloseBtn",
          // declaration, win or loss, level up
          "declartoinPopup", "bannedStateStatment", "declatrationCheckBox1", "declatrationCheckBox2",
          "declatrationCheckBox3", "declarationSubmitBtn", "chipsWinLoosePopup", "winLooseMsgText", "happyFaceGo",
          "sadFaceGo", "closeBtnInChipsWinLoosePopup", "levelPopup", "levelCountText", "congratsMsgText",
          "claimBtnLevelUp",
          // lobby list
          "paidLobbyScrollerController"};
}

// Each name of "A/B/C" is a child of the one before it or else found anywhere below it, as the widget binder
// looks up a plain name (so the table's "chatPopup" is the top-level chat panel, a seat's its bubble).
runtime::Node* Lookup(runtime::Node& root, const std::string& path) {
  runtime::Node* at = &root;
  // For "chatPopup/scrollRect" (20 characters) the first round takes "chatPopup" and sets `start`
  // to 10; the second takes "scrollRect" and sets it to 21, past the size, which ends the loop. A
  // name that is not found makes `at` null and ends it early.
  for (std::size_t start = 0; at && start <= path.size();) {
    // On the last name find() gives npos, which min() turns into the end of the path.
    const auto slash = std::min(path.find('/', start), path.size());
    const std::string name = path.substr(start, slash - start);
    runtime::Node* child = at->Find(name);
    // A direct child wins over a deeper node of the same name. The choice is final: if the rest of
    // the path is not below the chosen node, no other node of that name is tried and the lookup
    // gives null.
    at = child ? child : at->FindDescendant(name);
    start = slash + 1;
  }
  return at;
}

// One test parameter: the scene to build, which also names the test, and the paths its layout must
// hold.
struct SceneCase {
  std::string scene;
  Names names;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of SceneCase.
// Failures then show the scene's name instead of a dump of the struct.
void PrintTo(const SceneCase& c, std::ostream* out) { *out << c.scene; }

class SceneWidgetsTest : public ::testing::TestWithParam<SceneCase> {};

TEST_P(SceneWidgetsTest, TheLayoutHoldsEveryWidgetItsControllersBind) {
  LayoutBuilder builder;
  BuiltScene built = builder.Build(GetParam().scene);
  // Stops here when the build had faults; otherwise a layout that failed to load would bury the
  // cause under a long list of missing names.
  ASSERT_TRUE(built.errors.empty()) << built.errors.front();
  std::string missing;
  for (const std::string& name : GetParam().names) {
    // Misses are gathered instead of asserted one by one, so a single run shows everything a scene
    // lacks.
    if (!Lookup(*built.root, name)) missing += "\n  " + name;
  }
  EXPECT_TRUE(missing.empty()) << GetParam().scene << " lacks:" << missing;
}

// Only TV4GameScene asks for four cards a seat. The scene also becomes the test's name suffix, so
// scenes listed here must be unique and made of letters, digits or underscores, as GoogleTest
// demands of such names.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneWidgetsTest,
                         ::testing::Values(SceneCase{"GameScene", TableNames(3)},
                                           SceneCase{"TV4GameScene", TableNames(4)},
                                           SceneCase{"TVJGameScene", TableNames(3)},
                                           SceneCase{"LoginScene", LoginNames()}, SceneCase{"HomeScene", HomeNames()}),
                         [](const ::testing::TestParamInfo<SceneCase>& scene) { return scene.param.scene; });

}  // namespace
}  // namespace tarvolo::testing
