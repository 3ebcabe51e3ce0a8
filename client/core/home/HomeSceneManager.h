#pragma once
// The home screen: the player's header (avatar, name, level, chips, own referral code), the game types and the
// variants, the free-game buttons, the table colour, the profile popup with its name edit, the state
// self-declaration, the session's win or loss of chips, the daily and level-up rewards, sharing, the links to the
// operator's pages, the settings screen with the background music, and the avatar chooser.

#include <functional>
#include <memory>
#include <string_view>

#include "client/core/home/ChooseAvatar.h"
#include "client/core/home/DailyRewardManager.h"
#include "client/core/home/HomeLinkButtons.h"
#include "client/core/home/HomeLinks.h"
#include "client/core/home/HomeShareButtons.h"
#include "client/core/home/PrivateLobbyRequests.h"
#include "client/core/home/RewardRequests.h"
#include "client/core/home/SettingScreenManager.h"
#include "client/core/home/socioshare.h"
#include "client/core/net/ReplyEnvelope.h"
#include "client/core/platform/UrlOpener.h"
#include "client/core/runtime/WidgetBinder.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/Image.h"
#include "client/core/runtime/widgets/InputField.h"
#include "client/core/runtime/widgets/Slider.h"
#include "client/core/runtime/widgets/Text.h"
#include "client/core/runtime/widgets/Toggle.h"
#include "client/core/session/Screen.h"
#include "client/core/ui/common/GeneralFunction.h"
#include "client/core/ui/common/LeanPopup.h"
#include "common/wire/Enumerations.h"
#include "common/wire/WireJson.h"

namespace tarvolo {

// What the home screen hands on: the profile refresh of the session login, and the free-chip room request that
// takes the player to a table; what it opens pages and shares with, and the settings of the build it shows.
struct HomeServices {
  std::function<void(bool loadingStop)> updateUserDetail;
  std::function<void()> requestFreeRoom;
  UrlOpener& urls;
  // Contact-us and logout of the settings screen.
  GeneralFunction& general;
  HomeLinks links;
  // The build number of the selected server configuration, shown with the version.
  int buildCount = 0;
};

class HomeSceneManager final : public Screen {
 public:
  static constexpr std::string_view kProfileUpdated = "Profile Updated Successfully";
  static constexpr std::string_view kEnterName = "Please enter name.";
  static constexpr std::string_view kShortName = "Enter valid name. Minimum 3 character needed";
  static constexpr std::string_view kCheckAllBoxes = "Pleace check all check box";
  static constexpr std::string_view kUnauthenticated = "Unauthenticate Request";
  static constexpr std::string_view kSomethingWrong = "Something Went wrong";
  static constexpr std::string_view kBannedStatesPrefix = "I am not a resident of the following States of India: ";
  static constexpr std::string_view kChooseAvatarTitle = "Choose Avatar";
  static constexpr std::string_view kNoHandler = "No app on this device can open this";
  static constexpr std::string_view kLevelUpPrefix = "congratulations! You've got <color=yellow> ";

  HomeSceneManager(const ScreenContext& context, runtime::WidgetBinder& widgets, HomeServices services);

  void OnSceneLoaded() override;

  // Refreshes the header (and shows a reported win or loss once).
  void SetGUIData();
  void SetProfilePopup();
  void UpdateProfile(bool fromProfile);
  void UpdateProfileAPICall(Json fields, std::function<void(const ReplyEnvelope& reply)> reaction);
  void OnUpdateProfileClickSubmit();
  void OnDeclarationSubmitBtn();
  void OnClickTableBlue() { ShowTableColour(1); }
  void OnClickTableRed() { ShowTableColour(0); }
  // The settings screen's profile entry: the statistics, then the profile popup.
  void OnClickSettingMyProfileButton() { OpenProfilePopup(); }
  // Opens the level-up popup while the user's level is ahead of the last rewarded one.
  void CheckLevelPopup();
  void SetLevelUpPopup();

 private:
  void SetButtonListner();
  void SetDeclarationPopup();
  void CheckWinLoosePopup();
  void OnGameModeToggleValueChange();
  void OnGameTypeChange();
  void PlayFreeGame(GameMode mode);
  void ShowTableColour(int counter);
  void OpenProfilePopup();
  // Says that nothing on the device took a link or a share.
  void ShowNoHandler();
  // The stored avatar on the header and the profile popup.
  void ShowAvatar();
  void OnClaimLevelUp();
  void LoadPrivateLobbies();

  HomeServices services_;
  RewardRequests rewards_;
  DailyRewardManager dailyRewards_;
  PrivateLobbyRequests privateLobbies_;
  SettingScreenManager settings_;
  HomeShareButtons shareButtons_;
  HomeLinkButtons linkButtons_;
  ChooseAvatar avatars_;
  std::unique_ptr<socioshare> invitation_;

  runtime::Image* avtar_;
  runtime::Text* nameTxt_;
  runtime::Text* levelNumberTxt_;
  runtime::Slider* levelSlider_;
  runtime::Text* virtualCoinsTxt_;
  runtime::Text* reffrelCodeTxt_;
  runtime::Toggle* realMoneyToggle_;
  runtime::Toggle* freeGamesToggle_;
  runtime::Toggle* tourneysToggle_;
  runtime::Toggle* privateRoomGamesToggle_;
  runtime::Node* realmoneyGameScreen_;
  runtime::Node* freeGameScreen_;
  runtime::Node* tourneyGameScreen_;
  runtime::Node* privateTableGameScreen_;
  runtime::Node* warningGo_;
  runtime::Toggle* tv3Toggle_;
  runtime::Toggle* tv4Toggle_;
  runtime::Toggle* tvjToggle_;
  runtime::Button* FreeTv3GameButton_;
  runtime::Button* FreeTv4GameButton_;
  runtime::Button* FreeTvJGameButton_;
  runtime::Button* TutorialButton_;
  runtime::Node* tableBlue_;
  runtime::Node* tableRed_;
  runtime::Node* tableBlueRealMoney_;
  runtime::Node* tableRedRealMoney_;
  runtime::Button* tableBlueBtn_;
  runtime::Button* tableRedBtn_;
  LeanPopup* profilePopup_;
  runtime::Button* profilePopupBtnHeader_;
  runtime::Image* profileAvtar_;
  runtime::Image* avtarPopupProfile_;
  runtime::Button* changeAvtarBtn_;
  runtime::Text* userName_;
  runtime::Text* userMobile_;
  runtime::Text* userEmail_;
  runtime::Image* emailStatusImage_;
  runtime::Text* emailStatusText_;
  runtime::Image* statusPenddingSprite_;
  runtime::Image* statusVerifiedSprite_;
  runtime::Text* levelNumberProfileTxt_;
  runtime::Slider* levelSliderProfile_;
  runtime::Button* profileCloseBtn_;
  runtime::Button* editNameBtn_;
  LeanPopup* enterNamePopup_;
  runtime::InputField* updatedUserName_;
  runtime::Button* nameSubmitBtn_;
  runtime::Button* enterNameCloseBtn_;
  LeanPopup* declartoinPopup_;
  runtime::Text* bannedStateStatment_;
  runtime::Toggle* declatrationCheckBox1_;
  runtime::Toggle* declatrationCheckBox2_;
  runtime::Toggle* declatrationCheckBox3_;
  runtime::Button* declarationSubmitBtn_;
  LeanPopup* chipsWinLoosePopup_;
  runtime::Text* winLooseMsgText_;
  runtime::Node* happyFaceGo_;
  runtime::Node* sadFaceGo_;
  runtime::Button* closeBtnInChipsWinLoosePopup_;
  LeanPopup* levelPopup_;
  runtime::Text* levelCountText_;
  runtime::Text* congratsMsgText_;
  runtime::Button* claimBtnLevelUp_;
};

}  // namespace tarvolo
