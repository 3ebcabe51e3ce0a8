/*
 * Switches scenes, either at once or behind the loading view with the audio paused, and quits on
 * two quick back-key releases. The frame task set up in the constructor polls the key, and the
 * scheduled callbacks are tied to a lifetime token. An asynchronous load is kept so that a request
 * for the home scene can see one already under way.
 */
#include "client/core/ui/common/Navigation.h"

#include <fmt/format.h>

#include <utility>

#include "client/core/model/Log.h"
#include "client/core/ui/common/CommonTimings.h"
#include "common/wire/EnumNames.h"

namespace tarvolo {

Navigation::Navigation(NavigationPorts ports) : ports_(std::move(ports)) {
  frameTask_ = ports_.runtime.tasks().EachFrame(
      lifetime_.Token(), [this] { CheckBackKey(); }, runtime::FrameTaskKind::Watches);
}

std::vector<std::string> Navigation::LoadSceneByName(std::string_view sceneName) {
  LogDetail(fmt::format("Load {} Scene", sceneName));
  return ports_.scenes.LoadScene(sceneName);
}

void Navigation::LoadSceneWithLoadingScreen(std::string_view sceneName, runtime::Duration delay) {
  PauseAudio(true);
  ports_.views.setLoadingView(true);
  pendingLoad_ = ports_.scenes.LoadSceneAsync(sceneName);
  // The load may finish after this object is gone, so the token is tested before any member is
  // touched.
  pendingLoad_->OnDone([this, alive = lifetime_.Token(), delay](const runtime::SceneLoad&) {
    if (!alive.Alive()) return;
    ports_.runtime.tasks().After(
        lifetime_.Token(), delay,
        [this] {
          ports_.views.setLoadingView(false);
          PauseAudio(false);
        },
        runtime::TimeKind::Real);
  });
}

void Navigation::PauseAudio(bool paused) {
  if (ports_.audio) ports_.audio->SetPaused(paused);
}

void Navigation::LoadHomeScene() {
  const std::string_view home = EnumName(Scene::HomeScene);
  const bool homeOnItsWay = pendingLoad_ && !pendingLoad_->isDone() && pendingLoad_->sceneName() == home;
  if (ActiveSceneName() == home || homeOnItsWay) {
    LogDetail("Home Scene is loaded already");
    return;
  }
  LogDetail("Load Home Scene");
  ports_.scenes.LoadScene(home);
}

void Navigation::ExitGame() {
  Log("Exit Game");
  if (ports_.quit) ports_.quit();
}

void Navigation::CheckBackKey() {
  if (!ports_.runtime.input().GetKeyUp(runtime::Key::Back)) return;
  const runtime::Duration now = ports_.runtime.clock().RealTimeSinceStartup();
  // With a window of one second, releases at 5.0 and 5.6 quit; at 5.0 and 6.2 the second shows the
  // hint again and opens a new window.
  if (escTime_ && now - *escTime_ < CommonTimings::kBackKeyQuitWindow) {
    ExitGame();
    return;
  }
  ports_.views.showToast("Press again to exit game", CommonTimings::kBackKeyHint);
  escTime_ = now;
}

}  // namespace tarvolo
