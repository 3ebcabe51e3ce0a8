#pragma once
// The base of every popup, panel and slide-in screen: whether it is open, a short animation to open or close it,
// listeners told when each animation ends, and the start state taken without animation.
//
// This plain kind only waits its animation time. Every OpenTween / CloseTween first cancels the running tweens of
// the popup's node (without their completions), so a close during an opening continues from the current state.

#include "client/core/runtime/Component.h"
#include "client/core/runtime/Easing.h"
#include "client/core/runtime/Listeners.h"
#include "client/core/runtime/Time.h"
#include "client/core/runtime/Tween.h"

namespace tarvolo::runtime {
class Runtime;
}

namespace tarvolo {

class LeanPopup : public runtime::Component {
 public:
  explicit LeanPopup(runtime::Runtime& runtime) : runtime_(runtime) {}

  // Open state; set before the popup starts to choose its start state.
  bool isOpen = false;
  // Animation time in seconds.
  float animTime = 0.3F;
  runtime::Ease curveType = runtime::Ease::Linear;
  // Run when an opening (closing) animation completes.
  runtime::Listeners<> onOpen;
  runtime::Listeners<> onClose;

  void Open() { OpenTween(); }
  void Close() { CloseTween(); }
  // True while an animation of the popup's node runs.
  bool isPlaying() const;

  virtual runtime::Tween OpenTween();
  virtual runtime::Tween CloseTween();
  virtual void SetToOpenPos();
  virtual void SetToClosePos();

 protected:
  void OnEnable() override;
  void Start() override;

  runtime::TweenEngine& tweens() const;
  runtime::Duration AnimDuration() const { return runtime::FromSeconds(animTime); }
  // Applies the easing curve and the end of the animation: isOpen and the listeners.
  runtime::Tween Opening(runtime::Tween tween);
  runtime::Tween Closing(runtime::Tween tween);
  // Extra work of a kind when its animation completes, before isOpen and the listeners.
  virtual void OnOpenComplete() {}
  virtual void OnCloseComplete() {}

  runtime::Runtime& runtime_;
};

}  // namespace tarvolo
