#pragma once
// Which controller each scene gets. When a scene is about to load, its controller is made and binds its widgets
// on the built scene; a controller that misses any refuses the scene. The controller of the scene on screen is
// destroyed when the next scene replaces it. A scene without a registered controller has none.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/core/runtime/LayoutLoader.h"
#include "client/core/runtime/SceneManager.h"
#include "client/core/runtime/WidgetBinder.h"
#include "client/core/session/Screen.h"
#include "client/core/session/ScreenContext.h"

namespace tarvolo {

class ScreenRegistry final : public runtime::SceneControllers {
 public:
  using Factory = std::function<std::unique_ptr<Screen>(const ScreenContext& context, runtime::WidgetBinder& widgets)>;

  // `services` is every screen's context but for the scene lifetime, which each scene brings.
  explicit ScreenRegistry(const ScreenContext& services) : services_(services) {}

  void Register(std::string_view scene, Factory factory);
  // A controller of type S, made as S(context, widgets).
  template <class S>
  void Register(std::string_view scene) {
    Register(scene, [](const ScreenContext& context, runtime::WidgetBinder& widgets) -> std::unique_ptr<Screen> {
      return std::make_unique<S>(context, widgets);
    });
  }

  // The controller of the scene on screen, or null.
  Screen* Current() const { return current_.get(); }
  // The controller of the scene on screen when it is an S, or null.
  template <class S>
  S* Current() const {
    return dynamic_cast<S*>(current_.get());
  }

  std::vector<std::string> Prepare(const runtime::Layout& layout, runtime::LifetimeToken sceneLifetime) override;
  void EndScene() override;
  void BeginScene() override;

 private:
  const ScreenContext services_;
  std::map<std::string, Factory, std::less<>> factories_;
  std::unique_ptr<Screen> prepared_;
  std::unique_ptr<Screen> current_;
};

}  // namespace tarvolo
