/*
 * Makes each scene's controller in two stages: Prepare() builds it into prepared_ while the old
 * one stays in current_, and BeginScene() moves it over and tells it that the scene is loaded. A
 * refused scene therefore leaves current_ untouched.
 */
#include "client/core/session/ScreenRegistry.h"

#include <utility>

namespace tarvolo {

void ScreenRegistry::Register(std::string_view scene, Factory factory) {
  // An empty factory is ignored; registering a scene again replaces its earlier factory.
  if (factory) factories_.insert_or_assign(std::string(scene), std::move(factory));
}

std::vector<std::string> ScreenRegistry::Prepare(const runtime::Layout& layout, runtime::LifetimeToken sceneLifetime) {
  prepared_.reset();
  const auto factory = factories_.find(layout.scene);
  if (factory == factories_.end()) return {};
  std::vector<runtime::Node*> topLevel;
  topLevel.reserve(layout.nodes.size());
  for (const auto& node : layout.nodes) topLevel.push_back(node.get());
  runtime::WidgetBinder widgets(std::move(topLevel), layout.scene);
  // A copy, so the shared services never hold a scene's lifetime.
  ScreenContext context = services_;
  context.scene = std::move(sceneLifetime);
  std::unique_ptr<Screen> screen = factory->second(context, widgets);
  // Misses gather while the constructor binds, so they are checked after it; a refused controller
  // is destroyed on return.
  if (!widgets.ok()) return widgets.missing();
  prepared_ = std::move(screen);
  return {};
}

void ScreenRegistry::EndScene() { current_.reset(); }

void ScreenRegistry::BeginScene() {
  // Null for a scene without a factory.
  current_ = std::move(prepared_);
  if (current_) current_->OnSceneLoaded();
}

}  // namespace tarvolo
