/*
 * Opens and closes a popup by tweening the alpha of its fade group. The base class's Opening and
 * Closing call the completion hooks here, which write the final alpha and switch touches.
 */
#include "client/core/ui/common/LeanCanvasGroupPopup.h"

#include "client/core/runtime/Node.h"
#include "client/core/runtime/widgets/FadeGroup.h"

namespace tarvolo {

// Creates the fade group on first use, so the tweens and SetGroup can count on having one.
runtime::FadeGroup& LeanCanvasGroupPopup::group() {
  if (auto* existing = node().GetComponent<runtime::FadeGroup>()) return *existing;
  return node().AddComponent<runtime::FadeGroup>();
}

// Raycast blocking and interaction change together, so a closed popup neither reacts nor holds
// back touches meant for what lies behind it.
void LeanCanvasGroupPopup::SetGroup(float alpha, bool takesTouches) {
  runtime::FadeGroup& fade = group();
  fade.SetAlpha(alpha);
  fade.SetBlocksRaycasts(takesTouches);
  fade.SetInteractable(takesTouches);
}

runtime::Tween LeanCanvasGroupPopup::OpenTween() {
  tweens().CancelAll(node());
  isOpen = true;
  return Opening(tweens().Alpha(group(), openAlpha, AnimDuration()));
}

runtime::Tween LeanCanvasGroupPopup::CloseTween() {
  tweens().CancelAll(node());
  isOpen = false;
  return Closing(tweens().Alpha(group(), closeAlpha, AnimDuration()));
}

void LeanCanvasGroupPopup::OnOpenComplete() { SetGroup(openAlpha, true); }

void LeanCanvasGroupPopup::OnCloseComplete() { SetGroup(closeAlpha, false); }

void LeanCanvasGroupPopup::SetToOpenPos() {
  isOpen = true;
  SetGroup(1.0F, true);
}

void LeanCanvasGroupPopup::SetToClosePos() {
  isOpen = false;
  SetGroup(0.0F, false);
}

}  // namespace tarvolo
