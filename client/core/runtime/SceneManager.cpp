/*
 * Switches scenes by reading a layout's text, building it, and only then taking down the current
 * scene. LoadScene does this in one call, while LoadSceneAsync spreads the same steps over three
 * frames and records the outcome in a shared SceneLoad. Both end in Replace, which lets the
 * controllers refuse the layout before Activate changes the stage. A failure up to that point
 * leaves the current scene untouched.
 */
#include "client/core/runtime/SceneManager.h"

#include "client/core/runtime/Diagnostics.h"
#include "client/core/runtime/Runtime.h"

namespace tarvolo::runtime {
namespace {

void ReportAll(const std::vector<std::string>& errors) {
  for (const std::string& error : errors) ReportFailure("Scene not loaded: " + error);
}

}  // namespace

void SceneLoad::OnDone(std::function<void(const SceneLoad&)> callback) {
  // An empty std::function throws when called, so it is dropped here rather than stored.
  if (!callback) return;
  if (done_) {
    callback(*this);
  } else {
    onDone_.push_back(std::move(callback));
  }
}

void SceneLoad::Finish() {
  // The flag is set before the callbacks run, so one that registers another through OnDone has it
  // called at once. On failure progress keeps its last value, such as 0.3 when building fails.
  done_ = true;
  if (errors_.empty()) progress_ = 1.0F;
  for (auto& callback : std::exchange(onDone_, {})) callback(*this);
}

SceneManager::SceneManager(Runtime& runtime, LayoutSource& source, const ComponentRegistry* registry)
    : runtime_(runtime), source_(source), loader_(registry) {}

LayoutResult SceneManager::ReadAndBuild(std::string_view sceneName) {
  const std::string name(sceneName);
  if (!IsValidSceneName(sceneName)) return {std::nullopt, {"\"" + name + "\" is not a scene name"}};
  std::optional<std::string> text = source_.Read(sceneName);
  if (!text) return {std::nullopt, {name + ": no layout for this scene"}};
  return loader_.LoadText(*text, sceneName);
}

std::vector<std::string> SceneManager::Replace(Layout layout) {
  // The new lifetime exists before the scene is accepted, so controllers can tie work to it in
  // Prepare. On refusal it is dropped and the current scene's lifetime continues.
  auto next = std::make_unique<Lifetime>();
  if (controllers_) {
    std::vector<std::string> refused = controllers_->Prepare(layout, next->Token());
    if (!refused.empty()) {
      ReportAll(refused);
      return refused;
    }
  }
  Activate(std::move(layout), std::move(next));
  return {};
}

void SceneManager::Activate(Layout layout, std::unique_ptr<Lifetime> sceneLifetime) {
  // The order matters: the old controller ends while its nodes still exist, and the stage is
  // emptied before the new nodes arrive.
  if (controllers_) controllers_->EndScene();
  sceneLifetime_ = std::move(sceneLifetime);  // the old scene's tasks end here
  Stage& stage = runtime_.stage();
  stage.ClearScene();
  activeScene_ = layout.scene;
  std::vector<Node*> persistent = layout.persistent;
  layout.AttachTo(stage.SceneRoot());
  // MarkPersistent accepts only nodes already on the stage, so this follows AttachTo.
  for (Node* node : persistent) stage.MarkPersistent(*node);
  stage.RunPendingStarts();
  if (controllers_) controllers_->BeginScene();
  sceneLoaded.Invoke(activeScene_);
}

std::vector<std::string> SceneManager::LoadScene(std::string_view sceneName) {
  LayoutResult result = ReadAndBuild(sceneName);
  if (!result.layout) {
    ReportAll(result.errors);
    return result.errors;
  }
  return Replace(std::move(*result.layout));
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view sceneName) {
  auto load = std::make_shared<SceneLoad>();
  load->sceneName_ = std::string(sceneName);
  auto text = std::make_shared<std::optional<std::string>>();
  auto built = std::make_shared<std::optional<Layout>>();
  auto step = std::make_shared<int>(0);
  // The handle is shared with the task so the task can cancel itself. Its owner is the manager's
  // lifetime, not the scene's, so a scene change in the meantime does not stop the load.
  auto frame = std::make_shared<TaskHandle>();
  *frame = runtime_.tasks().EachFrame(lifetime_.Token(), [this, load, text, built, step, frame] {
    auto fail = [&](std::vector<std::string> errors) {
      frame->Cancel();
      ReportAll(errors);
      load->errors_ = std::move(errors);
      load->Finish();
    };
    // The counter moves on before the step runs: the first frame reads, the second builds, the
    // third replaces.
    switch ((*step)++) {
      case 0:
        if (!IsValidSceneName(load->sceneName_)) return fail({"\"" + load->sceneName_ + "\" is not a scene name"});
        *text = source_.Read(load->sceneName_);
        if (!*text) return fail({load->sceneName_ + ": no layout for this scene"});
        load->progress_ = 0.3F;
        return;
      case 1: {
        LayoutResult result = loader_.LoadText(**text, load->sceneName_);
        if (!result.layout) return fail(std::move(result.errors));
        *built = std::move(result.layout);
        load->progress_ = 0.9F;
        return;
      }
      default:
        frame->Cancel();
        // Replace has already reported any refusal, so the errors are stored directly instead of
        // through fail, which would report them twice.
        load->errors_ = Replace(std::move(**built));
        load->Finish();
        return;
    }
  });
  return load;
}

}  // namespace tarvolo::runtime
