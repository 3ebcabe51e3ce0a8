/*
 * Checks the way from a picture id to its pixels: splitting the id into path and options, settling
 * the size, painting, and delivery to QML through the image provider. Pictures are compared with
 * one another, by hash, by equality or by mean difference, rather than with stored images. For the
 * QML tests a recording provider notes each id and passes the request on to the real one. The
 * warning test swaps the process-wide Qt message handler and puts it back before it checks
 * anything.
 */
#include "client/app/art/ArtCatalogue.h"
#include "client/app/art/ArtImageProvider.h"
#include "client/app/art/ArtRenderer.h"
#include "client/app/art/ArtRequest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

namespace tarvolo::art {
namespace {

// Only the pixel bytes are hashed, not the size or format, so fingerprints are worth comparing
// only between images of the same size.
QByteArray Fingerprint(const QImage& image) {
  return QCryptographicHash::hash(QByteArrayView(image.constBits(), image.sizeInBytes()), QCryptographicHash::Sha256);
}

// One pixel that is not fully transparent is enough. An empty image has no pixels to visit and
// gives false.
bool HasVisiblePixels(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) > 0) return true;
    }
  }
  return false;
}

TEST(ArtRequestTest, IdsSplitOnEitherSlashAndCarryOptions) {
  EXPECT_EQ(ParseArtId(QStringLiteral("Cards\\As")).path, QStringList({"Cards", "As"}));
  EXPECT_EQ(ParseArtId(QStringLiteral("Cards%5CAs")).path, QStringList({"Cards", "As"}));
  // Covers several rules at once: outer slashes add no empty path parts, "%23" is decoded to "#",
  // and an option without "=" is still present.
  const ArtRequest ring = ParseArtId(QStringLiteral("/Marks/timerRing/?fill=0.25&color=%23ff0000&flag"));
  EXPECT_EQ(ring.path, QStringList({"Marks", "timerRing"}));
  EXPECT_EQ(ring.options.value("color"), "#ff0000");
  EXPECT_DOUBLE_EQ(ring.Number("fill", 1, 0, 1), 0.25);
  EXPECT_TRUE(ring.options.contains("flag"));
  // Number() takes a fallback and then a range: 7 is pulled back to the upper bound 1, while "nan"
  // and "abc" give the fallback 0.5.
  EXPECT_DOUBLE_EQ(ParseArtId("Marks/timerRing?fill=7").Number("fill", 1, 0, 1), 1.0);
  EXPECT_DOUBLE_EQ(ParseArtId("Marks/timerRing?fill=nan").Number("fill", 0.5, 0, 1), 0.5);
  EXPECT_DOUBLE_EQ(ParseArtId("Marks/timerRing?fill=abc").Number("fill", 0.5, 0, 1), 0.5);
}

TEST(ArtRequestTest, SizeFollowsTheRequestAndKeepsTheNaturalAspect) {
  const QSize card(250, 350);
  // A side of 0 or less is filled in from the aspect: 100 wide gives 100 * 350 / 250 = 140 high.
  // Two given sides are kept even if they distort, as with 33x99. Each side is capped at 4096, so
  // a height of 100000, which asks for a width of about 71429, ends as 4096x4096 and loses the
  // aspect.
  const struct {
    QSize requested;
    QSize expected;
  } cases[] = {{{}, {250, 350}},          {{-1, -1}, {250, 350}},       {{0, 0}, {250, 350}},
               {{100, 0}, {100, 140}},    {{0, 70}, {50, 70}},          {{33, 99}, {33, 99}},
               {{100000, 5}, {4096, 5}},  {{0, 100000}, {4096, 4096}}};
  for (const auto& c : cases) {
    EXPECT_EQ(ResolveArtSize(c.requested, card), c.expected) << c.requested.width() << "x" << c.requested.height();
  }
}

TEST(ArtCatalogueTest, EveryListedPictureRendersAndDiffersFromTheOthers) {
  // Each id must look different from all the others, so do not add "Chips/3": plain "Chips" is
  // expected to draw the same stack.
  const QStringList ids = {
      "Cards/As", "CardBack", "CardBack/blue", "Avatars/1", "Felt/red", "Felt/blue", "Table/red", "Table/blue",
      "Table/redRealMoney", "Table/blueRealMoney", "Marks/dealer", "Marks/pack", "Marks/winner", "Marks/winnerGlow",
      "Marks/loser", "Marks/crown", "Marks/invite", "Marks/joker", "Marks/highlightRing", "Marks/highlightRing?color=800b0b", "Marks/sparkle",
      "Marks/musicOff", "Marks/newMessage", "Marks/pending", "Marks/verified", "Marks/happyFace", "Marks/sadFace", "Marks/noNetwork", "Marks/spinner", "Marks/timerRing", "Marks/signal", "Chips", "Chips/1", "Chips/12", "Coin", "CoinGold", "rs",
      "Suits/s", "Suits/c", "Suits/h", "Suits/d", "Buttons/green", "Buttons/red", "Buttons/blue", "Buttons/gold",
      "Buttons/grey", "Panels/popup", "Panels/plate", "Panels/nameplate", "Panels/toast", "Panels/bubble",
      "Panels/bubbleRight", "Modes/Tv3", "Modes/Tv4",
      "Modes/TvJ", "Logo", "AppIcon"};
  std::set<QByteArray> seen;
  for (const QString& id : ids) {
    EXPECT_TRUE(IsKnownArt(id)) << id.toStdString();
    const QImage natural = RenderArt(id);
    EXPECT_FALSE(natural.isNull()) << id.toStdString();
    // One common size for all pictures, so that equal fingerprints mean equal pictures.
    const QImage sized = RenderArt(id, {90, 90});
    ASSERT_EQ(sized.size(), QSize(90, 90)) << id.toStdString();
    EXPECT_TRUE(HasVisiblePixels(sized)) << id.toStdString();
    EXPECT_TRUE(seen.insert(Fingerprint(sized)).second) << id.toStdString() << " looks like another picture";
  }
}

// The mean over all pixels of the largest channel difference. Anti-aliasing of thin lines may land a little
// differently at another position; a part drawn in the wrong place differs by far more.
double MeanDifference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      // A pixel counts by its worst channel: (10, 20, 30) against (10, 25, 28) at equal alpha adds
      // 5. Both images must have the same size, as the loops follow `a` alone.
      sum += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)),
                       std::abs(qAlpha(p) - qAlpha(q))});
    }
  }
  return sum / (static_cast<double>(a.width()) * a.height());
}

// Every painter draws inside the box it is given, wherever that box lies (views paint into parts of an image).
TEST(ArtCatalogueTest, PicturesPaintedAwayFromTheOriginMatchTheirOwnImage) {
  const QSize size(90, 126);
  const QPoint offset(37, 23);
  for (const char* id : {"Cards/As", "Cards/Kh", "Cards/7c", "Cards/Qd", "Cards/Xx", "CardBack", "Avatars/4",
                         "Table/blue", "Marks/dealer", "Marks/winner", "Marks/timerRing?fill=0.4", "Chips/4", "rs",
                         "Buttons/gold", "Panels/popup", "Modes/TvJ", "Logo", "AppIcon"}) {
    const auto piece = FindArtPiece(ParseArtId(QString::fromUtf8(id)));
    ASSERT_TRUE(piece.has_value()) << id;
    // The offset is added on both sides, giving a canvas of 164x172 with the 90x126 box in its
    // middle.
    QImage canvas(size + QSize(offset.x() * 2, offset.y() * 2), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    piece->paint(painter, QRectF(offset, QSizeF(size)));
    // Painting has to be finished before the canvas is copied from.
    painter.end();
    // The box has 11340 pixels, so about 45 of them opaque in one image and clear in the other
    // already pass the limit: 45 * 255 / 11340 is 1.01.
    EXPECT_LT(MeanDifference(canvas.copy(QRect(offset, size)), RenderArt(QString::fromUtf8(id), size)), 1.0) << id;
  }
}

TEST(ArtCatalogueTest, UnknownNamesGetAPlaceholderOfTheRequestedSize) {
  // The near misses mark the limits of the ids: case matters, extra or missing path parts are
  // refused, and chip stacks run from 1 to 12.
  for (const char* id : {"", "Nope", "cards/As", "Cards/As/extra", "Marks/nope", "Chips/0", "Chips/13", "Chips/x",
                         "Felt/green", "Felt", "Table/redFree", "Avatars/", "Avatars/seven", "Suits/x", "Coin/2", "Buttons/pink",
                         "Panels", "Modes/Tv5"}) {
    EXPECT_FALSE(IsKnownArt(QString::fromUtf8(id))) << id;
    const QImage image = RenderArt(QString::fromUtf8(id), {64, 32});
    EXPECT_EQ(image.size(), QSize(64, 32)) << id;
    EXPECT_TRUE(HasVisiblePixels(image)) << id;
  }
}

// A Qt message handler is a plain function and cannot capture, so it reaches the running test's
// list through this pointer. It is null outside that test.
std::vector<QString>* warnings = nullptr;

void KeepWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (warnings && type == QtWarningMsg) warnings->push_back(message);
}

TEST(ArtCatalogueTest, AnUnknownNameIsReportedOnceWhateverSizesItIsDrawnAt) {
  std::vector<QString> seen;
  warnings = &seen;
  const QtMessageHandler previous = qInstallMessageHandler(KeepWarning);
  // No other test here draws this name, so its one warning cannot have been used up before the
  // handler was in place.
  for (const QSize size : {QSize(64, 32), QSize(65, 33), QSize(200, 100)}) RenderArt(QStringLiteral("Marks/neverDrawn"), size);
  // The old handler returns before the pointer is cleared and before any assertion can leave the
  // test, so nothing later writes to the local list.
  qInstallMessageHandler(previous);
  warnings = nullptr;
  ASSERT_EQ(seen.size(), 1U);
  EXPECT_THAT(seen[0].toStdString(), ::testing::HasSubstr("Marks/neverDrawn"));
  EXPECT_THAT(seen[0].toStdString(), ::testing::HasSubstr("placeholder"));
}

TEST(ArtCatalogueTest, TimerRingShowsItsFillAndColour) {
  const auto ring = [](const char* options) { return RenderArt(QStringLiteral("Marks/timerRing") + options, {100, 100}); };
  // Both probes lie 4 pixels inside the edge of the 100x100 image, on the ring: one at twelve
  // o'clock, where the fill starts, one at nine, which it reaches at 0.75.
  const auto topMiddle = [](const QImage& image) { return image.pixelColor(50, 4); };
  const auto leftMiddle = [](const QImage& image) { return image.pixelColor(4, 50); };
  const QImage full = ring("");
  EXPECT_GT(topMiddle(full).green(), 200);
  EXPECT_GT(leftMiddle(full).green(), 200);
  EXPECT_EQ(ring("?fill=5"), full);
  const QImage threeQuarters = ring("?fill=0.7");  // clockwise from twelve: left (at 0.75) not yet reached
  EXPECT_GT(topMiddle(threeQuarters).green(), 200);
  EXPECT_LT(leftMiddle(threeQuarters).green(), 100);
  const QImage red = ring("?fill=0.3&color=red");
  EXPECT_GT(topMiddle(red).red(), 200);
  EXPECT_LT(topMiddle(red).green(), 60);
  // At zero fill even the starting point shows the dim track.
  const QImage empty = ring("?fill=0");
  EXPECT_LT(topMiddle(empty).green(), 100);
  // An unreadable colour falls back to the default, and hex digits work bare or with an encoded
  // "#".
  EXPECT_EQ(ring("?color=nonsense"), full);
  EXPECT_EQ(ring("?fill=0.3&color=ff0000"), red);
  EXPECT_EQ(ring("?fill=0.3&color=%23ff0000"), red);
}

TEST(ArtCatalogueTest, SignalLightsItsBarsAndChipStacksGrow) {
  std::set<QByteArray> signal;
  for (int bars = 0; bars <= 4; ++bars) {
    signal.insert(Fingerprint(RenderArt(QStringLiteral("Marks/signal?bars=%1").arg(bars), {64, 48})));
  }
  // Five bar counts, 0 to 4, must give five different images; a repeated one would shrink the set.
  EXPECT_EQ(signal.size(), 5u);
  // Too large a count draws the same as no option at all.
  EXPECT_EQ(RenderArt("Marks/signal?bars=9", {64, 48}), RenderArt("Marks/signal", {64, 48}));
  EXPECT_EQ(RenderArt("Chips", {96, 96}), RenderArt("Chips/3", {96, 96}));
  EXPECT_NE(RenderArt("Chips/2", {96, 96}), RenderArt("Chips/3", {96, 96}));
}

TEST(ArtImageProviderTest, ReportsTheSizeOfTheImageItReturns) {
  ArtImageProvider provider;
  QSize size;
  // Only the height is given; the card's 5:7 aspect makes the width 140 * 5 / 7 = 100.
  const QImage sized = provider.requestImage(QStringLiteral("Cards/Kd"), &size, {0, 140});
  EXPECT_EQ(sized.size(), QSize(100, 140));
  EXPECT_EQ(size, QSize(100, 140));
  // A null size pointer must be accepted, and an empty request gives the natural size.
  EXPECT_EQ(provider.requestImage(QStringLiteral("Avatars/3"), nullptr, {}).size(), QSize(256, 256));
}

// Records the ids QML hands over, to show that paths, back-slashes and options arrive intact.
class RecordingProvider : public ArtImageProvider {
 public:
  // Keeps a reference, so the list has to outlive the provider.
  explicit RecordingProvider(QStringList& ids) : ids_(ids) {}
  QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override {
    ids_.append(id);
    return ArtImageProvider::requestImage(id, size, requestedSize);
  }

 private:
  QStringList& ids_;
};

TEST(ArtImageProviderTest, QmlImagesLoadThroughTheProvider) {
  QStringList ids;
  QQmlEngine engine;
  // The engine owns the provider and deletes it. `ids` is declared before the engine and so is
  // destroyed after it.
  engine.addImageProvider(QLatin1String(ArtImageProvider::kName), new RecordingProvider(ids));
  const struct {
    const char* source;
    const char* id;
    QSize shown;
  } cases[] = {{"image://art/Cards/Qh", "Cards/Qh", {120, 168}},
               {"image://art/Cards\\\\Qh", "Cards%5CQh", {120, 168}},
               {"image://art/Marks/timerRing?fill=0.5&color=ff0000", "Marks/timerRing?fill=0.5&color=ff0000", {120, 120}},
               {"image://art/Avatars/12", "Avatars/12", {120, 120}}};
  for (const auto& c : cases) {
    QQmlComponent component(&engine);
    component.setData(QByteArray("import QtQuick\nImage { sourceSize.width: 120; source: \"") + c.source + "\" }",
                      QUrl());
    std::unique_ptr<QObject> image(component.create());
    ASSERT_NE(image, nullptr) << component.errorString().toStdString();
    // The status is read straight after create(), so the image must have finished loading by then.
    EXPECT_EQ(image->property("status").toInt(), 1) << c.source;  // Image.Ready
    EXPECT_EQ(image->property("implicitWidth").toInt(), c.shown.width()) << c.source;
    EXPECT_EQ(image->property("implicitHeight").toInt(), c.shown.height()) << c.source;
    ASSERT_FALSE(ids.isEmpty()) << c.source;
    EXPECT_EQ(ids.last().toStdString(), c.id);
    EXPECT_TRUE(IsKnownArt(ids.last())) << c.source;
  }
}

TEST(ArtImageProviderTest, UrlForAPictureNameReachesTheProviderAsThatPicture) {
  QStringList ids;
  QQmlEngine engine;
  engine.addImageProvider(QLatin1String(ArtImageProvider::kName), new RecordingProvider(ids));
  for (const QString& name : {QStringLiteral("Cards\\Ts"), QStringLiteral("Avatars\\7"),
                              QStringLiteral("Marks/timerRing?fill=0.5&color=#ff0000")}) {
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nImage { property url art; source: art; sourceSize.width: 50 }", QUrl());
    std::unique_ptr<QObject> image(component.createWithInitialProperties({{"art", ArtImageProvider::UrlFor(name)}}));
    ASSERT_NE(image, nullptr) << component.errorString().toStdString();
    EXPECT_EQ(image->property("status").toInt(), 1) << name.toStdString();
    ASSERT_FALSE(ids.isEmpty());
    // Pixels are compared instead of ids, since the id may arrive encoded differently from the
    // name and still mean the same picture.
    EXPECT_EQ(RenderArt(ids.last(), {50, 70}), RenderArt(name, {50, 70})) << ids.last().toStdString();
  }
}

}  // namespace
}  // namespace tarvolo::art
