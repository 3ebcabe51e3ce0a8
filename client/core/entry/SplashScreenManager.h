#pragma once
// The splash: its group fades in, holds and fades out, then the road to the login screen goes on. Should the next
// step not start (its scene missing or faulty), that is logged and the splash shows again rather than leaving the
// screen blank.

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
  SplashScreenManager(const ScreenContext& context, runtime::WidgetBinder& widgets);

  void OnSceneLoaded() override;

 private:
  void ShowOpacity();
  void StartNextStep();

  runtime::FadeGroup* canvasGroup_ = nullptr;
  runtime::Duration startedAt_{0};
  runtime::TaskHandle frameTask_;
};

}  // namespace tarvolo
