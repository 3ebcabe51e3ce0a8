/*
 * Checks how scenes are loaded from JSON layouts onto a runtime's stage, at once or over several
 * frames, and what a scene change ends or keeps. The fixture wires an in-memory layout source to a
 * scene manager and collects loaded-scene names and failure lines in two vectors that the tests
 * compare. Loading returns a list of errors, so an empty list means success, and a failed load
 * leaves the current scene in place. The last tests read layouts from a real folder and look up
 * widgets in a loaded scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "client/core/runtime/Diagnostics.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/runtime/SceneManager.h"
#include "client/core/runtime/WidgetBinder.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/Text.h"

namespace tarvolo::runtime {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

class SceneManagerTest : public ::testing::Test {
 protected:
  // LoginScene mixes an ordinary node with a persistent one, HomeScene gives something to change
  // to, and BrokenScene has a node kind that the loader refuses. The failure sink is shared by the
  // whole process, so the earlier one is kept for the destructor.
  SceneManagerTest() {
    layouts.Set("LoginScene", R"({ "scene": "LoginScene", "nodes": [
        { "name": "Login", "kind": "button" },
        { "name": "Loading", "kind": "panel", "persistent": true } ] })");
    layouts.Set("HomeScene", R"({ "scene": "HomeScene", "nodes": [ { "name": "Header", "kind": "text" } ] })");
    layouts.Set("BrokenScene", R"({ "nodes": [ { "name": "X", "kind": "nope" } ] })");
    previousSink = SetFailureSink([this](std::string_view line) { failures.emplace_back(line); });
    scenes.sceneLoaded.AddListener([this](const std::string& name) { loaded.push_back(name); });
  }
  // The installed sink captures this fixture, so it must be taken out before the vectors it writes
  // to are gone.
  ~SceneManagerTest() override { SetFailureSink(previousSink); }

  Runtime runtime;
  MemoryLayoutSource layouts;
  // Built from the two members above it, so it has to stay declared after them.
  SceneManager scenes{runtime, layouts};
  std::vector<std::string> loaded;
  std::vector<std::string> failures;
  FailureSink previousSink;
};

TEST_F(SceneManagerTest, LoadingAtOncePutsTheSceneOnTheStage) {
  EXPECT_TRUE(scenes.LoadScene("LoginScene").empty());
  EXPECT_EQ(scenes.ActiveSceneName(), "LoginScene");
  EXPECT_NE(runtime.stage().SceneRoot().Find("Login"), nullptr);
  // A persistent node goes under its own root, apart from the scene's nodes, which is what lets it
  // outlive a scene change.
  EXPECT_NE(runtime.stage().PersistentRoot().Find("Loading"), nullptr);
  EXPECT_EQ(loaded, std::vector<std::string>{"LoginScene"});
}

TEST_F(SceneManagerTest, ChangingSceneEndsTheOldScenesTasksAndTweensButKeepsPersistentNodes) {
  scenes.LoadScene("LoginScene");
  Node& login = *runtime.stage().Find("Login");
  std::vector<std::string> ran;
  // All four pieces of work are due at 1 s, but the scene changes at 0.5 s. Only work owned by the
  // persistent node should therefore still be there when its moment comes.
  runtime.tasks().After(scenes.SceneToken(), seconds(1), [&] { ran.push_back("scene task"); });
  runtime.tasks().Every(login.Token(), seconds(1), [&] { ran.push_back("node task"); });
  runtime.tweens().MoveLocal(login, {5.0F, 5.0F, 0.0F}, seconds(1)).SetOnComplete([&] { ran.push_back("tween"); });
  Node& loading = *runtime.stage().Find("Loading");
  runtime.tasks().After(loading.Token(), seconds(1), [&] { ran.push_back("persistent task"); });

  runtime.Advance(milliseconds(500));
  scenes.LoadScene("HomeScene");
  runtime.Advance(seconds(2));
  EXPECT_EQ(ran, std::vector<std::string>{"persistent task"});
  EXPECT_EQ(runtime.stage().Find("Login"), nullptr);
  // Comparing addresses shows that the very same node was kept, not an equal one built again.
  EXPECT_EQ(runtime.stage().Find("Loading"), &loading);
  EXPECT_EQ(runtime.tweens().RunningCount(), 0u);
}

TEST_F(SceneManagerTest, AFaultyOrMissingSceneIsReportedAndTheCurrentSceneStays) {
  scenes.LoadScene("HomeScene");
  // Node errors carry a "scene/node" path, so a faulty layout can be traced to the node that
  // caused it.
  EXPECT_EQ(scenes.LoadScene("BrokenScene"), std::vector<std::string>{"BrokenScene/X: unknown kind \"nope\""});
  EXPECT_EQ(scenes.LoadScene("GameScene"), std::vector<std::string>{"GameScene: no layout for this scene"});
  // The message differs from the one for a missing layout: a malformed name is refused as a name.
  EXPECT_EQ(scenes.LoadScene("../etc/passwd"), std::vector<std::string>{"\"../etc/passwd\" is not a scene name"});
  EXPECT_EQ(scenes.ActiveSceneName(), "HomeScene");
  EXPECT_NE(runtime.stage().Find("Header"), nullptr);
  EXPECT_EQ(failures.size(), 3u);
  // The sink gets the returned error with a prefix, one line for each failed load.
  EXPECT_EQ(failures[0], "Scene not loaded: BrokenScene/X: unknown kind \"nope\"");
}

TEST_F(SceneManagerTest, BackgroundLoadReportsProgressAndSwapsScenesWhenDone) {
  scenes.LoadScene("LoginScene");
  auto load = scenes.LoadSceneAsync("HomeScene");
  bool done = false;
  // No frame has run since the load started, so the callback is in place before the load can
  // finish.
  load->OnDone([&](const SceneLoad& l) { done = l.succeeded(); });

  std::vector<float> progress{load->progress()};
  // The load needs three frames: progress goes from 0 to 0.3, 0.9 and 1. The old scene stays on
  // the stage for the first two and is replaced in the third.
  for (int frame = 0; frame < 3; ++frame) {
    runtime.Tick(kFrameInterval);
    progress.push_back(load->progress());
    if (frame < 2) {
      EXPECT_NE(runtime.stage().Find("Login"), nullptr);  // the old scene shows meanwhile
    }
  }
  EXPECT_EQ(progress, (std::vector<float>{0.0F, 0.3F, 0.9F, 1.0F}));
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(done);
  EXPECT_EQ(scenes.ActiveSceneName(), "HomeScene");
  EXPECT_EQ(runtime.stage().Find("Login"), nullptr);

  // A background load that fails still becomes done, so callers must look at succeeded() as well
  // as isDone().
  auto failed = scenes.LoadSceneAsync("BrokenScene");
  runtime.Advance(milliseconds(100));
  EXPECT_TRUE(failed->isDone());
  EXPECT_FALSE(failed->succeeded());
  EXPECT_EQ(failed->errors().size(), 1u);
  EXPECT_EQ(scenes.ActiveSceneName(), "HomeScene");
}

TEST_F(SceneManagerTest, LayoutsAreReadFromAFolderByPlainSceneNamesOnly) {
  // The process id keeps test processes that run side by side out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() /
                      ("tarvolo-layouts-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // source reads it.
  std::ofstream(folder / "SplashScene.json") << R"({ "nodes": [ { "name": "Logo", "kind": "image" } ] })";
  DirectoryLayoutSource source(folder);
  EXPECT_TRUE(source.Read("SplashScene").has_value());
  EXPECT_FALSE(source.Read("Missing").has_value());
  // Empty names, separators, spaces and dots are refused. The last entry is the name of a file
  // that does exist, yet it is no scene name, because the source takes names without their
  // extension.
  for (const char* bad : {"", "../SplashScene", "Splash/Scene", "Splash Scene", "SplashScene.json"}) {
    EXPECT_FALSE(IsValidSceneName(bad)) << bad;
    EXPECT_FALSE(source.Read(bad).has_value()) << bad;
  }
  SceneManager fromFolder(runtime, source);
  EXPECT_TRUE(fromFolder.LoadScene("SplashScene").empty());
  std::filesystem::remove_all(folder);
}

TEST_F(SceneManagerTest, ControllersBindTheirWidgetsAndSeeEveryMissingOneAtOnce) {
  scenes.LoadScene("LoginScene");
  WidgetBinder binder(runtime.stage().SceneRoot(), "LoginScene");
  EXPECT_NE(binder.Require<Button>("Login"), nullptr);
  // The node exists but has no text, which gives a different message from a node that is missing
  // altogether.
  EXPECT_EQ(binder.Require<Text>("Login"), nullptr);
  EXPECT_EQ(binder.Require<Button>("Panel/Submit"), nullptr);
  EXPECT_EQ(binder.RequireNode("Title"), nullptr);
  EXPECT_FALSE(binder.ok());
  // Lookups go on after a failure and the binder gathers their messages in call order, so one run
  // shows everything that is wrong with a layout.
  EXPECT_EQ(binder.Error(),
            "LoginScene: node 'Login' has no text; LoginScene: missing button 'Panel/Submit'; "
            "LoginScene: missing node 'Title'");
  // Each message also went to the failure sink, unchanged and without the prefix that scene
  // loading adds.
  EXPECT_EQ(failures, binder.missing());
}

}  // namespace
}  // namespace tarvolo::runtime
