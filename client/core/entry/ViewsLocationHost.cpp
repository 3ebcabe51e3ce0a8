/*
 * Loads the login scene through navigation and passes on any faults to the refusal callback, if
 * one is set.
 */
#include "client/core/entry/ViewsLocationHost.h"

#include "common/wire/EnumNames.h"

namespace tarvolo {

void ViewsLocationHost::LoadLoginScene() {
  const std::vector<std::string> faults = navigation_.LoadSceneByName(EnumName(Scene::LoginScene));
  if (!faults.empty() && onLoginRefused_) onLoginRefused_(faults);
}

}  // namespace tarvolo
