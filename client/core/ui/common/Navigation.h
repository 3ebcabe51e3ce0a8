#pragma once
// Moving between scenes, and out of the game: scene loads at once or behind the loading view, the home scene,
// quitting, and the back key (a second release within a second quits, the first shows a hint).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/core/platform/AudioPort.h"
#include "client/core/runtime/Lifetime.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/runtime/SceneManager.h"
#include "client/core/runtime/TaskScheduler.h"
#include "client/core/runtime/Time.h"
#include "client/core/ui/common/CommonViews.h"

namespace tarvolo {

struct NavigationPorts {
  runtime::Runtime& runtime;
  runtime::SceneManager& scenes;
  CommonViews& views;
  // Sound output, paused while a scene loads behind the loading view; null when the run has none.
  AudioPort* audio;
  // Ends the application.
  std::function<void()> quit;
};

class Navigation {
 public:
  explicit Navigation(NavigationPorts ports);
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  // Logs "Load <name> Scene" and loads it at once; the faults that kept it out (the current scene stays).
  std::vector<std::string> LoadSceneByName(std::string_view sceneName);
  // Audio paused and the loading view on; the scene loads over the next frames; `delay` later the view goes
  // and the audio resumes.
  void LoadSceneWithLoadingScreen(std::string_view sceneName, runtime::Duration delay);
  void LoadHomeScene();
  void ExitGame();

  const std::string& ActiveSceneName() const { return ports_.scenes.ActiveSceneName(); }
  // Real time since start of the last back-key release; none before the first.
  std::optional<runtime::Duration> EscTime() const { return escTime_; }

 private:
  void CheckBackKey();
  void PauseAudio(bool paused);

  NavigationPorts ports_;
  runtime::Lifetime lifetime_;
  runtime::TaskHandle frameTask_;
  std::optional<runtime::Duration> escTime_;
};

}  // namespace tarvolo
