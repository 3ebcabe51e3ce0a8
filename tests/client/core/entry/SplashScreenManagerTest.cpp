/*
 * Runs the splash screen on a simulated clock, from its fade in to the location check and on to
 * the login scene. The opacity function is tested alone with plain durations, while the screen
 * tests load the shipped layout and advance the runtime step by step. Once the splash time is over
 * the client asks the server about the position, and the test's answer decides what follows: an
 * allowed position leads on, a banned one stops at a notice. The remaining cases cover a login
 * scene that cannot be loaded and the texts that the shipped layout shows.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "client/core/entry/SplashScreenManager.h"
#include "client/core/entry/EntryTimings.h"
#include "client/core/runtime/widgets/FadeGroup.h"
#include "client/core/runtime/widgets/Text.h"
#include "tests/client/core/ui/common/GeneralFunctionFixture.h"

namespace tarvolo {
namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::string ShippedSplash() {
  std::ifstream file(TARVOLO_ASSETS_DIR "/layouts/SplashScene.json");
  std::stringstream text;
  // The whole file is streamed in one go. If it cannot be opened nothing is inserted and the
  // result is an empty string, so the failure shows up when the scene is loaded.
  text << file.rdbuf();
  return text.str();
}

TEST(SplashOpacityTest, FadesInHoldsAndFadesOut) {
  struct Case {
    runtime::Duration elapsed;
    float opacity;
  };
  // With a fade of 2 s and a hold of 1 s, 500 ms is a quarter of the fade in and gives 0.25. The
  // hold covers 2 s to 3 s, 4 s is halfway through the fade out and gives 0.5, and from 5 s on the
  // result stays 0.
  for (const Case& c : {Case{0s, 0.0F}, Case{500ms, 0.25F}, Case{2s, 1.0F}, Case{2500ms, 1.0F}, Case{3s, 1.0F},
                        Case{4s, 0.5F}, Case{5s, 0.0F}, Case{9s, 0.0F}}) {
    SCOPED_TRACE(c.elapsed.count());
    EXPECT_FLOAT_EQ(SplashOpacity(c.elapsed, 2s, 1s), c.opacity);
  }
  // A zero fade is the edge case where elapsed time divided by fade time has no value, so full
  // opacity is expected from the first moment.
  EXPECT_FLOAT_EQ(SplashOpacity(0s, 0s, 1s), 1.0F) << "no fade time shows the splash at once";
}

class SplashScreenManagerTest : public testing::GeneralFunctionFixture {
 protected:
  SplashScreenManagerTest() { layouts.Set("SplashScene", ShippedSplash()); }

  // The location check the splash hands over to asks the server about the position; it is allowed.
  void AllowThePosition() {
    // The check must have been sent exactly once before it is answered, which also catches a test
    // that has not advanced the clock far enough.
    ASSERT_EQ(CallsTo("geolocation/check-ban"), 1);
    http.AnswerBody(ReplyBody(200, "ok", Json{{"IsBanned", false}, {"State", "Delhi"}, {"Country", "India"}}));
  }

  void ShowSplash() { ASSERT_THAT(core->scenes().LoadScene("SplashScene"), IsEmpty()); }
  float Opacity(const char* name = "Splash") const {
    const runtime::Node* splash = runtime.stage().Find(name);
    // No real opacity is negative, so -1 makes a missing node fail the comparison instead of
    // passing as a transparent splash.
    return splash ? splash->GetComponent<runtime::FadeGroup>()->alpha() : -1.0F;
  }
  const std::string& Scene() const { return core->scenes().ActiveSceneName(); }
};

TEST_F(SplashScreenManagerTest, FadesInHoldsFadesOutThenChecksTheLocationOnTheWayToTheLoginScene) {
  ShowSplash();
  ASSERT_NE(core->screens().Current<SplashScreenManager>(), nullptr);
  EXPECT_FLOAT_EQ(Opacity(), 0.0F);
  EXPECT_FLOAT_EQ(Opacity("Background"), 0.0F);
  runtime.Advance(1s);
  EXPECT_FLOAT_EQ(Opacity(), 0.5F);
  EXPECT_FLOAT_EQ(Opacity("Background"), 0.5F);
  runtime.Advance(1s);
  EXPECT_FLOAT_EQ(Opacity(), 1.0F);
  runtime.Advance(1s);
  EXPECT_FLOAT_EQ(Opacity(), 1.0F);
  runtime.Advance(1s);
  EXPECT_FLOAT_EQ(Opacity(), 0.5F);
  EXPECT_FLOAT_EQ(Opacity("Background"), 1.0F) << "the felt stays as the splash fades out";
  // Four seconds have passed, so this stops 1 ms short of the end. Together with the next step it
  // pins the check to the 5 s mark and not merely somewhere near it.
  runtime.Advance(999ms);
  EXPECT_EQ(CallsTo("geolocation/check-ban"), 0);
  runtime.Advance(1ms);
  EXPECT_FLOAT_EQ(Opacity(), 0.0F);
  EXPECT_TRUE(LoadingOn()) << "the location check runs behind the loading view";
  EXPECT_EQ(RequestOf(http.Last()), (Json{{"Lat", 28.6139}, {"Long", 77.2090}}))
      << "the splash lasts 5 s with the default durations, then the position is checked";
  EXPECT_EQ(Scene(), "SplashScene");
  AllowThePosition();
  EXPECT_EQ(Scene(), "LoginScene");
  EXPECT_EQ(core->screens().Current(), nullptr);
  EXPECT_EQ(EntryTimings::kSplashFade * 2 + EntryTimings::kSplashHold, 5s);
}

TEST_F(SplashScreenManagerTest, WithoutTheNextSceneTheFailureIsLoggedAndTheSplashStays) {
  // A fresh source drops every layout the fixture had set. Only the common views and the splash
  // are put back, so LoginScene has none and its load must fail.
  layouts = runtime::MemoryLayoutSource{};
  layouts.Set("CommonViews", testing::ShippedCommonViews());
  layouts.Set("SplashScene", ShippedSplash());
  ShowSplash();
  runtime.Advance(5s);
  AllowThePosition();
  EXPECT_EQ(Scene(), "SplashScene");
  EXPECT_THAT(log.lines, Contains(HasSubstr("Scene not loaded: LoginScene: no layout for this scene")));
  EXPECT_THAT(log.lines, Contains(HasSubstr("Splash: the next step (LoginScene) did not start; the splash stays")));
  EXPECT_FLOAT_EQ(Opacity(), 1.0F) << "not a blank screen";
  // The extra time shows that the restored splash neither fades out again nor goes away later.
  runtime.Advance(3s);
  EXPECT_FLOAT_EQ(Opacity(), 1.0F);
  EXPECT_NE(core->screens().Current<SplashScreenManager>(), nullptr);
}

TEST_F(SplashScreenManagerTest, ABannedPositionStopsAtItsNoticeAndNeverReachesTheLoginScene) {
  ShowSplash();
  runtime.Advance(5s);
  http.AnswerBody(ReplyBody(200, "ok", Json{{"IsBanned", true}, {"State", "Assam"}, {"Country", "India"}}));
  // Ten more seconds give a delayed scene change or a repeated check the chance to happen, so the
  // expectations below would notice either.
  runtime.Advance(10s);
  EXPECT_EQ(Scene(), "SplashScene");
  EXPECT_TRUE(View("noticePopupGo").ActiveSelf());
  EXPECT_EQ(Widget<runtime::Text>("NoticeText").text,
            "This game is not available for play in your location. We regret any inconvenience caused.");
  EXPECT_EQ(Widget<runtime::Text>("QuitBtnText").text, "Quit");
  EXPECT_EQ(CallsTo("geolocation/check-ban"), 1);
}

TEST_F(SplashScreenManagerTest, TheShippedSplashShowsNoConnectionDetails) {
  ShowSplash();
  runtime.Advance(2s);
  std::vector<std::string> texts;
  // A lambda held in auto cannot name itself, so std::function is used to let it call itself for
  // the children. It visits a parent before its children, and the texts come out in that order.
  const std::function<void(const runtime::Node&)> collect = [&](const runtime::Node& node) {
    if (const auto* text = node.GetComponent<runtime::Text>()) texts.push_back(text->text);
    for (const auto& child : node.Children()) collect(*child);
  };
  collect(runtime.stage().SceneRoot());
  // The exact list is compared, so any further text added to the layout fails this test, whatever
  // it says.
  EXPECT_THAT(texts, ::testing::ElementsAre("Tarvolo"));
}

}  // namespace
}  // namespace tarvolo
