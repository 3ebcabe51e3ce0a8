#include <gtest/gtest.h>

#include <QImage>
#include <map>

#include "client/app/renderer/ArtImageCache.h"

namespace tarvolo::qt {
namespace {

// A picture whose colour says its name, counting how often each name is painted.
class ArtCacheRoomTest : public ::testing::Test {
 protected:
  std::map<QString, int> paints;
  ArtImageCache art{[this](const QString& id, const QSize& size) {
    ++paints[id];
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(id == QLatin1String("Felt/green") ? Qt::green : Qt::blue);
    return image;
  }};
};

TEST_F(ArtCacheRoomTest, RoomGrowsWithTheWindowAndNeverFallsUnderTheLeast) {
  art.FitWindow({3840, 2160});
  EXPECT_EQ(art.MaxBytes(), ArtImageCache::kWindowsKept * 3840LL * 2160 * 4);
  art.FitWindow({100, 100});
  EXPECT_EQ(art.MaxBytes(), ArtImageCache::kMinBytes);
  art.FitWindow({});
  EXPECT_EQ(art.MaxBytes(), ArtImageCache::kMinBytes);
}

TEST_F(ArtCacheRoomTest, APictureAnimatedThroughManySizesStaysWithinTheRoomAndOneLetGoIsPaintedAgainTheSame) {
  art.FitWindow({1280, 720});
  const QImage felt = art.Get(QStringLiteral("Felt/green"), {1280, 720}, Qt::white);
  // A popup growing in over the felt, one size a frame.
  for (int width = 8; width <= 1200; width += 8) {
    art.BeginFrame();
    art.Get(QStringLiteral("Panels/popup"), {width, width / 2}, Qt::white);
    art.Get(QStringLiteral("Felt/green"), {1280, 720}, Qt::white);
  }
  EXPECT_LE(art.HeldBytes(), art.MaxBytes());
  EXPECT_EQ(paints[QStringLiteral("Felt/green")], 1);  // drawn every frame, so never let go

  // The popup's first sizes were let go; drawn again they are painted again, the same.
  const int before = paints[QStringLiteral("Panels/popup")];
  const QImage small = art.Get(QStringLiteral("Panels/popup"), {8, 4}, Qt::white);
  EXPECT_EQ(paints[QStringLiteral("Panels/popup")], before + 1);
  EXPECT_EQ(small.size(), QSize(8, 4));
  EXPECT_EQ(small.pixel(0, 0), QColor(Qt::blue).rgba());
  EXPECT_EQ(art.Get(QStringLiteral("Felt/green"), {1280, 720}, Qt::white), felt);
}

TEST_F(ArtCacheRoomTest, AFrameThatDrawsMoreThanTheRoomKeepsItsPicturesUntilTheNextFrame) {
  art.FitWindow({100, 100});
  art.BeginFrame();
  const QImage huge = art.Get(QStringLiteral("Felt/green"), {2000, 2000}, Qt::white);
  art.Get(QStringLiteral("Panels/popup"), {2000, 1000}, Qt::white);
  EXPECT_EQ(huge.size(), QSize(2000, 2000));
  EXPECT_EQ(huge.pixel(1999, 1999), QColor(Qt::green).rgba());
  // Drawn again in the same frame (the felt under two popups), neither is painted twice.
  art.Get(QStringLiteral("Felt/green"), {2000, 2000}, Qt::white);
  art.Get(QStringLiteral("Panels/popup"), {2000, 1000}, Qt::white);
  EXPECT_EQ(paints[QStringLiteral("Felt/green")], 1);
  EXPECT_EQ(paints[QStringLiteral("Panels/popup")], 1);

  // The next frame draws only the popup; the one after lets the felt go, back within the room.
  art.BeginFrame();
  art.Get(QStringLiteral("Panels/popup"), {2000, 1000}, Qt::white);
  EXPECT_EQ(paints[QStringLiteral("Panels/popup")], 1);
  art.BeginFrame();
  EXPECT_EQ(art.HeldBytes(), 2000 * 1000 * 4);
}

}  // namespace
}  // namespace tarvolo::qt
