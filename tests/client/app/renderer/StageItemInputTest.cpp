/*
 * Feeds hand-made Qt mouse, key and hover events into a StageItem's handlers and checks what
 * reaches the runtime's widgets. The 1280 × 1024 window has bars above and below the design area,
 * so a pixel position is shifted, scaled by 1.5 and turned to y up before it meets a node. The
 * click count, the recorded drag points and the field's text show the outcome.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QHoverEvent>
#include <QImage>
#include <QPainter>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <vector>

#include "client/app/renderer/StageItem.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/InputField.h"
#include "client/core/runtime/widgets/KeyShortcut.h"
#include "tests/client/app/renderer/StageFixture.h"

namespace tarvolo::qt {
namespace {

// The item's event handlers, callable as the window would call them.
class ReachableStageItem : public StageItem {
 public:
  using StageItem::hoverLeaveEvent;
  using StageItem::hoverMoveEvent;
  using StageItem::keyPressEvent;
  using StageItem::keyReleaseEvent;
  using StageItem::mouseMoveEvent;
  using StageItem::mousePressEvent;
  using StageItem::mouseReleaseEvent;
};

// Records the drags that reach its node.
class DragRecorder : public runtime::Component, public runtime::DragReceiver {
 public:
  // All three handlers add to one list, so its size and order tell the whole course of a drag, in
  // design units.
  void OnBeginDrag(const runtime::PointerEvent& e) override { points.push_back(e.position); }
  void OnDrag(const runtime::PointerEvent& e) override { points.push_back(e.position); }
  void OnEndDrag(const runtime::PointerEvent& e) override {
    points.push_back(e.position);
    ended = true;
  }
  std::vector<runtime::Vec2> points;
  bool ended = false;
};

class StageItemInputTest : public StageFixture {
 protected:
  void SetUp() override {
    // Lower left: a button; lower right: a draggable image; upper left: an input field. Window 1280 × 1024.
    Load(R"([
      {"name": "Ok", "kind": "button", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "pos": [0, 0], "size": [960, 540]}},
      {"name": "Pad", "kind": "image", "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "pos": [0, 0], "size": [960, 540]}},
      {"name": "Name", "kind": "inputField", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "pos": [0, 0], "size": [960, 540]}}])");
    Node("Ok").GetComponent<runtime::Button>()->onClick.AddListener([this] { ++clicks; });
    drags = &Node("Pad").AddComponent<DragRecorder>();
    item.setSize(QSizeF(1280, 1024));
    item.Attach(&runtime, [](const QString&, const QSize& size) { return QImage(size, QImage::Format_ARGB32); });
  }
  // Calls the handler directly, with no window or event loop between. On a release the button is
  // no longer among those held, so the held set is empty, as Qt reports it.
  void Mouse(QEvent::Type type, QPointF at) {
    QMouseEvent event(type, at, at, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    if (type == QEvent::MouseButtonPress) item.mousePressEvent(&event);
    if (type == QEvent::MouseMove) item.mouseMoveEvent(&event);
    if (type == QEvent::MouseButtonRelease) item.mouseReleaseEvent(&event);
  }
  // Text is what the key types; a key such as Escape leaves it empty.
  void Key(QEvent::Type type, int key, const QString& text = {}) {
    QKeyEvent event(type, key, Qt::NoModifier, text);
    if (type == QEvent::KeyPress) item.keyPressEvent(&event);
    if (type == QEvent::KeyRelease) item.keyReleaseEvent(&event);
  }

  ReachableStageItem item;
  // Owned by the Pad node.
  DragRecorder* drags = nullptr;
  int clicks = 0;
};

// The content is 1280 × 720 at y 152: the lower-left design quarter spans x 0..640, y 512..872 in pixels.

TEST_F(StageItemInputTest, ATapReachesTheNodeUnderItInTheLetterboxedArea) {
  // Pixel (100, 800) is design (150, 108): 100 × 1.5 and (872 − 800) × 1.5, inside the button's
  // 960 × 540. The release one pixel away still counts as a tap.
  Mouse(QEvent::MouseButtonPress, {100, 800});
  Mouse(QEvent::MouseButtonRelease, {101, 801});
  EXPECT_EQ(clicks, 1);
  // In the bar below the design area there is nothing to tap.
  Mouse(QEvent::MouseButtonPress, {100, 950});
  // The content ends at pixel 872, so 950 lies in the lower bar.
  Mouse(QEvent::MouseButtonRelease, {100, 950});
  EXPECT_EQ(clicks, 1);
}

TEST_F(StageItemInputTest, APressThatLeavesItsNodeIsNoTap) {
  Mouse(QEvent::MouseButtonPress, {100, 800});
  // Pixel y 300 is design y 858, above the button's top edge at 540, so the release falls on the
  // input field.
  Mouse(QEvent::MouseButtonRelease, {100, 300});
  EXPECT_EQ(clicks, 0);
}

TEST_F(StageItemInputTest, AMovedPressDragsInDesignUnits) {
  // More than the system's drag distance, so the first move is already enough to begin a drag.
  const int step = QGuiApplication::styleHints()->startDragDistance() + 30;
  Mouse(QEvent::MouseButtonPress, {1000, 800});
  Mouse(QEvent::MouseMove, {1000.0 + step, 800});
  Mouse(QEvent::MouseButtonRelease, {1000.0 + 2 * step, 800});
  ASSERT_TRUE(drags->ended);
  // One begin, one drag and one end.
  ASSERT_EQ(drags->points.size(), 3U);
  EXPECT_FLOAT_EQ(drags->points[0].x, 1500.0F);  // where the press went down
  EXPECT_FLOAT_EQ(drags->points[0].y, 108.0F);
  // The release is two steps right of the press, and each pixel is 1.5 units, so it lies 3 × step
  // further on. With a step of 40 that is 1500 + 120 = 1620.
  EXPECT_FLOAT_EQ(drags->points[2].x, 1500.0F + 3.0F * step);
  EXPECT_EQ(clicks, 0);
}

TEST_F(StageItemInputTest, EscapeIsTheBackKeyAndTypingGoesToTheFocusedField) {
  Key(QEvent::KeyPress, Qt::Key_Escape);
  // The press can be read at once; the release is asked for after a tick.
  EXPECT_TRUE(runtime.input().GetKey(runtime::Key::Back));
  Key(QEvent::KeyRelease, Qt::Key_Escape);
  runtime.Tick(runtime::kFrameInterval);
  EXPECT_TRUE(runtime.input().GetKeyUp(runtime::Key::Back));

  // A tap at design (150, 858) lands in the upper-left field and gives it the focus, without which
  // the typing below would not reach it.
  Mouse(QEvent::MouseButtonPress, {100, 300});
  Mouse(QEvent::MouseButtonRelease, {100, 300});
  // The field holds "Ané" after these, as the tab adds nothing. Backspace then takes away é as one
  // character, and "u" makes "Anu". Had the tab gone in, Backspace would have removed it instead
  // and left é standing.
  for (const QString& typed : {QStringLiteral("A"), QStringLiteral("n"), QStringLiteral("é"), QStringLiteral("\t")}) {
    Key(QEvent::KeyPress, 0, typed);
  }
  Key(QEvent::KeyPress, Qt::Key_Backspace);
  Key(QEvent::KeyPress, 0, QStringLiteral("u"));
  EXPECT_EQ(Node("Name").GetComponent<runtime::InputField>()->text(), "Anu");
}

TEST_F(StageItemInputTest, ALetterWorksItsShortcutUnlessAFieldIsBeingTypedIn) {
  Node("Ok").AddComponent<runtime::KeyShortcut>(runtime::Key::C, "Chaal");
  // No field has the focus yet, so the letter clicks the button.
  Key(QEvent::KeyPress, Qt::Key_C, QStringLiteral("c"));
  Key(QEvent::KeyRelease, Qt::Key_C, QStringLiteral("c"));
  EXPECT_EQ(clicks, 1);

  // From here the field has the focus: the same key becomes text and the click count stays at 1.
  Mouse(QEvent::MouseButtonPress, {100, 300});
  Mouse(QEvent::MouseButtonRelease, {100, 300});
  Key(QEvent::KeyPress, Qt::Key_C, QStringLiteral("c"));
  Key(QEvent::KeyRelease, Qt::Key_C, QStringLiteral("c"));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Node("Name").GetComponent<runtime::InputField>()->text(), "c");
}

TEST_F(StageItemInputTest, TheHintOfTheControlUnderThePointerShowsUntilItLeaves) {
  Node("Ok").AddComponent<runtime::KeyShortcut>(runtime::Key::C, "Chaal");
  auto hover = [this](QEvent::Type type, QPointF at) {
    QHoverEvent event(type, at, at, at);
    if (type == QEvent::HoverMove) item.hoverMoveEvent(&event);
    if (type == QEvent::HoverLeave) item.hoverLeaveEvent(&event);
  };
  hover(QEvent::HoverMove, {100, 800});
  // The hint joins the shortcut's label and its key.
  EXPECT_EQ(item.HoveredHint(), "Chaal (C)");
  QImage frame(1280, 1024, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&frame);
  // Draws one frame while a hint is showing, to run that path; the pixels are not compared.
  item.paint(&painter);
  painter.end();
  hover(QEvent::HoverMove, {100, 300});  // the field has no shortcut
  EXPECT_EQ(item.HoveredHint(), "");
  hover(QEvent::HoverMove, {100, 800});
  // No pointer event follows, so the hint must go because its control is hidden, though the
  // pointer still rests there.
  Node("Ok").SetActive(false);
  EXPECT_EQ(item.HoveredHint(), "");
  Node("Ok").SetActive(true);
  // The position is outside the 1280-pixel window, as when the pointer has left it.
  hover(QEvent::HoverLeave, {2000, 800});
  EXPECT_EQ(item.HoveredHint(), "");
}

}  // namespace
}  // namespace tarvolo::qt
