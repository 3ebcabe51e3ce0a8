/*
 * Registers a factory for the home scene; it keeps its own copy of the services and copies that
 * again for each HomeSceneManager it builds.
 */
#include "client/core/home/HomeScreens.h"

#include "common/wire/EnumNames.h"

namespace tarvolo {

void RegisterHomeScreens(ScreenRegistry& screens, HomeServices services) {
  screens.Register(EnumName(Scene::HomeScene),
                   [services](const ScreenContext& context, runtime::WidgetBinder& widgets) -> std::unique_ptr<Screen> {
                     return std::make_unique<HomeSceneManager>(context, widgets, services);
                   });
}

}  // namespace tarvolo
