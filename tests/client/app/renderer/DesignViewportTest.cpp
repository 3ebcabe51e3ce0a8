#include <gtest/gtest.h>

#include "client/app/renderer/DesignViewport.h"

namespace tarvolo::qt {
namespace {

TEST(DesignViewportTest, FitsTheDesignAreaWholeAndCentredWithBarsOnTheSpareSides) {
  struct Case {
    QSizeF window;
    QRectF content;
  };
  const Case cases[] = {
      {{1920, 1080}, {0, 0, 1920, 1080}},
      {{960, 540}, {0, 0, 960, 540}},
      {{1280, 1024}, {0, 152, 1280, 720}},   // taller: bars above and below
      {{2400, 1080}, {240, 0, 1920, 1080}},  // wider: bars left and right
      {{0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window.width());
    const DesignViewport viewport(c.window);
    EXPECT_EQ(viewport.Content(), c.content);
  }
}

TEST(DesignViewportTest, DesignUnitsHaveYUpAndMapBackFromPixels) {
  const DesignViewport viewport(QSizeF(1280, 1024));
  // The design's lower-left corner is the content's bottom-left pixel.
  EXPECT_EQ(viewport.ToPixels(runtime::Vec2{0, 0}), QPointF(0, 872));
  EXPECT_EQ(viewport.ToPixels(runtime::Rect{0, 1030, 300, 50}), QRectF(0, 152, 200, 100.0 / 3.0));
  const runtime::Vec2 back = viewport.ToDesign(QPointF(640, 512));
  EXPECT_FLOAT_EQ(back.x, 960);
  EXPECT_FLOAT_EQ(back.y, 540);
}

}  // namespace
}  // namespace tarvolo::qt
