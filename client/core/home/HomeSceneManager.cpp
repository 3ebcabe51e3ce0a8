/*
 * Runs the home screen: the constructor binds the widgets, OnSceneLoaded resets the game choice,
 * fills the texts and connects the listeners, and the handlers do the rest. The player's choice
 * lives in the context's GameManager (gameType, gameMode) and GameData (isPrivateGame), which the
 * room and lobby requests depend on. Statistics, lobbies and the level-up claim go through request
 * objects or the socket, while profile changes go through UpdateProfileAPICall and reach the
 * session and the texts only on success.
 */
#include "client/core/home/HomeSceneManager.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "client/core/home/HomeTimings.h"
#include "client/core/model/Log.h"
#include "client/core/runtime/Utf8.h"
#include "client/core/text/ExtentionMethodsText.h"
#include "client/core/ui/common/ButtonSound.h"
#include "common/wire/APIName.h"
#include "common/wire/EventName.h"

namespace tarvolo {
namespace {

// Counted in decoded characters, not bytes; a name of exactly this length is accepted.
constexpr std::size_t kShortestName = 3;

}  // namespace

// Members are initialised in the order the class declares them, so `services_` has to stay first:
// the parameter is moved from, and settings_ and linkButtons_ read the build count and links from
// the member. For the same reason rewards_ comes before dailyRewards_, which is built on it. The
// widget strings are lookup keys, so their spelling must match the names in the scene exactly.
HomeSceneManager::HomeSceneManager(const ScreenContext& context, runtime::WidgetBinder& widgets, HomeServices services)
    : Screen(context),
      services_(std::move(services)),
      rewards_({context.socket, context.views, context.manager, context.data}),
      dailyRewards_(widgets, rewards_, context.data),
      privateLobbies_({context.socket, context.views, context.manager, context.data}),
      settings_(widgets, context.manager, services_.buildCount),
      shareButtons_(widgets),
      linkButtons_(widgets, services_.links),
      avatars_(widgets, context.manager),
      avtar_(widgets.Require<runtime::Image>("avtar")),
      nameTxt_(widgets.Require<runtime::Text>("nameTxt")),
      levelNumberTxt_(widgets.Require<runtime::Text>("levelNumberTxt")),
      levelSlider_(widgets.Require<runtime::Slider>("levelSlider")),
      virtualCoinsTxt_(widgets.Require<runtime::Text>("virtualCoinsTxt")),
      reffrelCodeTxt_(widgets.Require<runtime::Text>("reffrelCodeTxt")),
      realMoneyToggle_(widgets.Require<runtime::Toggle>("realMoneyToggle")),
      freeGamesToggle_(widgets.Require<runtime::Toggle>("freeGamesToggle")),
      tourneysToggle_(widgets.Require<runtime::Toggle>("tourneysToggle")),
      privateRoomGamesToggle_(widgets.Require<runtime::Toggle>("privateRoomGamesToggle")),
      realmoneyGameScreen_(widgets.RequireNode("realmoneyGameScreen")),
      freeGameScreen_(widgets.RequireNode("freeGameScreen")),
      tourneyGameScreen_(widgets.RequireNode("tourneyGameScreen")),
      privateTableGameScreen_(widgets.RequireNode("privateTableGameScreen")),
      warningGo_(widgets.RequireNode("warningGo")),
      tv3Toggle_(widgets.Require<runtime::Toggle>("tv3Toggle")),
      tv4Toggle_(widgets.Require<runtime::Toggle>("tv4Toggle")),
      tvjToggle_(widgets.Require<runtime::Toggle>("tvjToggle")),
      FreeTv3GameButton_(widgets.Require<runtime::Button>("FreeTv3GameButton")),
      FreeTv4GameButton_(widgets.Require<runtime::Button>("FreeTv4GameButton")),
      FreeTvJGameButton_(widgets.Require<runtime::Button>("FreeTvJGameButton")),
      TutorialButton_(widgets.Require<runtime::Button>("TutorialButton")),
      tableBlue_(widgets.RequireNode("tableBlue")),
      tableRed_(widgets.RequireNode("tableRed")),
      tableBlueRealMoney_(widgets.RequireNode("tableBlueRealMoney")),
      tableRedRealMoney_(widgets.RequireNode("tableRedRealMoney")),
      tableBlueBtn_(widgets.Require<runtime::Button>("tableBlueBtn")),
      tableRedBtn_(widgets.Require<runtime::Button>("tableRedBtn")),
      profilePopup_(widgets.Require<LeanPopup>("profilePopup")),
      profilePopupBtnHeader_(widgets.Require<runtime::Button>("profilePopupBtnHeader")),
      profileAvtar_(widgets.Require<runtime::Image>("profileAvtar")),
      avtarPopupProfile_(widgets.Require<runtime::Image>("avtarPopupProfile")),
      changeAvtarBtn_(widgets.Require<runtime::Button>("changeAvtarBtn")),
      userName_(widgets.Require<runtime::Text>("userName")),
      userMobile_(widgets.Require<runtime::Text>("userMobile")),
      userEmail_(widgets.Require<runtime::Text>("userEmail")),
      emailStatusImage_(widgets.Require<runtime::Image>("emailStatusImage")),
      emailStatusText_(widgets.Require<runtime::Text>("emailStatusText")),
      statusPenddingSprite_(widgets.Require<runtime::Image>("statusPenddingSprite")),
      statusVerifiedSprite_(widgets.Require<runtime::Image>("statusVerifiedSprite")),
      levelNumberProfileTxt_(widgets.Require<runtime::Text>("levelNumberProfileTxt")),
      levelSliderProfile_(widgets.Require<runtime::Slider>("levelSliderProfile")),
      profileCloseBtn_(widgets.Require<runtime::Button>("profileCloseBtn")),
      editNameBtn_(widgets.Require<runtime::Button>("editNameBtn")),
      enterNamePopup_(widgets.Require<LeanPopup>("enterNamePopup")),
      updatedUserName_(widgets.Require<runtime::InputField>("updatedUserName")),
      nameSubmitBtn_(widgets.Require<runtime::Button>("nameSubmitBtn")),
      enterNameCloseBtn_(widgets.Require<runtime::Button>("enterNameCloseBtn")),
      declartoinPopup_(widgets.Require<LeanPopup>("declartoinPopup")),
      bannedStateStatment_(widgets.Require<runtime::Text>("bannedStateStatment")),
      declatrationCheckBox1_(widgets.Require<runtime::Toggle>("declatrationCheckBox1")),
      declatrationCheckBox2_(widgets.Require<runtime::Toggle>("declatrationCheckBox2")),
      declatrationCheckBox3_(widgets.Require<runtime::Toggle>("declatrationCheckBox3")),
      declarationSubmitBtn_(widgets.Require<runtime::Button>("declarationSubmitBtn")),
      chipsWinLoosePopup_(widgets.Require<LeanPopup>("chipsWinLoosePopup")),
      winLooseMsgText_(widgets.Require<runtime::Text>("winLooseMsgText")),
      happyFaceGo_(widgets.RequireNode("happyFaceGo")),
      sadFaceGo_(widgets.RequireNode("sadFaceGo")),
      closeBtnInChipsWinLoosePopup_(widgets.Require<runtime::Button>("closeBtnInChipsWinLoosePopup")),
      levelPopup_(widgets.Require<LeanPopup>("levelPopup")),
      levelCountText_(widgets.Require<runtime::Text>("levelCountText")),
      congratsMsgText_(widgets.Require<runtime::Text>("congratsMsgText")),
      claimBtnLevelUp_(widgets.Require<runtime::Button>("claimBtnLevelUp")) {}

// The order matters in one place above all: `invitation_` must exist before SetButtonListner,
// which dereferences it. The game type and mode are set here directly because the toggle listeners
// are not connected yet and so cannot set them.
void HomeSceneManager::OnSceneLoaded() {
  GameManager& manager = context().manager;
  // Reduces the stored counter to the two colours: 0 stays 0 (red), and any other value, such as
  // 3, becomes 1 (blue) and is written back by ShowTableColour.
  ShowTableColour(manager.tableCounter() == 0 ? 0 : 1);
  // The refresh is delayed and optional; whether updateUserDetail is set is tested when the delay
  // ends. The scene handle goes with the task because the lambda uses `this`.
  context().runtime.tasks().After(context().scene, HomeTimings::kProfileRefreshDelay, [this] {
    if (services_.updateUserDetail) services_.updateUserDetail(true);
  });
  manager.gameType = GameType::Freemium;
  manager.gameMode = GameMode::Tv3;
  context().data.isPrivateGame = false;
  invitation_ = std::make_unique<socioshare>(services_.urls, context().runtime.tasks(), context().scene,
                                             manager.UserName(), manager.ReffrealCode, services_.links.promotion,
                                             [this] { ShowNoHandler(); });
  SetProfilePopup();
  SetGUIData();
  SetButtonListner();
  settings_.SetMusicBackGround();
  SetDeclarationPopup();
}

// Rereads everything from the manager and the game data, so it can be called again after either
// changes, as OnClaimLevelUp does. Each call also repeats the level and win-or-loss checks and may
// therefore open a popup.
void HomeSceneManager::SetGUIData() {
  const GameManager& manager = context().manager;
  const GameData& data = context().data;
  ShowAvatar();
  for (runtime::Text* code : {reffrelCodeTxt_, shareButtons_.reffrelCodeTxtInviteFriend()}) {
    code->text = "My code : " + manager.ReffrealCode;
  }
  nameTxt_->text = manager.UserName();
  levelNumberTxt_->text = "Lv. " + std::to_string(manager.Level);
  // The bar runs from 0 to maxLevel and takes the level itself, not a fraction: with a maxLevel of
  // 50, level 10 stands at one fifth.
  levelSlider_->SetRange(0.0F, static_cast<float>(data.maxLevel));
  levelSlider_->SetValue(static_cast<float>(manager.Level));
  virtualCoinsTxt_->text = ExtentionMethods::ToShortAmount(data.GetVcoin());
  CheckLevelPopup();
  CheckWinLoosePopup();
  dailyRewards_.SetDailyRewardUserData();
}

void HomeSceneManager::ShowNoHandler() { context().views.showToast(kNoHandler, HomeTimings::kMessageToast); }

// One stored index gives the sprite for all three images, so the header and the profile popup
// cannot show different avatars.
void HomeSceneManager::ShowAvatar() {
  const std::string avatar = GameData::GetAvtar(static_cast<int>(context().manager.profileImgIndex()));
  for (runtime::Image* image : {avtar_, profileAvtar_, avtarPopupProfile_}) image->sprite = avatar;
}

// Any difference between the two levels opens the popup, for example level 5 with level 4 last
// rewarded. Nothing is marked here, so it opens on every refresh until the two values agree.
void HomeSceneManager::CheckLevelPopup() {
  const UserData& user = context().data.userData.Content;
  if (user.RewardedLevel != user.Level) SetLevelUpPopup();
}

// The level and reward shown come from the pending LevelUp record, not from the user's current
// level.
void HomeSceneManager::SetLevelUpPopup() {
  const LevelUp& pending = context().data.userData.Content.LevelUp;
  levelCountText_->text = std::to_string(pending.Level);
  congratsMsgText_->text = std::string(kLevelUpPrefix) + ExtentionMethods::ToShortAmount(pending.RewardVCoins);
  levelPopup_->Open();
}

// Closes the popup at once, without waiting for the answer. The refresh afterwards runs
// CheckLevelPopup again, so the popup returns if the levels still differ. The callback may arrive
// after the screen is gone, hence the Alive() test before `this` is used.
void HomeSceneManager::OnClaimLevelUp() {
  levelPopup_->Close();
  rewards_.EmitClaimLevelUpReward([this, scene = context().scene] {
    if (scene.Alive()) SetGUIData();
  });
}

// Fills the popup from the session without opening it. An empty email counts as pending and any
// other text as verified; the matching picture is borrowed from one of two Image widgets that
// serve as sprite holders.
void HomeSceneManager::SetProfilePopup() {
  const GameManager& manager = context().manager;
  userName_->text = manager.UserName();
  userMobile_->text = manager.MobileNumber();
  const std::string email = manager.UserEmail();
  userEmail_->text = email;
  emailStatusText_->text = email.empty() ? "pending" : "verified";
  emailStatusImage_->sprite = email.empty() ? statusPenddingSprite_->sprite : statusVerifiedSprite_->sprite;
  levelNumberProfileTxt_->text = "Lv. " + std::to_string(manager.Level);
  levelSliderProfile_->SetRange(0.0F, static_cast<float>(context().data.maxLevel));
  levelSliderProfile_->SetValue(static_cast<float>(manager.Level));
}

void HomeSceneManager::SetButtonListner() {
  // Only the toggle that turns on runs the handler; the one turning off is ignored, so a switch is
  // handled once. The handlers are not told which toggle fired and read the states of all of them
  // instead.
  for (runtime::Toggle* toggle : {realMoneyToggle_, freeGamesToggle_, tourneysToggle_, privateRoomGamesToggle_}) {
    toggle->onValueChanged.AddListener([this](bool on) {
      if (on) OnGameModeToggleValueChange();
    });
  }
  for (runtime::Toggle* toggle : {tv3Toggle_, tv4Toggle_, tvjToggle_}) {
    toggle->onValueChanged.AddListener([this](bool on) {
      if (on) OnGameTypeChange();
    });
  }
  FreeTv3GameButton_->onClick.AddListener([this] { PlayFreeGame(GameMode::Tv3); });
  FreeTv4GameButton_->onClick.AddListener([this] { PlayFreeGame(GameMode::Tv4); });
  FreeTvJGameButton_->onClick.AddListener([this] { PlayFreeGame(GameMode::TvJ); });
  // TutorialButton_ gets only its sound here; its click is connected by linkButtons_, which looks
  // up the same widget.
  for (runtime::Button* button : {FreeTv3GameButton_, FreeTv4GameButton_, TutorialButton_, profilePopupBtnHeader_}) {
    ButtonSound::Attach(*button, context().manager, context().runtime.tweens());
  }
  tableBlueBtn_->onClick.AddListener([this] { OnClickTableBlue(); });
  tableRedBtn_->onClick.AddListener([this] { OnClickTableRed(); });
  profilePopupBtnHeader_->onClick.AddListener([this] { OpenProfilePopup(); });
  profileCloseBtn_->onClick.AddListener([this] { profilePopup_->Close(); });
  // Resets the field to the current name on each opening, so text from an abandoned edit does not
  // come back.
  editNameBtn_->onClick.AddListener([this] {
    updatedUserName_->SetText(context().manager.UserName());
    enterNamePopup_->Open();
  });
  nameSubmitBtn_->onClick.AddListener([this] { OnUpdateProfileClickSubmit(); });
  enterNameCloseBtn_->onClick.AddListener([this] { enterNamePopup_->Close(); });
  declarationSubmitBtn_->onClick.AddListener([this] { OnDeclarationSubmitBtn(); });
  closeBtnInChipsWinLoosePopup_->onClick.AddListener([this] { chipsWinLoosePopup_->Close(); });
  claimBtnLevelUp_->onClick.AddListener([this] { OnClaimLevelUp(); });
  dailyRewards_.SetButtonListner(context().scene);
  // After a new avatar is chosen, the images change first and the profile is sent next. Passing
  // false leaves the name out, so text left in the name field is not submitted with the picture.
  avatars_.Start([this] {
    ShowAvatar();
    UpdateProfile(false);
  });
  settings_.SetButtonListner([this] { OnClickSettingMyProfileButton(); }, services_.general);
  changeAvtarBtn_->onClick.AddListener([this] { avatars_.ShowAvatarPopup(kChooseAvatarTitle, {}, {}); });
  shareButtons_.SetButtonListner(*invitation_);
  linkButtons_.SetButtonListner(services_.urls, [this] { ShowNoHandler(); });
}

// The popup opens only once the statistics reply arrives, and not if the scene has ended by then.
// The reply's content is not read here.
void HomeSceneManager::OpenProfilePopup() {
  Json request = Json::object();
  request["UserId"] = context().manager.UserId();
  context().socket.EmitSocketEvent(EventName::GET_STATISTICS, std::move(request),
                                   [this, scene = context().scene](const Json&) {
                                     if (scene.Alive()) profilePopup_->Open();
                                   });
}

// Positive amounts count as won and negative ones as lost: -2500 shows the sad face and the
// shortened form of 2500, without its sign. Zero means there is nothing to report.
void HomeSceneManager::CheckWinLoosePopup() {
  std::int64_t& amount = context().data.userData.Content.WonLostAmount;
  if (amount == 0) return;
  happyFaceGo_->SetActive(false);
  sadFaceGo_->SetActive(false);
  const bool won = amount >= 1;
  winLooseMsgText_->text = std::string(won ? "Congratulations. You won <color=yellow> " : "You Lost <color=yellow> ") +
                           ExtentionMethods::ToShortAmount(static_cast<std::int64_t>(std::llabs(amount))) +
                           " chips in this session";
  (won ? happyFaceGo_ : sadFaceGo_)->SetActive(true);
  // `amount` refers to the stored user data, so clearing it keeps the next SetGUIData from
  // announcing the same result again. It must come after the message is built from it.
  amount = 0;
  chipsWinLoosePopup_->Open();
}

// Sets a common starting state first, then lets the branch of the selected tab change what
// differs. A new tab therefore needs only its deviations, but must not rely on what the previous
// tab left visible.
void HomeSceneManager::OnGameModeToggleValueChange() {
  GameManager& manager = context().manager;
  GameData& data = context().data;
  realmoneyGameScreen_->SetActive(realMoneyToggle_->isOn());
  freeGameScreen_->SetActive(freeGamesToggle_->isOn());
  tourneyGameScreen_->SetActive(tourneysToggle_->isOn());
  privateTableGameScreen_->SetActive(privateRoomGamesToggle_->isOn());
  // The variant toggles and the chips text are shown or hidden through their parent nodes, so
  // everything else under those parents goes with them. Moving either widget in the scene changes
  // what disappears.
  runtime::Node* variants = tv3Toggle_->node().Parent();
  runtime::Node* chipsBox = virtualCoinsTxt_->node().Parent();
  variants->SetActive(true);
  chipsBox->SetActive(false);
  warningGo_->SetActive(true);
  data.isPrivateGame = false;
  if (realMoneyToggle_->isOn()) {
    // Has to precede OnGameTypeChange, which tests gameType. That call takes gameMode back from
    // the variant toggles, since PlayFreeGame may have set another mode without touching them.
    manager.gameType = GameType::RealMoney;
    variants->SetActive(false);
    OnGameTypeChange();
  } else if (freeGamesToggle_->isOn()) {
    manager.gameType = GameType::Freemium;
    variants->SetActive(false);
    chipsBox->SetActive(true);
  } else if (tourneysToggle_->isOn()) {
    manager.gameType = GameType::Tourny;
    variants->SetActive(false);
  } else if (privateRoomGamesToggle_->isOn()) {
    // A private room is marked by this flag alone; gameType keeps the value it had before.
    data.isPrivateGame = true;
    LoadPrivateLobbies();
  }
}

// Skips the requests only when both lists already hold entries; if either is empty, both are
// requested again.
void HomeSceneManager::LoadPrivateLobbies() {
  const GameData& data = context().data;
  if (!data.privateLobbyFreemiumList.Content.empty() && !data.tv3PaidGamesPrivateLobbys.Content.empty()) return;
  privateLobbies_.EmitGetFreemiumPrivateLobbies();
  privateLobbies_.EmitGetRealMoneyPrivateLobbies();
}

// Takes the mode from the first variant toggle found on, and keeps the old mode if none is. The
// mode must be set before the lobby check, because RealMoneyList picks its list by it. Only an
// empty list for that mode in a private game leads to a new request, and real money play returns
// before that.
void HomeSceneManager::OnGameTypeChange() {
  GameManager& manager = context().manager;
  if (tvjToggle_->isOn()) {
    manager.gameMode = GameMode::TvJ;
  } else if (tv3Toggle_->isOn()) {
    manager.gameMode = GameMode::Tv3;
  } else if (tv4Toggle_->isOn()) {
    manager.gameMode = GameMode::Tv4;
  }
  if (manager.gameType == GameType::RealMoney) return;
  if (context().data.isPrivateGame && privateLobbies_.RealMoneyList(manager.gameMode).Content.empty()) {
    privateLobbies_.EmitGetRealMoneyPrivateLobbies();
  }
}

// Stores the mode before the request because requestFreeRoom takes no arguments. An empty callback
// is logged instead of called, as calling an empty std::function throws.
void HomeSceneManager::PlayFreeGame(GameMode mode) {
  context().manager.gameMode = mode;
  if (services_.requestFreeRoom) {
    services_.requestFreeRoom();
  } else {
    Log("Free game: nothing here requests the room yet");
  }
}

// Switches both pairs of tables together, the free and the real money one, so that exactly one
// colour shows in each. The setter is called only when the value really changes, which spares a
// write on a click on the current colour.
void HomeSceneManager::ShowTableColour(int counter) {
  const bool blue = counter != 0;
  tableBlue_->SetActive(blue);
  tableBlueRealMoney_->SetActive(blue);
  tableRed_->SetActive(!blue);
  tableRedRealMoney_->SetActive(!blue);
  GameManager& manager = context().manager;
  if (manager.tableCounter() != counter) manager.tableCounter(counter);
}

// Runs on every load and asks until IsSelfDeclared is nonzero. With no banned states the popup
// still opens and the statement keeps the text it already had; states A and B are appended to the
// prefix as "A, B".
void HomeSceneManager::SetDeclarationPopup() {
  const GameData& data = context().data;
  if (data.userData.Content.IsSelfDeclared != 0) return;
  if (!data.AppBannedStates.empty()) {
    std::string statement(kBannedStatesPrefix);
    for (std::size_t i = 0; i < data.AppBannedStates.size(); ++i) {
      if (i > 0) statement += ", ";
      statement += data.AppBannedStates[i];
    }
    bannedStateStatment_->text = std::move(statement);
  }
  declartoinPopup_->Open();
}

// All three boxes must be ticked before anything is sent. The local flag and the popup change only
// on success, so after a failure the player can submit again and the next load still asks.
void HomeSceneManager::OnDeclarationSubmitBtn() {
  if (!declatrationCheckBox1_->isOn() || !declatrationCheckBox2_->isOn() || !declatrationCheckBox3_->isOn()) {
    context().views.showToast(kCheckAllBoxes, HomeTimings::kMessageToast);
    return;
  }
  const GameManager& manager = context().manager;
  Json fields = Json::object();
  fields["AccessToken"] = manager.AccessToken();
  fields["DeviceId"] = manager.DeviceId();
  fields["IsSelfDeclared"] = 1;
  UpdateProfileAPICall(std::move(fields), [this](const ReplyEnvelope&) {
    context().data.userData.Content.IsSelfDeclared = 1;
    declartoinPopup_->Close();
  });
}

// Measures the name in decoded characters because bytes would let short names through: "Jé" takes
// three bytes in UTF-8 but is two characters, so it is refused. The empty case comes first to give
// its own message.
void HomeSceneManager::OnUpdateProfileClickSubmit() {
  const std::size_t length = runtime::DecodeUtf8(updatedUserName_->text()).size();
  if (length == 0) {
    context().views.showToast(kEnterName, HomeTimings::kMessageToast);
    return;
  }
  if (length < kShortestName) {
    context().views.showToast(kShortName, HomeTimings::kMessageToast);
    return;
  }
  UpdateProfile(true);
}

// Serves both the name edit (true) and the avatar choice (false). The image type and index are
// sent either way, the name only for the edit.
void HomeSceneManager::UpdateProfile(bool fromProfile) {
  const GameManager& manager = context().manager;
  Json fields = Json::object();
  fields["AccessToken"] = manager.AccessToken();
  fields["DeviceId"] = manager.DeviceId();
  // Copied now and captured by the reaction, so the session receives the name that was sent even
  // if the field is edited while the call is running.
  const std::string name = updatedUserName_->text();
  if (fromProfile) fields["Name"] = name;
  fields["ProfileImageType"] = static_cast<int>(manager.profileImgType());
  fields["ProfileImage"] = manager.profileImgIndex();
  UpdateProfileAPICall(std::move(fields), [this, fromProfile, name](const ReplyEnvelope&) {
    GameManager& session = context().manager;
    if (fromProfile) session.UserName(name);
    nameTxt_->text = session.UserName();
    userName_->text = session.UserName();
    context().views.showToast(kProfileUpdated, HomeTimings::kMessageToast);
    enterNamePopup_->Close();
  });
}

// Shared by the profile and the declaration updates. `reaction` runs on success only and must not
// be empty, since it is called without a test. The reactions use `this` and make no Alive() test
// of their own; the scene is passed as the call's owner.
void HomeSceneManager::UpdateProfileAPICall(Json fields, std::function<void(const ReplyEnvelope& reply)> reaction) {
  context().api.CallApi(
      std::string(APIName::UpdateProfile), std::move(fields),
      ApiCallOptions{
          .onSuccess = [reaction = std::move(reaction)](const ReplyEnvelope& reply) { reaction(reply); },
          .onStatus =
              [this](const ReplyEnvelope& reply) {
                // The unauthenticated status has its own message and every other status arriving
                // here gets the general one. The loading view is taken down as well, so it does
                // not stay over the screen after the failure.
                context().views.showToast(
                    reply.StatusCode == ReplyEnvelope::kUnauthenticated ? kUnauthenticated : kSomethingWrong,
                    HomeTimings::kMessageToast);
                context().views.setLoadingView(false);
                return true;
              },
          .owner = context().scene,
      });
}

}  // namespace tarvolo
