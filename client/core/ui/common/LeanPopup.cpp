/*
 * Gives popups their shared life cycle: register when enabled, take the start state, then animate
 * open or closed. Derived kinds pass their own tween to Opening or Closing, which add the easing
 * and the completion steps.
 */
#include "client/core/ui/common/LeanPopup.h"

#include "client/core/runtime/Node.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/ui/common/LeanPopupManager.h"

namespace tarvolo {

bool LeanPopup::isPlaying() const { return tweens().IsTweening(node()); }

runtime::TweenEngine& LeanPopup::tweens() const { return runtime_.tweens(); }

runtime::Tween LeanPopup::Opening(runtime::Tween tween) {
  const runtime::LifetimeToken alive = node().Token();
  return tween.SetEase(curveType).SetOnComplete([this, alive] {
    if (!alive.Alive()) return;
    OnOpenComplete();
    // Kinds that set isOpen when the animation starts merely repeat it here; for the others this
    // is where it changes.
    isOpen = true;
    onOpen.Invoke();
  });
}

runtime::Tween LeanPopup::Closing(runtime::Tween tween) {
  const runtime::LifetimeToken alive = node().Token();
  return tween.SetEase(curveType).SetOnComplete([this, alive] {
    if (!alive.Alive()) return;
    OnCloseComplete();
    isOpen = false;
    onClose.Invoke();
  });
}

runtime::Tween LeanPopup::OpenTween() {
  tweens().CancelAll(node());
  // The values drive nothing; the tween only lets the animation time pass before completion.
  return Opening(tweens().Value(node(), 0.0F, 1.0F, AnimDuration()));
}

runtime::Tween LeanPopup::CloseTween() {
  tweens().CancelAll(node());
  isOpen = false;
  return Closing(tweens().Value(node(), 1.0F, 2.0F, AnimDuration()));
}

void LeanPopup::SetToOpenPos() { isOpen = true; }

void LeanPopup::SetToClosePos() { isOpen = false; }

void LeanPopup::OnEnable() {
  // Runs at every enable; RegisterPopup ignores a popup it already lists.
  if (LeanPopupManager* manager = LeanPopupManager::intance(runtime_)) manager->RegisterPopup(*this);
}

void LeanPopup::Start() {
  if (isOpen) {
    SetToOpenPos();
  } else {
    SetToClosePos();
  }
}

}  // namespace tarvolo
