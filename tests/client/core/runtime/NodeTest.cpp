/*
 * Covers the node tree: placement by anchors, pivot and scale, activity and component hooks,
 * lookup by path, moving, cloning, and the end of a node's tasks. Nodes hang under the runtime's
 * scene root, as the screen size, the Start calls and the timers come from there. Hook order is
 * checked through a journal that Probe components write to, and refused operations through a
 * temporary failure sink.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/runtime/Diagnostics.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/Image.h"

namespace tarvolo::runtime {
namespace {

// Records its hooks, in order, into a shared journal.
class Probe : public Component {
 public:
  // The journal is held by reference, so it must outlive the node that owns the probe.
  Probe(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

 protected:
  void OnEnable() override { journal_.push_back(tag_ + ".enable"); }
  void OnDisable() override { journal_.push_back(tag_ + ".disable"); }
  void Start() override { journal_.push_back(tag_ + ".start"); }
  void OnDestroy() override { journal_.push_back(tag_ + ".destroy"); }

 private:
  std::vector<std::string>& journal_;
  std::string tag_;
};

class NodeTest : public ::testing::Test {
 protected:
  Node& Scene() { return runtime.stage().SceneRoot(); }
  std::vector<std::string> journal;  // outlives the runtime, whose nodes write to it as they go
  Runtime runtime;
};

TEST_F(NodeTest, RectanglesArePlacedByAnchorsAndPivotInTheirParent) {
  Node& panel = Scene().CreateChild("Panel");
  // Centred means the lower left corner lies at ((1920 - 800) / 2, (1080 - 600) / 2) = (560, 240).
  panel.SetSize({800.0F, 600.0F});  // centred on the 1920 × 1080 screen
  EXPECT_EQ(panel.WorldRect(), (Rect{560.0F, 240.0F, 800.0F, 600.0F}));

  struct Case {
    Vec2 anchorMin, anchorMax, pivot;
    Vec3 anchored;
    Vec2 sizeDelta;
    Rect expected;
  };
  // y grows upwards, and a rectangle is given by its lower left corner and size. In the first case
  // the panel's top-left corner is (560, 840); moving by (10, -20) gives (570, 820), and the 50 of
  // height hangs below, so y is 770. Where the anchors are apart, sizeDelta is added to the
  // distance between them: 800 - 40 = 760 wide.
  const Case cases[] = {
      // top-left corner, pivot top-left, moved 10 right and 20 down
      {{0, 1}, {0, 1}, {0, 1}, {10, -20, 0}, {100, 50}, {570, 770, 100, 50}},
      // stretched over the parent with a 20 inset on every side
      {{0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0, 0}, {-40, -40}, {580, 260, 760, 560}},
      // bottom edge stretched horizontally, 100 high
      {{0, 0}, {1, 0}, {0.5F, 0}, {0, 0, 0}, {0, 100}, {560, 240, 800, 100}},
  };
  for (const Case& c : cases) {
    Node& child = panel.CreateChild("Child");
    child.SetRect({c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.sizeDelta});
    EXPECT_EQ(child.WorldRect(), c.expected);
    child.Destroy();
  }
}

TEST_F(NodeTest, ANegativeScaleMirrorsTheRectangleAboutItsPivot) {
  Node& arrow = Scene().CreateChild("Arrow");
  arrow.SetRect({{0, 0}, {0, 0}, {0, 1}, {100, 200, 0}, {40, 10}});  // pivot at the top-left corner
  // Unscaled, the arrow covers x 100..140 and y 190..200. Scaling by -1 and -2 about the pivot
  // (100, 200) turns that into x 60..100 and y 200..220, and the resulting rectangle keeps a
  // positive size.
  arrow.SetLocalScale({-1.0F, -2.0F, 1.0F});
  EXPECT_EQ(arrow.WorldRect(), (Rect{60.0F, 200.0F, 40.0F, 20.0F}));
}

TEST_F(NodeTest, LocalAndWorldPositionsFollowTheParentsScale) {
  Node& parent = Scene().CreateChild("Parent");
  parent.SetLocalPosition({100.0F, 100.0F, 0.0F});
  parent.SetLocalScale({2.0F, 2.0F, 1.0F});
  Node& child = parent.CreateChild("Child");
  child.SetLocalPosition({10.0F, 5.0F, 0.0F});
  // The parent's scale applies to the child's offset: 100 + 10 * 2 = 120 and 100 + 5 * 2 = 110.
  EXPECT_EQ(child.WorldPosition(), (Vec3{120.0F, 110.0F, 0.0F}));
  EXPECT_EQ(child.WorldScale(), (Vec3{2.0F, 2.0F, 1.0F}));

  child.SetWorldPosition({300.0F, 300.0F, 0.0F});
  // The reverse of the above: (300 - 100) / 2 = 100.
  EXPECT_EQ(child.LocalPosition(), (Vec3{100.0F, 100.0F, 0.0F}));

  Node& other = Scene().CreateChild("Other");
  // With true the child keeps its place and size on the stage, so its local values change to make
  // up for the parent's scale it has lost.
  child.SetParent(other, true);
  EXPECT_EQ(child.WorldPosition(), (Vec3{300.0F, 300.0F, 0.0F}));
  EXPECT_EQ(child.WorldScale(), (Vec3{2.0F, 2.0F, 1.0F}));
}

TEST_F(NodeTest, ComponentsFollowActivityAndStartOnceBeforeTheirFirstFrame) {
  Node& panel = Scene().CreateChild("Panel");
  Node& hidden = panel.CreateChild("Hidden");
  hidden.SetActive(false);
  panel.AddComponent<Probe>(journal, "panel");
  hidden.AddComponent<Probe>(journal, "hidden");
  EXPECT_EQ(journal, std::vector<std::string>{"panel.enable"});

  runtime.Tick(kFrameInterval);
  panel.SetActive(false);
  panel.SetActive(true);
  hidden.SetActive(true);
  runtime.Tick(kFrameInterval);
  runtime.Tick(kFrameInterval);
  panel.Destroy();
  // Start waits for the first tick in which the component is active and does not run again when
  // the panel is switched back on. On destruction the parent's hooks run before the child's, and
  // each disable comes before its destroy.
  EXPECT_EQ(journal, (std::vector<std::string>{"panel.enable", "panel.start", "panel.disable", "panel.enable",
                                               "hidden.enable", "hidden.start", "panel.disable", "panel.destroy",
                                               "hidden.disable", "hidden.destroy"}));
}

TEST_F(NodeTest, InactiveParentHidesItsSubtreeAndKeepsTheChildsOwnFlag) {
  Node& parent = Scene().CreateChild("Parent");
  Node& child = parent.CreateChild("Child");
  child.AddComponent<Probe>(journal, "child");
  parent.SetActive(false);
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  child.SetActive(false);
  parent.SetActive(true);  // the child stays off: its own flag is off
  EXPECT_FALSE(child.ActiveInHierarchy());
  // Only changes in effective activity reach the hooks. Switching off the child's own flag while
  // the parent was already inactive adds no second disable.
  EXPECT_EQ(journal, (std::vector<std::string>{"child.enable", "child.disable"}));
}

TEST_F(NodeTest, FindsNodesByPathAndNameOnly) {
  Node& header = Scene().CreateChild("Header");
  Node& coins = header.CreateChild("Coins");
  Node& label = coins.CreateChild("Label");
  EXPECT_EQ(Scene().Find("Header/Coins/Label"), &label);
  EXPECT_EQ(runtime.stage().Find("Header/Coins"), &coins);
  EXPECT_EQ(Scene().FindDescendant("Label"), &label);
  // A path must match in full and in case: an empty path, an empty segment, an unknown name and a
  // lower-case name all find nothing.
  for (const char* bad : {"", "Header/", "/Header", "Header//Coins", "Header/Gold", "header"}) {
    EXPECT_EQ(Scene().Find(bad), nullptr) << bad;
  }
}

TEST_F(NodeTest, RefusesToMoveANodeUnderItself) {
  std::vector<std::string> failures;
  FailureSink previous = SetFailureSink([&](std::string_view line) { failures.emplace_back(line); });
  Node& parent = Scene().CreateChild("Parent");
  Node& child = parent.CreateChild("Child");
  parent.SetParent(child);
  Scene().Destroy();
  // Restored before the assertions, because a failing ASSERT leaves the test at once and would
  // keep a sink that refers to a local list.
  SetFailureSink(previous);
  EXPECT_EQ(child.Parent(), &parent);
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_NE(failures[0].find("under itself"), std::string::npos);
  EXPECT_NE(failures[1].find("Cannot destroy root"), std::string::npos);
}

TEST_F(NodeTest, CloneCopiesTheTreeAndWidgetSettingsButNotListeners) {
  Node& card = Scene().CreateChild("Card");
  card.SetSize({120.0F, 160.0F});
  auto& image = card.AddComponent<Image>();
  image.sprite = "Cards/As";
  image.SetFillAmount(0.5F);
  int clicks = 0;
  card.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  card.CreateChild("Glow").SetActive(false);
  card.AddComponent<Probe>(journal, "probe");  // behaviours are not copied

  std::unique_ptr<Node> copy = card.Clone();
  EXPECT_EQ(copy->Size(), (Vec2{120.0F, 160.0F}));
  EXPECT_EQ(copy->GetComponent<Image>()->sprite, "Cards/As");
  EXPECT_FLOAT_EQ(copy->GetComponent<Image>()->fillAmount(), 0.5F);
  EXPECT_EQ(copy->GetComponent<Probe>(), nullptr);
  ASSERT_NE(copy->Find("Glow"), nullptr);
  EXPECT_FALSE(copy->Find("Glow")->ActiveSelf());
  // The copy accepts the click, but the counter stays at 0 because the listener remained with the
  // original button.
  EXPECT_TRUE(copy->GetComponent<Button>()->Click());
  EXPECT_EQ(clicks, 0);
}

TEST_F(NodeTest, TasksOwnedByANodeEndWithIt) {
  Node& row = Scene().CreateChild("Row");
  int runs = 0;
  runtime.tasks().Every(row.Token(), std::chrono::seconds(1), [&] { ++runs; });
  runtime.Advance(std::chrono::seconds(2));
  row.Destroy();
  runtime.Advance(std::chrono::seconds(2));
  // The task ran at one and two seconds. The two seconds after the row is destroyed add nothing,
  // as the task was tied to the row's token.
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace tarvolo::runtime
