#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "client/core/runtime/FrameDemand.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/Canvas.h"
#include "client/core/runtime/widgets/FadeGroup.h"
#include "client/core/runtime/widgets/Image.h"
#include "client/core/runtime/widgets/InputField.h"
#include "client/core/runtime/widgets/Text.h"

namespace tarvolo::runtime {
namespace {

using std::chrono::milliseconds;

// A small screen: a panel with a fade group holding a title, a chip, a name field and a button, and a hidden hint.
class FrameDemandTest : public ::testing::Test {
 protected:
  FrameDemandTest() {
    panel.SetSize({800, 600});
    group = &panel.AddComponent<FadeGroup>();
    title = &Place("Title").AddComponent<Text>();
    title->text = "Table";
    chip = &Place("Chip").AddComponent<Image>();
    chip->sprite = "Chips/1";
    field = &Place("Name").AddComponent<InputField>();
    button = &Place("Chaal").AddComponent<Button>();
    field->placeholder = "Your name";
    Node& hint = Place("Hint");
    hintText = &hint.AddComponent<Text>();
    hint.SetActive(false);
  }

  Node& Place(const char* name) {
    Node& node = panel.CreateChild(name);
    node.SetSize({200, 80});
    return node;
  }

  // How many of the next `frames` frames ask to be drawn.
  int FramesAsked(int frames) {
    int asked = 0;
    for (int i = 0; i < frames; ++i) {
      runtime.Advance(kFrameInterval);
      if (demand.FrameNeeded()) ++asked;
    }
    return asked;
  }

  Runtime runtime;
  FrameDemand demand{runtime};
  Node& panel = runtime.stage().SceneRoot().CreateChild("Panel");
  FadeGroup* group = nullptr;
  Text* title = nullptr;
  Image* chip = nullptr;
  InputField* field = nullptr;
  Button* button = nullptr;
  Text* hintText = nullptr;
};

TEST_F(FrameDemandTest, AStillStageAsksForItsFirstFrameOnlyWhileTasksKeepRunning) {
  EXPECT_EQ(FramesAsked(1), 1);

  int ticks = 0;
  int checks = 0;
  runtime.tasks().EachFrame(panel.Token(), [&] { ++ticks; });
  runtime.tasks().Every(panel.Token(), milliseconds(500), [&] { ++checks; });
  EXPECT_EQ(FramesAsked(600), 0);  // ten seconds
  EXPECT_EQ(ticks, 600);
  EXPECT_EQ(checks, 20);
}

TEST_F(FrameDemandTest, ATweenAsksForEveryFrameUntilItEnds) {
  FramesAsked(1);
  runtime.tweens().MoveAnchored(panel, {0, 300, 0}, milliseconds(500));
  EXPECT_EQ(FramesAsked(30), 30);  // the 30th frame reaches 500 ms and draws the end position
  EXPECT_EQ(FramesAsked(60), 0);

  // A delayed fade asks through its delay too: the tween is running.
  runtime.tweens().Alpha(*group, 0.5F, milliseconds(100)).SetDelay(milliseconds(100));
  EXPECT_EQ(FramesAsked(12), 12);
  EXPECT_EQ(FramesAsked(60), 0);
  EXPECT_FLOAT_EQ(group->alpha(), 0.5F);
}

TEST_F(FrameDemandTest, EachChangeToWhatIsShownAsksForOneFrame) {
  struct Case {
    const char* change;
    std::function<void()> apply;
  };
  const Case cases[] = {
      {"title text", [&] { title->text = "Table 2"; }},
      {"title colour", [&] { title->color = {1, 0, 0, 1}; }},
      {"title size", [&] { title->fontSize = 48; }},
      {"title alignment", [&] { title->alignment = TextAlignment::Left; }},
      {"chip sprite", [&] { chip->sprite = "Chips/6"; }},
      {"chip fill", [&] { chip->SetFillAmount(0.5F); }},
      {"chip tint", [&] { chip->color.a = 0.5F; }},
      {"chip moved", [&] { chip->node().SetAnchoredPosition({10, 0, 0}); }},
      {"chip resized", [&] { chip->node().SetSize({100, 100}); }},
      {"chip scaled", [&] { chip->node().SetLocalScale({2, 2, 1}); }},
      {"chip hidden", [&] { chip->node().SetActive(false); }},
      {"chip shown", [&] { chip->node().SetActive(true); }},
      {"field typed into", [&] { field->SetText("Meera"); }},
      {"field focused", [&] { field->SetFocused(true); }},
      {"field placeholder", [&] { field->placeholder = "Name"; }},
      {"button switched off", [&] { button->SetInteractable(false); }},
      {"button switched on", [&] { button->SetInteractable(true); }},
      {"panel faded", [&] { group->SetAlpha(0.25F); }},
      {"panel moved", [&] { panel.SetAnchoredPosition({0, -40, 0}); }},
      {"node added", [&] { panel.CreateChild("Badge").AddComponent<Image>(); }},
      {"node destroyed", [&] { panel.Find("Badge")->Destroy(); }},
      {"title drawn on top", [&] { title->node().SetAsLastSibling(); }},
      {"title on its own canvas", [&] {
         auto& canvas = title->node().AddComponent<Canvas>();
         canvas.overrideSorting = true;
         canvas.sortingOrder = -1;
       }},
  };
  FramesAsked(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    c.apply();
    EXPECT_EQ(FramesAsked(1), 1);
    EXPECT_EQ(FramesAsked(3), 0);
  }
}

TEST_F(FrameDemandTest, ChangesThatShowNothingAskForNothing) {
  FramesAsked(1);
  hintText->text = "Tap a seat";  // on a hidden node
  EXPECT_EQ(FramesAsked(3), 0);

  title->text = "Lobby";
  title->text = "Table";  // undone before the frame
  EXPECT_EQ(FramesAsked(3), 0);
}

TEST_F(FrameDemandTest, AChangeFromATimedTaskAsksOnceAtItsMoment) {
  FramesAsked(1);
  runtime.tasks().After(panel.Token(), milliseconds(2000), [&] { title->text = "Your turn"; });
  EXPECT_EQ(FramesAsked(119), 0);  // 1.983 s
  EXPECT_EQ(FramesAsked(1), 1);
  EXPECT_EQ(FramesAsked(60), 0);
}

// A loop that sleeps as long as it is told between ticks still runs each timed task at its own moment, on either
// time line, and keeps ticking at the frame's pace while something moves.
TEST_F(FrameDemandTest, ASleepingLoopWakesExactlyWhenTheNextTaskFallsDue) {
  FramesAsked(1);
  EXPECT_EQ(demand.NextTickIn(false), std::nullopt);
  EXPECT_EQ(demand.NextTickIn(true), kFrameInterval);

  std::optional<Duration> ranAt;
  runtime.tasks().After(panel.Token(), milliseconds(2000), [&] { ranAt = runtime.clock().RealTimeSinceStartup(); },
                        TimeKind::Real);
  const Duration start = runtime.clock().RealTimeSinceStartup();
  const std::optional<Duration> wait = demand.NextTickIn(false);
  ASSERT_EQ(wait, milliseconds(2000));
  runtime.Tick(*wait);
  EXPECT_EQ(ranAt, start + milliseconds(2000));
  EXPECT_EQ(demand.NextTickIn(false), std::nullopt);

  runtime.clock().SetTimeScale(0.5);
  runtime.tasks().After(panel.Token(), milliseconds(1000), [&] { ranAt = runtime.clock().RealTimeSinceStartup(); });
  runtime.tasks().After(panel.Token(), milliseconds(9000), [] {}, TimeKind::Real);
  ASSERT_EQ(demand.NextTickIn(false), milliseconds(2000));  // one game second at half speed
  const Duration before = runtime.clock().RealTimeSinceStartup();
  runtime.Tick(*demand.NextTickIn(false));
  EXPECT_EQ(ranAt, before + milliseconds(2000));
  EXPECT_EQ(demand.NextTickIn(false), milliseconds(7000));

  runtime.clock().SetTimeScale(0.0);  // a stopped game clock brings no game task due
  runtime.tasks().After(panel.Token(), milliseconds(10), [] {});
  EXPECT_EQ(demand.NextTickIn(false), milliseconds(7000));

  runtime.clock().SetTimeScale(1.0);
  runtime.tasks().EachFrame(panel.Token(), [] {}, FrameTaskKind::Watches);
  EXPECT_EQ(demand.NextTickIn(false), milliseconds(10));  // the game task the stopped clock held
  TaskHandle fade = runtime.tasks().EachFrame(panel.Token(), [] {});  // animates, even in a frame that holds still
  EXPECT_EQ(demand.NextTickIn(false), kFrameInterval);
  fade.Cancel();
  bool ringRuns = true;  // animates only while a turn lasts
  runtime.tasks().EachFrame(panel.Token(), [] {}, [&] { return ringRuns; });
  EXPECT_EQ(demand.NextTickIn(false), kFrameInterval);
  ringRuns = false;
  EXPECT_EQ(demand.NextTickIn(false), milliseconds(10));
  runtime.tweens().Value(panel, 0.F, 1.F, milliseconds(500));
  EXPECT_EQ(demand.NextTickIn(false), kFrameInterval);
}

}  // namespace
}  // namespace tarvolo::runtime
