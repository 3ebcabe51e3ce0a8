#include "client/core/entry/EntryScreens.h"

#include "client/core/entry/SplashScreenManager.h"
#include "common/wire/EnumNames.h"

namespace tarvolo {

void RegisterEntryScreens(ScreenRegistry& screens) {
  screens.Register<SplashScreenManager>(EnumName(Scene::SplashScene));
}

}  // namespace tarvolo
