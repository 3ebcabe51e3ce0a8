/*
 * Keeps a pending avatar choice apart from the one stored in GameManager. Start builds the grid
 * and connects the buttons, and ShowAvatarPopup sets the pending choice from the stored one. Each
 * pick goes through Select, which redraws the preview. OnContinue writes the choice back and has
 * it sent, while ClosePopup leaves the stored avatar as it was.
 */
#include "client/core/home/ChooseAvatar.h"

#include <utility>

#include "client/core/model/GameData.h"

namespace tarvolo {

ChooseAvatar::ChooseAvatar(runtime::WidgetBinder& widgets, GameManager& manager)
    : manager_(manager),
      popup_(widgets.Require<LeanPopup>("avatarPopup")),
      titleLbl_(widgets.Require<runtime::Text>("titleLbl")),
      playerName_(widgets.Require<runtime::Text>("playerName")),
      profileImage_(widgets.Require<runtime::Image>("profileImage")),
      profileAvtar_(widgets.Require<runtime::Image>("profileAvtar")),
      fbAvatarBtn_(widgets.Require<runtime::Button>("fbAvatarBtn")),
      fbAvatarImage_(widgets.Require<runtime::Image>("fbAvatarImage")),
      optionTemplate_(widgets.Require<runtime::Button>("avatarOption")),
      continueBtn_(widgets.Require<runtime::Button>("avatarContinueBtn")),
      closeBtn_(widgets.Require<runtime::Button>("avatarCloseBtn")) {}

void ChooseAvatar::Start(std::function<void()> updateProfile) {
  updateProfile_ = std::move(updateProfile);
  // The social picture needs no index: RefreshPreview ignores it for this type, so 0 is passed.
  fbAvatarBtn_->onClick.AddListener([this] { Select(ProfileImageType::FBImage, 0); });
  runtime::Node& templateNode = optionTemplate_->node();
  runtime::Node& content = *templateNode.Parent();
  // A copy of the template's rectangle, used as the origin and the cell size of the grid.
  const runtime::RectTransform start = templateNode.Rect();
  for (std::int64_t n = 0; n < GameManager::Total2dProfileImage; ++n) {
    runtime::Node& option = content.AddChild(templateNode.Clone());
    option.SetName("avatarOption" + std::to_string(n));
    option.SetActive(true);
    runtime::RectTransform& rect = option.Rect();
    // Column is n % 16 and row is n / 16, so option 18 sits two widths to the right of the
    // template and one height below it.
    rect.anchoredPosition.x = start.anchoredPosition.x + static_cast<float>(n % kOptionsPerRow) * start.sizeDelta.x;
    rect.anchoredPosition.y = start.anchoredPosition.y - static_cast<float>(n / kOptionsPerRow) * start.sizeDelta.y;
    if (runtime::Node* picture = option.Find("avatarOptionImage")) {
      if (auto* image = picture->GetComponent<runtime::Image>()) image->sprite = GameData::GetAvtar(static_cast<int>(n));
    }
    // `n` is captured by value, so each button keeps its own index after the loop has moved on.
    option.GetComponent<runtime::Button>()->onClick.AddListener([this, n] {
      Select(ProfileImageType::DefultProfile, n);
      manager_.PlaySFXSound("btnClickClip", 1.0F);
    });
  }
  // Hidden once the clones are made: the template is only the pattern, and option 0 takes its
  // place.
  templateNode.SetActive(false);
  continueBtn_->onClick.AddListener([this] { OnContinue(); });
  closeBtn_->onClick.AddListener([this] { ClosePopup(); });
}

void ChooseAvatar::ShowAvatarPopup(std::string_view title, SuccessAction onSucessAction,
                                   std::function<void()> onFaildAction) {
  // Starting from the stored values drops a pick left over from an earlier closed popup, and makes
  // Continue without a pick keep the same avatar.
  currrentProfileType_ = manager_.profileImgType();
  currentAvatarIndex_ = manager_.profileImgIndex();
  currentSocialId_ = manager_.UserSocialId();
  titleLbl_->text = std::string(title);
  playerName_->text = manager_.UserName();
  onSucessAction_ = std::move(onSucessAction);
  onFaildAction_ = std::move(onFaildAction);
  fbAvatarBtn_->node().SetActive(false);
  RefreshPreview();
  popup_->Open();
}

void ChooseAvatar::OnContinue() {
  manager_.PlaySFXSound("btnClickClip", 1.0F);
  // Runs before the manager is updated, so during this callback the manager still holds the
  // previous avatar.
  if (onSucessAction_) onSucessAction_(playerName_->text, currrentProfileType_, currentAvatarIndex_);
  manager_.profileImgIndex(currentAvatarIndex_);
  manager_.profileImgType(currrentProfileType_);
  profileAvtar_->sprite = profileImage_->sprite;
  // Comes after the two stores above, because it sends the stored avatar.
  if (updateProfile_) updateProfile_();
  popup_->Close();
}

void ChooseAvatar::ClosePopup() {
  // The pending choice is not written back; the next ShowAvatarPopup overwrites it.
  if (onFaildAction_) onFaildAction_();
  popup_->Close();
}

void ChooseAvatar::Select(ProfileImageType type, std::int64_t index) {
  currrentProfileType_ = type;
  currentAvatarIndex_ = index;
  RefreshPreview();
}

void ChooseAvatar::RefreshPreview() {
  profileImage_->sprite = currrentProfileType_ == ProfileImageType::FBImage
                              ? fbAvatarImage_->sprite
                              : GameData::GetAvtar(static_cast<int>(currentAvatarIndex_));
}

}  // namespace tarvolo
