// What a frame must repaint: nothing on a still stage, the old and new area of what changed, the whole window at
// first, after a resize and when the stage's look changes.

#include <gtest/gtest.h>

#include "client/app/renderer/StageDamage.h"
#include "client/core/runtime/widgets/FadeGroup.h"
#include "client/core/runtime/widgets/Image.h"
#include "client/core/runtime/widgets/Text.h"
#include "tests/client/app/renderer/StageFixture.h"

namespace tarvolo::qt {
namespace {

// A 1920 x 1080 window shows the design area one to one (y down): a panel on the left holding a label, a chip on
// the right.
class StageDamageTest : public StageFixture {
 protected:
  void SetUp() override {
    Load(R"([{"name": "Panel", "kind": "image", "color": [0, 0, 1, 1],
               "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "pos": [100, 100],
                        "size": [400, 300]},
               "children": [{"name": "Label", "kind": "text", "text": "Pot 10", "fontSize": 30,
                             "rect": {"pos": [0, 0], "size": [200, 50]}}]},
             {"name": "Chip", "kind": "image", "color": [1, 0, 0, 1],
              "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "pos": [1500, 800],
                       "size": [80, 80]}}])");
    runtime.Advance(runtime::kFrameInterval);
    EXPECT_EQ(damage.Changed(runtime.stage(), kWindow), QRectF(QPointF(0, 0), kWindow));
  }
  QRectF Changed() { return damage.Changed(runtime.stage(), kWindow); }

  static constexpr QSizeF kWindow{1920, 1080};
  // The design rectangle x, y, width, height (y up) in window pixels, widened for antialiased edges.
  static QRectF Area(double x, double y, double width, double height) {
    return QRectF(x, kWindow.height() - y - height, width, height).adjusted(-2, -2, 2, 2);
  }
  StageDamage damage;
};

TEST_F(StageDamageTest, AStillStageRepaintsNothing) {
  EXPECT_TRUE(Changed().isEmpty());
  runtime.Advance(runtime::kFrameInterval);
  EXPECT_TRUE(Changed().isEmpty());
}

TEST_F(StageDamageTest, AChangedTextRepaintsItsOwnAreaOnly) {
  Node("Panel/Label").GetComponent<runtime::Text>()->text = "Pot 20";
  EXPECT_EQ(Changed(), Area(200, 225, 200, 50));
  EXPECT_TRUE(Changed().isEmpty());
}

TEST_F(StageDamageTest, AMovedNodeRepaintsWhereItWasAndWhereItIs) {
  Node("Chip").SetWorldPosition({1040, 440, 0});  // its pivot, the lower left corner, from 1500,800
  EXPECT_EQ(Changed(), Area(1500, 800, 80, 80) | Area(1040, 440, 80, 80));
}

TEST_F(StageDamageTest, AChangeOnAPanelRepaintsWhatLiesOnItAndAHiddenNodeItsOldArea) {
  Node("Panel").AddComponent<runtime::FadeGroup>().SetAlpha(0.5F);
  EXPECT_EQ(Changed(), Area(100, 100, 400, 300));
  Node("Chip").SetActive(false);
  EXPECT_EQ(Changed(), Area(1500, 800, 80, 80));
}

TEST_F(StageDamageTest, RichTextThatMaySpillOutRepaintsABoxHeightAboveAndBelowItsBox) {
  Node("Panel/Label").GetComponent<runtime::Text>()->text = "Pot <b>20</b>";
  EXPECT_EQ(Changed(), Area(200, 175, 200, 150));
}

TEST_F(StageDamageTest, ABareContainerRepaintsOnlyWhatLiesOnIt) {
  // The panel stops drawing itself (its colour goes), so it only holds the label: moving it repaints the label.
  Node("Panel").GetComponent<runtime::Image>()->color.a = 0.0F;
  Changed();
  Node("Panel").SetWorldPosition({100, 110, 0});
  EXPECT_EQ(Changed(), Area(200, 225, 200, 50) | Area(200, 235, 200, 50));
}

TEST_F(StageDamageTest, AResizedWindowAResetOrANewLookRepaintsEverything) {
  EXPECT_EQ(damage.Changed(runtime.stage(), {1280, 720}), QRectF(0, 0, 1280, 720));
  EXPECT_TRUE(damage.Changed(runtime.stage(), {1280, 720}).isEmpty());
  damage.Reset();
  EXPECT_EQ(damage.Changed(runtime.stage(), {1280, 720}), QRectF(0, 0, 1280, 720));
  runtime.stage().SetLook({.fourColourDeck = true, .highContrast = false});
  EXPECT_EQ(damage.Changed(runtime.stage(), {1280, 720}), QRectF(0, 0, 1280, 720)) << "the deck's new colours";
  EXPECT_TRUE(damage.Changed(runtime.stage(), {1280, 720}).isEmpty());
}

}  // namespace
}  // namespace tarvolo::qt
