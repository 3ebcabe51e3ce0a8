/*
 * Opens and closes a popup by tweening its node's local scale to openSize or closeSize. The
 * instant setters write the same sizes, so both ways end in the same state.
 */
#include "client/core/ui/common/LeanScalePopup.h"

#include "client/core/runtime/Node.h"

namespace tarvolo {

runtime::Tween LeanScalePopup::OpenTween() {
  tweens().CancelAll(node());
  isOpen = true;
  return Opening(tweens().ScaleLocal(node(), openSize, AnimDuration()));
}

runtime::Tween LeanScalePopup::CloseTween() {
  tweens().CancelAll(node());
  isOpen = false;
  return Closing(tweens().ScaleLocal(node(), closeSize, AnimDuration()));
}

void LeanScalePopup::SetToOpenPos() {
  isOpen = true;
  node().SetLocalScale(openSize);
}

void LeanScalePopup::SetToClosePos() {
  isOpen = false;
  node().SetLocalScale(closeSize);
}

}  // namespace tarvolo
