#pragma once
// A screen's controller: made when its scene loads, bound to its widgets by path, destroyed with the scene.
//
// A controller binds every widget in its constructor through the binder it is given; a path that is missing
// refuses the scene, with every missing path reported together, and the scene before stays. Everything else it
// uses comes from its context.

#include "client/core/session/ScreenContext.h"

namespace tarvolo {

class Screen {
 public:
  virtual ~Screen() = default;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // The scene is on screen and its widgets have started.
  virtual void OnSceneLoaded() {}

 protected:
  explicit Screen(const ScreenContext& context) : context_(context) {}
  const ScreenContext& context() const { return context_; }

 private:
  const ScreenContext context_;
};

}  // namespace tarvolo
