#pragma once
// The node-tree helpers every screen uses: a click cooldown on a button, and clearing a view's children.

#include "client/core/runtime/Node.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/runtime/Time.h"
#include "client/core/runtime/widgets/Button.h"

namespace tarvolo::runtime {

// Each click makes the button not interactable for the cooldown, on the runtime's real time (time scale and
// pauses do not stretch it); the button's own click actions still run. An absent button is reported.
void SetupButtonWithCooldown(Runtime& runtime, Button* button, Duration cooldown);

// Destroys every child of the view, last child first; nothing when the view is absent or has none.
void DestroyAllChild(Node* view);

}  // namespace tarvolo::runtime
