#pragma once
// The entry screens' controllers, registered for their scenes.

#include "client/core/session/ScreenRegistry.h"

namespace tarvolo {

void RegisterEntryScreens(ScreenRegistry& screens);

}  // namespace tarvolo
