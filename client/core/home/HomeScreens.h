#pragma once
// The home screens' controllers, registered for their scenes.

#include "client/core/home/HomeSceneManager.h"
#include "client/core/session/ScreenRegistry.h"

namespace tarvolo {

void RegisterHomeScreens(ScreenRegistry& screens, HomeServices services);

}  // namespace tarvolo
