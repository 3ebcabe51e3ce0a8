#pragma once
// The standard button sound: every click of its button plays the common click sound (heard while the stored
// "isSfxEffects" is on), and a button that asks for it also jumps, stretched wide and tall, and back. The
// button's own click actions run as well.

#include "client/core/model/GameManager.h"
#include "client/core/runtime/Tween.h"
#include "client/core/runtime/widgets/Button.h"

namespace tarvolo {

class ButtonSound {
 public:
  static constexpr runtime::Vec3 kJumpScale{1.2F, 1.8F, 1.0F};

  // Wired when the button's screen starts; `isNotNeedAnimation` false adds the jump.
  static void Attach(runtime::Button& button, GameManager& manager, runtime::TweenEngine& tweens,
                     bool isNotNeedAnimation = true);
};

}  // namespace tarvolo
