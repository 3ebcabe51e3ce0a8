#include "client/core/runtime/NodeHelpers.h"

#include <memory>

#include "client/core/runtime/Diagnostics.h"
#include "client/core/runtime/Runtime.h"

namespace tarvolo::runtime {

void SetupButtonWithCooldown(Button* button, Duration cooldown) {
  if (!button) {
    ReportFailure("SetupButtonWithCooldown: no button");
    return;
  }
  // One pending re-enable per button: a click that arrives some other way restarts the cooldown.
  auto pending = std::make_shared<TaskHandle>();
  button->onClick.AddListener([button, cooldown, pending] {
    Runtime* const loop = Runtime::Current();
    if (!loop) {
      ReportFailure("SetupButtonWithCooldown: no runtime to time the cooldown");
      return;
    }
    pending->Cancel();
    button->SetInteractable(false);
    *pending = loop->tasks().After(
        button->node().Token(), cooldown, [button] { button->SetInteractable(true); }, TimeKind::Real);
  });
}

void DestroyAllChild(Node* view) {
  if (!view) return;
  while (view->ChildCount() > 0) view->Child(view->ChildCount() - 1)->Destroy();
}

}  // namespace tarvolo::runtime
