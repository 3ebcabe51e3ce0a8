/*
 * Gates clicks: listeners run only while the button is interactable.
 */
#include "client/core/runtime/widgets/Button.h"

namespace tarvolo::runtime {

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace tarvolo::runtime
