/*
 * Combines a control's own flag, enabled state, node activity and fade groups into one answer.
 */
#include "client/core/runtime/widgets/Selectable.h"

#include "client/core/runtime/Node.h"
#include "client/core/runtime/widgets/FadeGroup.h"

namespace tarvolo::runtime {

bool Selectable::IsInteractable() const {
  return interactable_ && IsEnabled() && node().ActiveInHierarchy() && FadeGroup::AllowsInteraction(node());
}

}  // namespace tarvolo::runtime
