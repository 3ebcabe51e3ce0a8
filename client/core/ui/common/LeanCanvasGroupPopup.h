#pragma once
// A popup that fades its whole group (its node's fade group, added when missing) in and out. isOpen changes as
// soon as an animation starts; touches and interaction change only when it ends.

#include "client/core/ui/common/LeanPopup.h"

namespace tarvolo::runtime {
class FadeGroup;
}

namespace tarvolo {

class LeanCanvasGroupPopup : public LeanPopup {
 public:
  using LeanPopup::LeanPopup;

  float openAlpha = 1.0F;
  float closeAlpha = 0.0F;

  runtime::Tween OpenTween() override;
  runtime::Tween CloseTween() override;
  void SetToOpenPos() override;
  void SetToClosePos() override;

  runtime::FadeGroup& group();

 protected:
  void OnOpenComplete() override;
  void OnCloseComplete() override;

 private:
  void SetGroup(float alpha, bool takesTouches);
};

}  // namespace tarvolo
