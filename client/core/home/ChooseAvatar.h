#pragma once
// The avatar chooser: a grid of the built-in avatars (and a social-picture option, hidden while nothing provides
// the picture), a preview of the choice, and a continue button that stores it and sends it to the server.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "client/core/model/GameManager.h"
#include "client/core/runtime/WidgetBinder.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/Image.h"
#include "client/core/runtime/widgets/Text.h"
#include "client/core/ui/common/LeanPopup.h"
#include "common/wire/Enumerations.h"

namespace tarvolo {

class ChooseAvatar {
 public:
  using SuccessAction = std::function<void(const std::string& name, ProfileImageType type, std::int64_t index)>;

  // The options are laid out from the template `avatarOption` in rows of this many.
  static constexpr int kOptionsPerRow = 16;

  ChooseAvatar(runtime::WidgetBinder& widgets, GameManager& manager);

  // Builds the option list; `updateProfile` sends the stored avatar to the server.
  void Start(std::function<void()> updateProfile);
  void ShowAvatarPopup(std::string_view title, SuccessAction onSucessAction, std::function<void()> onFaildAction);
  void OnContinue();
  void ClosePopup();

  std::int64_t currentAvatarIndex() const { return currentAvatarIndex_; }

 private:
  void Select(ProfileImageType type, std::int64_t index);
  void RefreshPreview();

  GameManager& manager_;
  LeanPopup* popup_;
  runtime::Text* titleLbl_;
  runtime::Text* playerName_;
  runtime::Image* profileImage_;
  runtime::Image* profileAvtar_;
  runtime::Button* fbAvatarBtn_;
  runtime::Image* fbAvatarImage_;
  runtime::Button* optionTemplate_;
  runtime::Button* continueBtn_;
  runtime::Button* closeBtn_;
  std::function<void()> updateProfile_;
  SuccessAction onSucessAction_;
  std::function<void()> onFaildAction_;
  ProfileImageType currrentProfileType_ = ProfileImageType::DefultProfile;
  std::int64_t currentAvatarIndex_ = 0;
  std::string currentSocialId_;
};

}  // namespace tarvolo
