/*
 * Runs the splash by the runtime clock. OnSceneLoaded notes the start time and sets up two tasks:
 * one recomputes the opacity each frame from the time elapsed, the other fires once after two
 * fades and a hold. That second one stops the first and starts the location check.
 * OnLoginSceneRefused brings the splash back if the login screen did not load.
 */
#include "client/core/entry/SplashScreenManager.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <utility>

#include "client/core/entry/EntryTimings.h"
#include "client/core/model/Log.h"
#include "common/wire/EnumNames.h"

namespace tarvolo {
namespace {

float Clamp01(runtime::Duration part, runtime::Duration whole) {
  // A zero or negative length counts as already finished, which also avoids dividing by zero.
  if (whole <= runtime::Duration::zero()) return 1.0F;
  return std::clamp(static_cast<float>(static_cast<double>(part.count()) / static_cast<double>(whole.count())), 0.0F,
                    1.0F);
}

}  // namespace

// With a fade of 2 s and a hold of 1 s, the result is 0.5 at 1 s, 1 at 2.5 s, 0.5 again at 4 s and
// 0 from 5 s on.
float SplashOpacity(runtime::Duration elapsed, runtime::Duration fade, runtime::Duration hold) {
  if (elapsed < fade) return Clamp01(elapsed, fade);
  if (elapsed < fade + hold) return 1.0F;
  return 1.0F - Clamp01(elapsed - fade - hold, fade);
}

SplashScreenManager::SplashScreenManager(const ScreenContext& context, runtime::WidgetBinder& widgets,
                                         std::function<void()> startLocationCheck)
    : Screen(context),
      startLocationCheck_(std::move(startLocationCheck)),
      canvasGroup_(widgets.Require<runtime::FadeGroup>("Splash")),
      felt_(widgets.Require<runtime::FadeGroup>("Background")) {}

void SplashScreenManager::OnSceneLoaded() {
  runtime::Runtime& runtime = context().runtime;
  startedAt_ = runtime.clock().Time();
  // Sets the starting opacity at once instead of waiting for the first frame task.
  ShowOpacity();
  frameTask_ = runtime.tasks().EachFrame(context().scene, [this] { ShowOpacity(); });
  runtime.tasks().After(context().scene, EntryTimings::kSplashFade * 2 + EntryTimings::kSplashHold,
                        [this] { StartNextStep(); });
}

void SplashScreenManager::ShowOpacity() {
  const runtime::Duration elapsed = context().runtime.clock().Time() - startedAt_;
  canvasGroup_->SetAlpha(SplashOpacity(elapsed, EntryTimings::kSplashFade, EntryTimings::kSplashHold));
  // The felt fades in with the splash and stays under what follows it.
  felt_->SetAlpha(Clamp01(elapsed, EntryTimings::kSplashFade));
}

void SplashScreenManager::StartNextStep() {
  // Cancelled first, since a later frame would overwrite both the zero set here and the full
  // opacity that OnLoginSceneRefused sets.
  frameTask_.Cancel();
  canvasGroup_->SetAlpha(0.0F);
  // The check may load the login screen at once; nothing of this controller is touched after it.
  if (startLocationCheck_) startLocationCheck_();
}

void SplashScreenManager::OnLoginSceneRefused(const std::vector<std::string>& faults) {
  Log(fmt::format("Splash: the next step ({}) did not start; the splash stays: {}", EnumName(Scene::LoginScene),
                  fmt::join(faults, "; ")),
      LogColor::Red);
  canvasGroup_->SetAlpha(1.0F);
}

}  // namespace tarvolo
