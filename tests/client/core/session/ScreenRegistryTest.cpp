/*
 * Checks how screen controllers follow their scenes: made during a load, told when the scene is
 * up, destroyed when it goes. The test controllers write each step to a shared journal, so the
 * expected lists fix both what happened and in what order. Widgets are looked up by path in small
 * JSON layouts, and a controller that misses some makes the scene manager refuse the load and keep
 * the scene before.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/Text.h"
#include "client/core/session/ScreenRegistry.h"
#include "tests/client/core/net/SessionFixture.h"

namespace tarvolo {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Paths follow the nesting: the text is found as 'Header/Coins', while the button sits at the top
// as 'Play'.
constexpr std::string_view kHome = R"({"scene":"HomeScene","nodes":[
  {"name":"Header","kind":"panel","children":[{"name":"Coins","kind":"text","text":"100"}]},
  {"name":"Play","kind":"button"}]})";
constexpr std::string_view kLogin = R"({"scene":"LoginScene","nodes":[{"name":"Panel","kind":"panel"}]})";

// What the controllers of a test did, in order.
std::vector<std::string> journal;

// A controller that fits the home layout and records its construction, its load and its
// destruction.
class HomeScreen final : public Screen {
 public:
  // The constructor runs to its end even when a widget is missing, as the refusal test shows by
  // its 'made' entry. The pointers are therefore only stored here and not used before
  // OnSceneLoaded.
  HomeScreen(const ScreenContext& context, runtime::WidgetBinder& widgets)
      : Screen(context),
        coins_(widgets.Require<runtime::Text>("Header/Coins")),
        play_(widgets.Require<runtime::Button>("Play")) {
    journal.push_back("made");
  }
  ~HomeScreen() override { journal.push_back("destroyed"); }

  void OnSceneLoaded() override {
    journal.push_back("loaded, coins " + coins_->text + ", play on stage " +
                      (play_->node().GetStage() != nullptr ? "yes" : "no"));
    // The task is bound to the scene, so leaving the scene within the second cancels it.
    context().runtime.tasks().After(context().scene, std::chrono::seconds(1), [] { journal.push_back("a second"); });
  }

 private:
  runtime::Text* coins_;
  runtime::Button* play_;
};

// Binds widgets the home layout does not have.
class DemandingHomeScreen final : public Screen {
 public:
  // The first lookup succeeds and the other three fail in different ways: no such text, a node of
  // another kind, no such node. The constructor has to get past each failure for the errors to be
  // reported together.
  DemandingHomeScreen(const ScreenContext& context, runtime::WidgetBinder& widgets) : Screen(context) {
    widgets.Require<runtime::Text>("Header/Coins");
    widgets.Require<runtime::Text>("Header/Gems");
    widgets.Require<runtime::Button>("Header");
    widgets.RequireNode("Shop");
    journal.push_back("made");
  }
};

class ScreenRegistryTest : public testing::SessionFixture {
 protected:
  ScreenRegistryTest() {
    // The journal is global and would otherwise carry entries over from the test before.
    journal.clear();
    layouts.Set("HomeScene", std::string(kHome));
    layouts.Set("LoginScene", std::string(kLogin));
  }
  ScreenRegistry& screens() { return core->screens(); }
  runtime::SceneManager& scenes() { return core->scenes(); }
};

TEST_F(ScreenRegistryTest, AControllerIsMadeWithItsSceneAndDestroyedWithIt) {
  screens().Register<HomeScreen>("HomeScene");
  ASSERT_THAT(scenes().LoadScene("HomeScene"), IsEmpty());
  EXPECT_THAT(journal, ElementsAre("made", "loaded, coins 100, play on stage yes"));
  EXPECT_NE(screens().Current<HomeScreen>(), nullptr);

  ASSERT_THAT(scenes().LoadScene("LoginScene"), IsEmpty());
  // Two seconds go well past the one-second task, so a task that had outlived its scene would have
  // written 'a second' by now.
  runtime.AdvanceSeconds(2.0);
  EXPECT_THAT(journal, ElementsAre("made", "loaded, coins 100, play on stage yes", "destroyed"))
      << "the screen's task ended with its scene";
  EXPECT_EQ(screens().Current(), nullptr);
}

TEST_F(ScreenRegistryTest, TheScreensTasksRunWhileItsSceneIsOnScreen) {
  screens().Register<HomeScreen>("HomeScene");
  scenes().LoadSceneAsync("HomeScene");
  // The asynchronous load needs the runtime to advance; the next full second then covers the delay
  // of the task set at load.
  runtime.AdvanceSeconds(0.1);
  ASSERT_EQ(scenes().ActiveSceneName(), "HomeScene");
  runtime.AdvanceSeconds(1.0);
  EXPECT_THAT(journal, Contains("a second"));
}

TEST_F(ScreenRegistryTest, MissingWidgetsRefuseTheSceneAllNamedTogether) {
  screens().Register<HomeScreen>("LoginScene");  // the login layout has neither of its widgets
  ASSERT_THAT(scenes().LoadScene("HomeScene"), IsEmpty()) << "a scene without a controller loads as it is";
  screens().Register<DemandingHomeScreen>("HomeScene");
  journal.clear();
  log.lines.clear();

  const std::vector<std::string> refused = scenes().LoadScene("HomeScene");
  EXPECT_THAT(refused, ElementsAre(HasSubstr("missing text 'Header/Gems'"), HasSubstr("'Header' has no button"),
                                   HasSubstr("missing node 'Shop'")));
  EXPECT_THAT(log.lines, Contains(HasSubstr("Scene not loaded: HomeScene: missing node 'Shop'")));
  EXPECT_EQ(screens().Current(), nullptr);
  // The refused controller was constructed but got no load call; it has no destructor entry
  // because this class doesn't write one.
  EXPECT_THAT(journal, ElementsAre("made"));

  // Registering the same scene name again replaces the controller that demanded too much.
  screens().Register<HomeScreen>("HomeScene");
  ASSERT_THAT(scenes().LoadScene("HomeScene"), IsEmpty());
  journal.clear();
  // The login layout lacks both 'Header/Coins' and 'Play', hence two errors. HomeScreen is
  // registered for both scenes, so the entries below belong to the refused one while the earlier
  // one lives on.
  EXPECT_THAT(scenes().LoadScene("LoginScene"), ::testing::SizeIs(2));
  EXPECT_EQ(scenes().ActiveSceneName(), "HomeScene") << "the scene before stays";
  EXPECT_NE(screens().Current<HomeScreen>(), nullptr);
  EXPECT_THAT(journal, ElementsAre("made", "destroyed")) << "only the refused controller went";
}

}  // namespace
}  // namespace tarvolo
