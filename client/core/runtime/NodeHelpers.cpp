#include "client/core/runtime/NodeHelpers.h"

#include <memory>

#include "client/core/runtime/Diagnostics.h"

namespace tarvolo::runtime {

void SetupButtonWithCooldown(Runtime& runtime, Button* button, Duration cooldown) {
  if (!button) {
    ReportFailure("SetupButtonWithCooldown: no button");
    return;
  }
  // One pending re-enable per button: a click that arrives some other way restarts the cooldown.
  auto pending = std::make_shared<TaskHandle>();
  button->onClick.AddListener([&runtime, button, cooldown, pending] {
    pending->Cancel();
    button->SetInteractable(false);
    *pending = runtime.tasks().After(
        button->node().Token(), cooldown, [button] { button->SetInteractable(true); }, TimeKind::Real);
  });
}

void DestroyAllChild(Node* view) {
  if (!view) return;
  while (view->ChildCount() > 0) view->Child(view->ChildCount() - 1)->Destroy();
}

}  // namespace tarvolo::runtime
