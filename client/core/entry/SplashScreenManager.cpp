#include "client/core/entry/SplashScreenManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "client/core/entry/EntryTimings.h"
#include "client/core/model/Log.h"
#include "common/wire/EnumNames.h"

namespace tarvolo {
namespace {

float Clamp01(runtime::Duration part, runtime::Duration whole) {
  if (whole <= runtime::Duration::zero()) return 1.0F;
  return std::clamp(static_cast<float>(static_cast<double>(part.count()) / static_cast<double>(whole.count())), 0.0F,
                    1.0F);
}

}  // namespace

float SplashOpacity(runtime::Duration elapsed, runtime::Duration fade, runtime::Duration hold) {
  if (elapsed < fade) return Clamp01(elapsed, fade);
  if (elapsed < fade + hold) return 1.0F;
  return 1.0F - Clamp01(elapsed - fade - hold, fade);
}

SplashScreenManager::SplashScreenManager(const ScreenContext& context, runtime::WidgetBinder& widgets)
    : Screen(context), canvasGroup_(widgets.Require<runtime::FadeGroup>("Splash")) {}

void SplashScreenManager::OnSceneLoaded() {
  runtime::Runtime& runtime = context().runtime;
  startedAt_ = runtime.clock().Time();
  ShowOpacity();
  frameTask_ = runtime.tasks().EachFrame(context().scene, [this] { ShowOpacity(); });
  runtime.tasks().After(context().scene, EntryTimings::kSplashFade * 2 + EntryTimings::kSplashHold,
                        [this] { StartNextStep(); });
}

void SplashScreenManager::ShowOpacity() {
  const runtime::Duration elapsed = context().runtime.clock().Time() - startedAt_;
  canvasGroup_->SetAlpha(SplashOpacity(elapsed, EntryTimings::kSplashFade, EntryTimings::kSplashHold));
}

void SplashScreenManager::StartNextStep() {
  frameTask_.Cancel();
  canvasGroup_->SetAlpha(0.0F);
  const std::string_view next = EnumName(Scene::LoginScene);
  // Once the next scene is on screen this controller is gone: nothing of it is touched after a load.
  if (context().navigation.LoadSceneByName(next).empty()) return;
  Log(fmt::format("Splash: the next step ({}) did not start; the splash stays", next), LogColor::Red);
  canvasGroup_->SetAlpha(1.0F);
}

}  // namespace tarvolo
