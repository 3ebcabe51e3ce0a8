/*
 * Puts a click cooldown on buttons, using the runtime's task timer, and empties a node of its
 * children.
 */
#include "client/core/model/ExtentionMethodsNodes.h"

#include <memory>

#include "client/core/model/Log.h"

namespace tarvolo::ExtentionMethods {

void SetupButtonWithCooldown(runtime::Runtime& runtime, runtime::Button* button, float seconds) {
  if (!button) {
    Log("SetupButtonWithCooldown: no button", LogColor::Red);
    return;
  }
  // One pending re-enable per button: a click that arrives some other way restarts the cooldown.
  auto pending = std::make_shared<runtime::TaskHandle>();
  // The handler keeps a reference to `runtime`, which must outlive it. Each call to this function
  // makes a separate `pending`, so two calls on one button would not cancel each other's timers.
  button->onClick.AddListener([&runtime, button, seconds, pending] {
    pending->Cancel();
    button->SetInteractable(false);
    *pending = runtime.tasks().After(
        button->node().Token(), runtime::FromSeconds(seconds), [button] { button->SetInteractable(true); },
        runtime::TimeKind::Real);
  });
}

// The loop relies on Destroy lowering ChildCount at once.
void DestroyAllChild(runtime::Node* view) {
  if (!view) return;
  while (view->ChildCount() > 0) view->Child(view->ChildCount() - 1)->Destroy();
}

}  // namespace tarvolo::ExtentionMethods
