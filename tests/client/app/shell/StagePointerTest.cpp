// The pointer moved over the stage through its window, as automation moves it: the window delivers the move as
// hover to the stage, which shows the hint of the control under it from the first move on.

#include <gtest/gtest.h>

#include <QQuickWindow>

#include "client/app/shell/StagePointer.h"
#include "client/core/runtime/widgets/KeyShortcut.h"
#include "tests/client/app/renderer/StageFixture.h"

namespace tarvolo::qt {
namespace {

class StagePointerTest : public StageFixture {
 protected:
  void SetUp() override {
    // A button in the lower-left design quarter and a plain image in the lower-right one.
    Load(R"([
      {"name": "Ok", "kind": "button", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "pos": [0, 0], "size": [960, 540]}},
      {"name": "Pad", "kind": "image", "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "pos": [0, 0], "size": [960, 540]}}])");
    Node("Ok").AddComponent<runtime::KeyShortcut>(runtime::Key::C, "Chaal");
    window.resize(1280, 1024);  // letterboxed: bars above and below
    stage.setParentItem(window.contentItem());
    stage.setSize(QSizeF(1280, 1024));
    stage.Attach(&runtime, [](const QString&, const QSize& size) { return QImage(size, QImage::Format_ARGB32); });
  }
  void TearDown() override { stage.setParentItem(nullptr); }

  QQuickWindow window;
  StageItem stage;
};

TEST_F(StagePointerTest, TheFirstMoveOntoAControlShowsItsHintAndMovingOffHidesIt) {
  MovePointerOverStage(window, stage, {480, 270});
  EXPECT_EQ(stage.HoveredHint(), "Chaal (C)");
  MovePointerOverStage(window, stage, {1440, 270});
  EXPECT_EQ(stage.HoveredHint(), "");
  MovePointerOverStage(window, stage, {900, 500});
  EXPECT_EQ(stage.HoveredHint(), "Chaal (C)");
}

}  // namespace
}  // namespace tarvolo::qt
