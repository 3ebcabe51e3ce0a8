/*
 * Checks the painter from the outside: a test loads a stage written as JSON, paints it into an
 * image and reads pixels back. Load has to come first, because drawing takes whatever the
 * fixture's stage holds at that moment. The pictures come from a callback in the fixture that
 * fills them with flat colours, so a pixel's colour tells which node was drawn there. The art
 * cache outlives a single frame, which lets tests count how often a picture had to be made. The
 * closing tests call the rich text converter and the art cache directly, without a stage.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "client/app/renderer/RichTextHtml.h"
#include "client/app/renderer/StagePainter.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/FadeGroup.h"
#include "tests/client/app/renderer/StageFixture.h"

namespace tarvolo::qt {
namespace {

// A plain red picture for any sprite, counting how often it is painted.
class StagePainterTest : public StageFixture {
 protected:
  // Each call builds a new StagePainter on the shared art cache, so anything carried over between
  // two calls lives in the cache or the stage. The default window is a tenth of the 1920 × 1080
  // design, so 10 design units make one pixel. The black fill lets undrawn places read as black.
  QImage Draw(QSize window = {192, 108}) {
    QImage target(window, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::black);
    QPainter painter(&target);
    StagePainter(art).Paint(painter, runtime.stage(), QSizeF(window));
    return target;
  }
  // Each channel may be off by up to 7, which absorbs rounding in blending and scaling: 248 passes
  // for 255 and 247 does not. Alpha is not compared.
  static bool Near(QRgb pixel, QColor expected) {
    return std::abs(qRed(pixel) - expected.red()) < 8 && std::abs(qGreen(pixel) - expected.green()) < 8 &&
           std::abs(qBlue(pixel) - expected.blue()) < 8;
  }

  // Counts runs of the callback below, so a picture answered from the cache leaves it unchanged.
  int paints = 0;
  // The ids in the order they were requested, with any suffix the painter adds. It is declared
  // before the cache, as is the counter, so both exist for as long as the callback that writes to
  // them.
  std::vector<QString> asked;
  ArtImageCache art{[this](const QString& id, const QSize& size) {
    ++paints;
    asked.push_back(id);
    // A new QImage holds uninitialised memory, so it has to be filled before anything reads or
    // paints on it.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    // An arrow is red with a green top half, so that a mirrored one shows which way it turned.
    if (id == "Marks/arrow") QPainter(&image).fillRect(0, 0, size.width(), size.height() / 2, Qt::green);
    return image;
  }};
};

// A 960 × 540 design box in the lower-left quarter, 96 × 54 pixels of a 192 × 108 window.
constexpr const char* kQuarter =
    R"("rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "pos": [0, 0], "size": [960, 540]})";

TEST_F(StagePainterTest, DrawsColourRectanglesAndPicturesWhereTheDesignPutsThem) {
  // Design y runs upwards while image rows run downwards. The box anchored at [0, 0] therefore
  // covers x 0..95 and rows 54..107, and the one anchored at [1, 1] covers x 96..191 and rows
  // 0..53.
  Load(
      std::string(R"([{"name": "Plain", "kind": "image", "color": [0, 0, 1, 1], )") + kQuarter +
      R"(}, {"name": "Card", "kind": "image", "sprite": "Cards/As", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "pos": [0, 0], "size": [960, 540]}}])");
  const QImage frame = Draw();
  EXPECT_TRUE(Near(frame.pixel(20, 100), Qt::blue));    // lower left
  EXPECT_TRUE(Near(frame.pixel(170, 10), Qt::red));     // upper right
  EXPECT_TRUE(Near(frame.pixel(170, 100), Qt::black));  // nothing there
  // This frame goes through a new StagePainter, so a count that stays at 1 shows that the cache
  // keeps the picture, not the painter.
  Draw();
  EXPECT_EQ(paints, 1);  // the picture is kept for the next frame
}

TEST_F(StagePainterTest, TheFourColourLookAsksForFourColourFacesAndHighContrastOutlinesControls) {
  Load(std::string(R"([{"name": "Card", "kind": "image", "sprite": "Cards/Ad", )") + kQuarter +
       R"(}, {"name": "Play", "kind": "button", "sprite": "Buttons/blue", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "pos": [0, 0], "size": [960, 540]}}])");
  runtime.stage().SetLook({.fourColourDeck = true, .highContrast = false});
  const QImage plain = Draw();
  // The whole list is compared, so it also fixes the paint order and shows that the button's id
  // gets no deck suffix.
  EXPECT_EQ(asked, (std::vector<QString>{"Cards/Ad?deck=four", "Buttons/blue"}));
  EXPECT_TRUE(Near(plain.pixel(140, 1), Qt::red));  // the button's edge

  runtime.stage().SetLook({.fourColourDeck = false, .highContrast = true});
  const QImage contrasted = Draw();
  // The button is painted after the card. If it had been requested again it would be the last id,
  // so this also shows that its picture came from the cache.
  EXPECT_EQ(asked.back(), "Cards/Ad");
  EXPECT_TRUE(Near(contrasted.pixel(140, 1), QColor(255, 212, 0)));  // the button's outline
  EXPECT_TRUE(Near(contrasted.pixel(0, 80), Qt::black));             // the card's outline
  EXPECT_TRUE(Near(contrasted.pixel(48, 80), Qt::red));              // the card itself
}

TEST_F(StagePainterTest, LetterboxesAndKeepsDrawingInsideTheDesignArea) {
  // With anchors at opposite corners the size is added to the stretched box, making it 200 units
  // larger than the design on both axes. Unclipped, it would spill into the bars.
  Load(
      R"([{"name": "Full", "kind": "image", "color": [0, 1, 0, 1], "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pos": [0, 0], "size": [200, 200]}}])");
  // The width limits the scale to 0.1, so the content is 108 rows high and (208 - 108) / 2 = 50
  // rows remain above and below it. Rows 10 and 200 lie in those bars.
  const QImage frame = Draw({192, 208});  // content 192 × 108 at y 50
  EXPECT_TRUE(Near(frame.pixel(96, 10), Qt::black));
  EXPECT_TRUE(Near(frame.pixel(96, 104), Qt::green));
  EXPECT_TRUE(Near(frame.pixel(96, 200), Qt::black));
}

TEST_F(StagePainterTest, OpacityInactivityAndFillDecideWhatShows) {
  // The three nodes sit in different quarters, so no result can hide another: the faded one lower
  // left, the inactive one lower right and the bar upper left.
  Load(
      std::string(R"([{"name": "Faded", "kind": "image", "color": [1, 1, 1, 1], "fadeGroup": {"alpha": 0.5}, )") +
      kQuarter +
      R"(}, {"name": "Hidden", "kind": "image", "active": false, "color": [1, 1, 1, 1], "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "pos": [0, 0], "size": [960, 540]}}, )" +
      R"({"name": "Bar", "kind": "image", "color": [1, 1, 0, 1], "fillAmount": 0.5, "fillMethod": "horizontal", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "pos": [0, 0], "size": [960, 540]}}])");
  const QImage frame = Draw();
  EXPECT_NEAR(qRed(frame.pixel(48, 80)), 128, 8);      // half of white over black
  EXPECT_TRUE(Near(frame.pixel(144, 80), Qt::black));  // inactive
  // The bar's box covers x 0..95, so a fill of 0.5 ends at x 48. The probes at 10 and 80 lie well
  // clear of that edge.
  EXPECT_TRUE(Near(frame.pixel(10, 27), Qt::yellow));  // the filled half of the bar
  EXPECT_TRUE(Near(frame.pixel(80, 27), Qt::black));   // the empty half
}

TEST_F(StagePainterTest, WhatLiesInAScrollViewShowsOnlyInsideItsViewport) {
  // The viewport is the lower-left quarter (it draws nothing of its own); its content reaches across the screen.
  Load(
      std::string(R"([{"name": "List", "kind": "scrollView", "color": [0, 0, 0, 0], "content": "Content", )") +
      kQuarter + R"(, "children": [{"name": "Content", "kind": "panel", "rect": {"size": [960, 540]}, "children": [)" +
      R"({"name": "Row", "kind": "image", "color": [0, 1, 1, 1], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "pos": [0, 0], "size": [1920, 1080]}}]}]}])");
  const QImage frame = Draw();
  EXPECT_TRUE(Near(frame.pixel(48, 100), Qt::cyan));
  EXPECT_TRUE(Near(frame.pixel(150, 100), Qt::black));
  EXPECT_TRUE(Near(frame.pixel(48, 20), Qt::black));
}

TEST_F(StagePainterTest, DrawsTextLabelsWithTheirRichTextColours) {
  // At a scale of 0.1 the font size of 300 comes to about 30 pixels, large enough for strokes that
  // hold fully coloured pixels.
  Load(
      std::string(R"([{"name": "Label", "kind": "text", "text": "<color=#00FF00>WW</color>", "fontSize": 300, )") +
      kQuarter +
      R"(}, {"name": "Plain", "kind": "text", "text": "WW", "fontSize": 300, "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "pos": [0, 0], "size": [960, 540]}}])");
  const QImage frame = Draw();
  int green = 0;
  int white = 0;
  for (int y = 0; y < 108; ++y) {
    for (int x = 0; x < 192; ++x) {
      const QRgb pixel = frame.pixel(x, y);
      // A pixel in the right box adds 1 and a stray one takes away 1000, so text outside its box
      // pulls the total down far faster than good pixels raise it. The limits on red keep green
      // and white apart, and dim edge pixels count for neither.
      if (qGreen(pixel) > 160 && qRed(pixel) < 60) green += y >= 54 && x < 96 ? 1 : -1000;
      if (qGreen(pixel) > 160 && qRed(pixel) > 160) white += y < 54 && x >= 96 ? 1 : -1000;
    }
  }
  EXPECT_GT(green, 50);  // the coloured label, in its lower-left box only
  EXPECT_GT(white, 50);  // the plain one, in its upper-right box only
}

// Qt's message handler is a plain function without a user argument, so the list it fills has to be
// reachable from here. Null means that nobody is collecting.
std::vector<QString>* warnings = nullptr;

// Messages are not passed on to the earlier handler, so while this one is installed they are
// either kept or dropped.
void KeepWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (warnings && type == QtWarningMsg) warnings->push_back(message);
}

// Looks at green alone, which is enough for white text on black. An empty image gives 0.
int LightPixels(const QImage& frame) {
  int light = 0;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) light += qGreen(frame.pixel(x, y)) > 160 ? 1 : 0;
  }
  return light;
}

TEST_F(StagePainterTest, AMissingFontFallsBackToTheDefaultOneAndIsReportedOnce) {
  Load(std::string(R"([{"name": "Plain", "kind": "text", "text": "WW", "fontSize": 300, "font": "No Such Font Family", )") +
       kQuarter + "}]");
  std::vector<QString> seen;
  warnings = &seen;
  const QtMessageHandler previous = qInstallMessageHandler(KeepWarning);
  QImage frame(192, 108, QImage::Format_ARGB32_Premultiplied);
  frame.fill(Qt::black);
  // One painter serves both frames, unlike in Draw(), so the count below shows that painting again
  // does not repeat the warning.
  StagePainter painter(art);
  for (int frames = 0; frames < 2; ++frames) {
    // Declared inside the loop so that it ends with each frame: an image can have only one active
    // painter at a time.
    QPainter target(&frame);
    painter.Paint(target, runtime.stage(), QSizeF(frame.size()));
  }
  // The old handler goes back before the pointer is cleared and before the list goes out of scope.
  // No assertion that could leave the test early stands between installing and restoring.
  qInstallMessageHandler(previous);
  warnings = nullptr;
  EXPECT_GT(LightPixels(frame), 50);
  // An ASSERT, because the next line reads the first element. A size of 1 also means that no other
  // warning came up during the two frames.
  ASSERT_EQ(seen.size(), 1U);
  EXPECT_TRUE(seen[0].contains(QLatin1String("\"No Such Font Family\" is not installed"))) << seen[0].toStdString();
}

TEST_F(StagePainterTest, ATinyWindowStillDrawsTheLetterboxedDesign) {
  Load(R"([{"name": "Full", "kind": "image", "color": [0, 1, 0, 1], "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pos": [0, 0], "size": [0, 0]}},
           {"name": "Label", "kind": "text", "text": "Pot", "rect": {"pos": [0, 0], "size": [300, 80]}}])");
  // At these sizes the label's box shrinks below a pixel or close to it: 300 units in a window one
  // pixel wide are about 0.16 pixels. The loop only asks that painting gets through; the colours
  // are checked afterwards.
  for (const QSize window : {QSize(1, 1), QSize(3, 40), QSize(40, 3), QSize(16, 9)}) {
    const QImage frame = Draw(window);
    EXPECT_EQ(frame.size(), window);
  }
  // The bars are (30 - 9) / 2 = 10.5 rows each, so row 2 is in the upper bar and row 15 is the
  // middle of the content.
  const QImage frame = Draw({16, 30});  // content 16 × 9 at y 10.5
  EXPECT_TRUE(Near(frame.pixel(8, 2), Qt::black));
  EXPECT_TRUE(Near(frame.pixel(8, 15), Qt::green));
}

TEST_F(StagePainterTest, ASliderShowsItsFillUpToItsValueAndAvatarsAreRound) {
  // A value of 1 in the range 0..4 is a quarter, which on a box 96 pixels wide ends near x 24,
  // between the probes at 18 and 40.
  Load(std::string(R"([{"name": "Level", "kind": "slider", "color": [0, 0, 1, 1], "min": 0, "max": 4, "value": 1, )") +
       kQuarter +
       R"(}, {"name": "Face", "kind": "image", "sprite": "Avatars\\3", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "pos": [0, 0], "size": [540, 540]}}])");
  const QImage frame = Draw();
  const QColor fill(255, 196, 0);
  EXPECT_TRUE(Near(frame.pixel(18, 80), fill));        // a quarter along the track
  EXPECT_TRUE(Near(frame.pixel(40, 80), Qt::blue));    // beyond the value
  EXPECT_TRUE(Near(frame.pixel(178, 27), Qt::red));    // the avatar's middle
  // The avatar's box covers x 138..191 and rows 0..53, so its circle has a radius of 27 around
  // (165, 27). This corner is about 37 pixels from that centre, while the probe before it is 13
  // away.
  EXPECT_TRUE(Near(frame.pixel(191, 1), Qt::black));  // its corner, outside the circle
}

TEST_F(StagePainterTest, ANodeScaledToNothingDrawsNothing) {
  // The child has a normal size and a large font of its own, so only the parent's zero scale can
  // keep it off the screen.
  Load(std::string(R"([{"name": "Closed", "kind": "panel", "scale": [0, 0, 0], )") + kQuarter +
       R"(, "children": [{"name": "Title", "kind": "text", "text": "WW", "fontSize": 300, "rect": {"size": [960, 540]}}]}])");
  const QImage frame = Draw();
  for (int y = 0; y < 108; ++y) {
    // ASSERT stops at the first wrong pixel; EXPECT could report up to 20736 of them.
    for (int x = 0; x < 192; ++x) ASSERT_TRUE(Near(frame.pixel(x, y), Qt::black)) << x << "," << y;
  }
}

TEST_F(StagePainterTest, ARepaintOfAnAreaDrawsOnlyWhatReachesIntoItAndATextStaysInsideItsBox) {
  Load(std::string(R"([{"name": "Left", "kind": "image", "sprite": "Cards/As", )") + kQuarter +
       R"(}, {"name": "Right", "kind": "image", "sprite": "Cards/Ks", "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "pos": [0, 0], "size": [960, 540]}},
         {"name": "Tall", "kind": "text", "text": "W", "fontSize": 900, "color": [1, 1, 1, 1], "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "pos": [0, 0], "size": [400, 100]}}])");
  QImage frame(192, 108, QImage::Format_ARGB32_Premultiplied);
  frame.fill(Qt::black);
  QPainter target(&frame);
  // The last argument is the area to repaint, here x 0..89 and rows 54..107 of the window. It lies
  // within the left card and ends before x 96, where the right one begins.
  StagePainter(art).Paint(target, runtime.stage(), QSizeF(frame.size()), QRectF(0, 54, 90, 54));
  target.end();
  // The right card is skipped before its picture is even requested, so a small repaint does not
  // pay for art outside its area.
  EXPECT_EQ(asked, std::vector<QString>{"Cards/As"});
  EXPECT_TRUE(Near(frame.pixel(20, 100), Qt::red));
  EXPECT_TRUE(Near(frame.pixel(170, 100), Qt::black));  // the right card lies outside the area

  // The letter, far taller than its box at the top, is cut at the box's edge: a change of it repaints no more.
  const QImage whole = Draw();
  // The letter's box is 40 × 10 pixels at the top. The scan starts at row 16 to leave a margin
  // below it and stops at 54, where the cards begin.
  for (int x = 0; x < 192; ++x) {
    for (int y = 16; y < 54; ++y) ASSERT_FALSE(Near(whole.pixel(x, y), Qt::white)) << x << "," << y;
  }
}

TEST_F(StagePainterTest, APopupGrowingInPaintsItsPictureOnceAtFullSizeAndDrawsItSmaller) {
  Load(std::string(R"([{"name": "Popup", "kind": "panel", "scale": [0.25, 0.25, 1], )") + kQuarter +
       R"(, "children": [{"name": "Plate", "kind": "image", "sprite": "Panels/plate", "rect": {"size": [960, 540]}}]}])");
  runtime::Node& popup = *runtime.stage().Find("Popup");
  // These fractions are exact in binary, so 96 * scale gives exactly 24, 48, 72 and 96. The popup
  // grows from its lower-left pivot, and the probes on the bottom row lie two pixels to either
  // side of its right edge.
  for (const float scale : {0.25F, 0.5F, 0.75F, 1.0F}) {
    popup.SetLocalScale({scale, scale, 1.0F});
    const QImage frame = Draw();
    EXPECT_TRUE(Near(frame.pixel(static_cast<int>(96 * scale) - 2, 107), Qt::red)) << scale;
    EXPECT_TRUE(Near(frame.pixel(static_cast<int>(96 * scale) + 2, 107), Qt::black)) << scale;
  }
  // Four drawn sizes share one picture. Requesting it at the size of the moment would have made a
  // new one at each step of the growth.
  EXPECT_EQ(paints, 1);
}

TEST_F(StagePainterTest, ANegativeScaleMirrorsTheNodeAndWhatLiesOnIt) {
  // An arrow turned upside down in the lower-left quarter, and a half-filled bar mirrored left to right in the
  // upper-left one, whose marker sits on the bar's right end and so moves to its left end.
  Load(R"([{"name": "Arrow", "kind": "image", "sprite": "Marks/arrow", "scale": [1, -1, 1],
           "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pos": [480, 270], "size": [960, 540]}},
         {"name": "Bar", "kind": "image", "color": [1, 1, 0, 1], "fillAmount": 0.5, "fillMethod": "horizontal",
           "scale": [-1, 1, 1], "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0.5, 1], "pos": [480, 0], "size": [960, 540]},
           "children": [{"name": "Marker", "kind": "image", "color": [0, 0, 1, 1],
             "rect": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pos": [-50, 0], "size": [100, 100]}}]}])");
  const QImage frame = Draw();
  // Unmirrored, the green half would be on top, in rows 54..80. The scale of -1 in y swaps the
  // halves.
  EXPECT_TRUE(Near(frame.pixel(48, 60), Qt::red));     // the arrow's upper half
  EXPECT_TRUE(Near(frame.pixel(48, 100), Qt::green));  // its lower half
  // The fill covers x 0..47 before mirroring and 48..95 after it, so x 80 is filled and x 20 is
  // empty.
  EXPECT_TRUE(Near(frame.pixel(80, 20), Qt::yellow));  // the bar fills from its right end
  EXPECT_TRUE(Near(frame.pixel(20, 20), Qt::black));
  // The marker's centre is 910 units from the bar's left end, and mirroring makes that 960 - 910 =
  // 50, or x 5. There it lies over the empty half, so the partial fill does not cut off children.
  EXPECT_TRUE(Near(frame.pixel(5, 27), Qt::blue));  // the marker, mirrored to the left end
}

TEST_F(StagePainterTest, ALabelledControlSwitchedOffIsDrawnDimmedWithWhatIsOnIt) {
  // The label's text is empty, yet the node still makes this a labelled control. The second button
  // has no text child and is off from the start, for comparison.
  Load(std::string(R"([{"name": "Chaal", "kind": "button", "color": [0, 1, 0, 1], )") + kQuarter +
       R"(, "children": [{"name": "Label", "kind": "text", "text": "", "rect": {"size": [10, 10]}},
          {"name": "Mark", "kind": "image", "color": [0, 0, 1, 1], "rect": {"size": [200, 200]}}]},
          {"name": "Card", "kind": "button", "color": [1, 0, 0, 1], "interactable": false,
           "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "pos": [0, 0], "size": [960, 540]}}])");
  const QImage on = Draw();
  EXPECT_TRUE(Near(on.pixel(20, 100), Qt::green));
  EXPECT_TRUE(Near(on.pixel(48, 81), Qt::blue));

  Node("Chaal").GetComponent<runtime::Button>()->SetInteractable(false);
  const QImage off = Draw();
  // Full green is 255, so the two bounds ask for a clear dimming to somewhere between a third and
  // just over half, without fixing the exact factor.
  EXPECT_LT(qGreen(off.pixel(20, 100)), 140);
  EXPECT_GT(qGreen(off.pixel(20, 100)), 90);
  EXPECT_LT(qBlue(off.pixel(48, 81)), 140) << "what is drawn on the control dims with it";
  EXPECT_TRUE(Near(off.pixel(170, 10), Qt::red)) << "an unlabelled control keeps its look";
}

TEST_F(StagePainterTest, ASeeThroughTapAreaOverAPictureKeepsItsLookWhileATextLinkDims) {
  // A card under a see-through button with its caption below it, and a see-through text link, both switched off.
  Load(std::string(R"([{"name": "OpenCardBtn", "kind": "button", "color": [1, 1, 1, 0], "interactable": false, )") +
       kQuarter + R"(, "children": [{"name": "Card", "kind": "image", "sprite": "Cards/7d", "rect": {"size": [960, 540]}},
          {"name": "Caption", "kind": "text", "text": "", "rect": {"size": [10, 10]}}]},
         {"name": "Resend", "kind": "button", "color": [1, 1, 1, 0], "interactable": false,
          "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "pos": [0, 0], "size": [960, 540]},
          "children": [{"name": "ResendText", "kind": "text", "text": "WW", "fontSize": 300, "color": [1, 1, 1, 1],
                        "rect": {"size": [960, 540]}}]}])");
  const QImage frame = Draw();
  EXPECT_TRUE(Near(frame.pixel(48, 80), Qt::red)) << "the card looks like an ordinary card";
  // Where the strokes fall depends on the font, so the brightest pixel of the link's quarter is
  // taken instead of a fixed one. The lower bound of 90 then fails if no text was drawn at all.
  int brightest = 0;
  for (int y = 0; y < 54; ++y) {
    for (int x = 96; x < 192; ++x) brightest = std::max(brightest, qRed(frame.pixel(x, y)));
  }
  EXPECT_LT(brightest, 140) << "the link's text is dimmed";
  EXPECT_GT(brightest, 90);
}

TEST_F(StagePainterTest, ATallInputFieldWritesItsPlaceholderAsOneLineAlongItsTop) {
  // At 1920 × 1080 a design unit is a pixel: the field covers x 0..960 and y 540..1080.
  Load(std::string(R"([{"name": "Description", "kind": "inputField", "placeholder": "Description", )") + kQuarter +
       "}]");
  const QImage frame = Draw({1920, 1080});
  // Both start at the opposite extreme so that the first grey pixel sets them. If none is found,
  // bottom - top is -1080 and the last check fails, although the two before it would pass.
  int top = 1080;
  int bottom = 0;
  for (int y = 540; y < 1080; ++y) {
    for (int x = 0; x < 960; x += 2) {
      const int red = qRed(frame.pixel(x, y));
      if (red < 60 || red > 200) continue;  // the grey of the placeholder, on the field's white
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  EXPECT_GE(top, 540);
  EXPECT_LT(bottom, 540 + 110) << "the text stays within one line's height of the top";
  EXPECT_GT(bottom - top, 30) << "and is drawn at a readable size";
}

TEST_F(StagePainterTest, ALabelTooLongForItsBoxShrinksToFitIt) {
  // A long player name in a name plate's 220 × 32 box (y 948..980), at 1920 × 1080 where a design unit is a
  // pixel. Wrapped at its own size it would need two lines, cut off at the box's top and bottom.
  Load(R"([{"name": "Name", "kind": "text", "text": "Bartholomew Feathers", "fontSize": 26, "color": [1, 1, 1, 1],
           "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "pos": [100, 100], "size": [220, 32]}}])");
  const QImage frame = Draw({1920, 1080});
  int inked = 0;
  int top = 1080;
  int bottom = 0;
  for (int y = 948; y < 980; ++y) {
    for (int x = 100; x < 320; ++x) {
      // Skips the background and the faint edges of the letters, so only clear strokes count as
      // ink.
      if (qRed(frame.pixel(x, y)) < 100) continue;
      ++inked;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // Needed beside the two checks below, which would both pass on an empty box, since top would
  // stay 1080 and bottom 0.
  EXPECT_GT(inked, 100);
  // Rows 948 and 949 have to be free of ink, as do 978 and 979 at the bottom. Text cut off by the
  // box would leave strokes in them.
  EXPECT_GT(top, 949) << "the name is whole, not cut at the box's top";
  EXPECT_LT(bottom, 978) << "nor at its bottom";
}

TEST(RichTextHtmlTest, TurnsLabelMarkupIntoHtmlAndEscapesEverythingElse) {
  // With the scale of 0.5 passed below, size 30 becomes 15px, while the picture height of 20 is
  // taken as given. A colour with eight digits loses its last two, and a tag or colour value that
  // is not recognised comes out as escaped text.
  const std::pair<QString, QString> cases[] = {
      {"<color=yellow>Won</color> <b>500</b>", R"(<span style="color:yellow">Won</span> <b>500</b>)"},
      {"<color=#FFD700CC>Gold</color>", R"(<span style="color:#FFD700">Gold</span>)"},
      {"<size=30>big</size>10<sup>th</sup>", R"(<span style="font-size:15px">big</span>10<sup>th</sup>)"},
      {R"(Win 50 <sprite name="CoinGold">)", R"(Win 50 <img src="art:CoinGold" height="20"/>)"},
      {"3 < 5 & <tag> <color=url(x)>", "3 &lt; 5 &amp; &lt;tag&gt; &lt;color=url(x)&gt;"},
  };
  for (const auto& [rich, html] : cases) {
    EXPECT_EQ(ToRichTextHtml(rich, 0.5, 20).html, html) << rich.toStdString();
  }
  EXPECT_EQ(ToRichTextHtml(QStringLiteral("a\nb"), 1, 10).html, "a<br/>b");
  // A sprite's name may stand with or without quotes, and the names are listed in the order they
  // appear.
  EXPECT_EQ(ToRichTextHtml(R"(<sprite name=Coin> and <sprite name="rs">)", 1, 10).sprites, QStringList({"Coin", "rs"}));
  EXPECT_FALSE(HasRichTextMarkup(QStringLiteral("plain 3 < 5")));
}

TEST(ArtImageCacheTest, TintsByMultiplyingAndKeepsTransparency) {
  ArtImageCache cache([](const QString&, const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setPixel(0, 0, qRgba(255, 255, 255, 255));
    image.setPixel(1, 0, qRgba(128, 128, 128, 255));
    return image;
  });
  // Each channel is multiplied by the tint's and divided by 255: grey 128 keeps its red at 128 and
  // loses its green, and a transparent pixel stays transparent instead of turning red.
  const QImage tinted = cache.Get("x", {2, 2}, QColor(255, 0, 0));
  EXPECT_EQ(tinted.pixel(0, 0), qRgba(255, 0, 0, 255));
  EXPECT_EQ(qRed(tinted.pixel(1, 0)), 128);
  EXPECT_EQ(qGreen(tinted.pixel(1, 0)), 0);
  EXPECT_EQ(qAlpha(tinted.pixel(0, 1)), 0);
  // A size with no width gives a null image, not an empty picture.
  EXPECT_TRUE(cache.Get("x", {0, 2}, Qt::white).isNull());
}

}  // namespace
}  // namespace tarvolo::qt
