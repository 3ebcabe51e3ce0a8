#pragma once
// The splash: its group fades in, holds and fades out, then the location check starts, which leads on to the login
// screen. Should the login screen not load (its scene missing or faulty), that is logged and the splash shows again
// rather than leaving the screen blank.

#include <functional>
#include <string>
#include <vector>

#include "client/core/runtime/TaskScheduler.h"
#include "client/core/runtime/Time.h"
#include "client/core/runtime/WidgetBinder.h"
#include "client/core/runtime/widgets/FadeGroup.h"
#include "client/core/session/Screen.h"

namespace tarvolo {

// The splash group's opacity `elapsed` after the splash started: clamp01(t / fade) in, 1 while it holds,
// 1 − clamp01(t / fade) out, 0 after.
float SplashOpacity(runtime::Duration elapsed, runtime::Duration fade, runtime::Duration hold);

class SplashScreenManager final : public Screen {
 public:
  // `startLocationCheck` is the next step, run when the splash has faded out.
  SplashScreenManager(const ScreenContext& context, runtime::WidgetBinder& widgets,
                      std::function<void()> startLocationCheck);

  void OnSceneLoaded() override;
  // The login screen did not load: the splash shows again.
  void OnLoginSceneRefused(const std::vector<std::string>& faults);

 private:
  void ShowOpacity();
  void StartNextStep();

  std::function<void()> startLocationCheck_;
  runtime::FadeGroup* canvasGroup_ = nullptr;
  runtime::FadeGroup* felt_ = nullptr;
  runtime::Duration startedAt_{0};
  runtime::TaskHandle frameTask_;
};

}  // namespace tarvolo
