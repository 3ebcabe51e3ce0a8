#pragma once
// Loads scenes by name, at once or in the background over a few frames with a progress value. Loading a scene
// ends the old one: its controller goes, its nodes are destroyed (ending their tweens and node-owned tasks) and
// its lifetime ends (ending the tasks owned by the scene). Persistent nodes stay. A scene whose layout is
// missing or faulty, or whose controller refuses it, is not loaded: the faults are reported and the current
// scene stays.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/core/runtime/LayoutLoader.h"
#include "client/core/runtime/LayoutSource.h"
#include "client/core/runtime/Lifetime.h"
#include "client/core/runtime/Listeners.h"

namespace tarvolo::runtime {

class Runtime;

// The controllers of the scenes, told of each scene change.
class SceneControllers {
 public:
  virtual ~SceneControllers() = default;
  // The next scene, built and not yet on the stage, with the lifetime it will have. Faults refuse the scene.
  virtual std::vector<std::string> Prepare(const Layout& layout, LifetimeToken sceneLifetime) = 0;
  // The current scene ends; its nodes go right after.
  virtual void EndScene() = 0;
  // The prepared scene is on screen and its components have started.
  virtual void BeginScene() = 0;
};

// A background load. progress runs from 0 to 1; isDone is set when the scene is on screen or the load failed.
class SceneLoad {
 public:
  const std::string& sceneName() const { return sceneName_; }
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool succeeded() const { return done_ && errors_.empty(); }
  const std::vector<std::string>& errors() const { return errors_; }
  // Runs once when the load is done (at once if it already is).
  void OnDone(std::function<void(const SceneLoad&)> callback);

 private:
  friend class SceneManager;
  void Finish();

  std::string sceneName_;
  float progress_ = 0.0F;
  bool done_ = false;
  std::vector<std::string> errors_;
  std::vector<std::function<void(const SceneLoad&)>> onDone_;
};

class SceneManager {
 public:
  SceneManager(Runtime& runtime, LayoutSource& source, const ComponentRegistry* registry = nullptr);
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // Loads at once. Returns the faults (empty on success).
  std::vector<std::string> LoadScene(std::string_view sceneName);
  // Loads over the next frames: reading, then building, then replacing the current scene.
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view sceneName);

  const std::string& ActiveSceneName() const { return activeScene_; }
  // Owner token for tasks that belong to the current scene.
  LifetimeToken SceneToken() const { return sceneLifetime_->Token(); }

  // Runs with the scene's name after a scene is on screen and its components have started.
  Listeners<const std::string&> sceneLoaded;

  // Who prepares and ends the scenes' controllers; null for none. It must outlive its use.
  void SetControllers(SceneControllers* controllers) { controllers_ = controllers; }

 private:
  LayoutResult ReadAndBuild(std::string_view sceneName);
  // The faults that stop the built layout from replacing the current scene; otherwise it is on screen.
  std::vector<std::string> Replace(Layout layout);
  void Activate(Layout layout, std::unique_ptr<Lifetime> sceneLifetime);

  Runtime& runtime_;
  LayoutSource& source_;
  LayoutLoader loader_;
  std::string activeScene_;
  std::unique_ptr<Lifetime> sceneLifetime_ = std::make_unique<Lifetime>();
  SceneControllers* controllers_ = nullptr;
  Lifetime lifetime_;
};

}  // namespace tarvolo::runtime
