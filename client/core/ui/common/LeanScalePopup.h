#pragma once
// A popup that scales between a closed and an open size. isOpen changes as soon as an animation starts.

#include "client/core/runtime/Geometry.h"
#include "client/core/ui/common/LeanPopup.h"

namespace tarvolo {

class LeanScalePopup : public LeanPopup {
 public:
  using LeanPopup::LeanPopup;

  runtime::Vec3 openSize{1.0F, 1.0F, 1.0F};
  runtime::Vec3 closeSize{0.0F, 0.0F, 0.0F};

  runtime::Tween OpenTween() override;
  runtime::Tween CloseTween() override;
  void SetToOpenPos() override;
  void SetToClosePos() override;
};

}  // namespace tarvolo
