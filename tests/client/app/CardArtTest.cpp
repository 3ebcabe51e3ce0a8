/*
 * Draws playing cards and card backs by resource name through RenderArt and judges the pictures by
 * measurement instead of by stored reference images. AllCardCodes supplies the 52 valid codes,
 * Fingerprint tells pictures apart, OpaqueShare shows that a card fills its frame, and PixelsNear
 * tells which suit ink was used. The thresholds are pixel counts, mostly for a 125 by 175 picture,
 * so they belong to that size.
 */
#include "client/app/art/ArtPalette.h"
#include "client/app/art/ArtRenderer.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QImage>

#include <map>
#include <set>

namespace tarvolo::art {
namespace {

QStringList AllCardCodes() {
  QStringList codes;
  // Wrapping the literal in QByteArray leaves out its terminating zero, which a loop over the bare
  // literal would visit as one more rank. The codes come out as "As", "Ah", "Ac", "Ad", "Ks" and
  // so on.
  for (const char rank : QByteArray("AKQJT98765432")) {
    for (const char suit : QByteArray("schd")) codes << QString(QLatin1Char(rank)) + QLatin1Char(suit);
  }
  return codes;
}

QByteArray Fingerprint(const QImage& image) {
  return QCryptographicHash::hash(QByteArrayView(image.constBits(), image.sizeInBytes()), QCryptographicHash::Sha256);
}

// An image without pixels would give 0/0, so the size should be checked before the share is
// trusted. At 125 by 175 there are 21875 pixels, and a share above 0.9 needs at least 19688 of
// them with alpha over 200.
double OpaqueShare(const QImage& image) {
  qsizetype opaque = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) > 200;
  }
  return static_cast<double>(opaque) / (static_cast<double>(image.width()) * image.height());
}

// Counts pixels whose red, green and blue differences add up to less than 40, so antialiased edges
// close to the ink still count. Differences of 13, 13 and 13 make 39 and pass; 14, 13 and 13 make
// 40 and do not.
qsizetype PixelsNear(const QImage& image, const QColor& colour) {
  qsizetype count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      count += std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                   std::abs(pixel.blue() - colour.blue()) < 40 && pixel.alpha() > 200;
    }
  }
  return count;
}

TEST(CardArtTest, EveryCodeFillsTheRequestedSize) {
  // A zero side is worked out from the 5:7 card shape: height 175 gives width 125, and width 100
  // gives height 140. A default QSize, which is invalid, gives the full 250 by 350.
  const struct {
    QSize requested;
    QSize expected;
  } sizes[] = {{{250, 350}, {250, 350}}, {{60, 84}, {60, 84}}, {{0, 175}, {125, 175}}, {{100, 0}, {100, 140}},
               {{}, {250, 350}}};
  for (const QString& code : AllCardCodes()) {
    for (const auto& size : sizes) {
      const QImage image = RenderArt(QStringLiteral("Cards/") + code, size.requested);
      ASSERT_EQ(image.size(), size.expected) << code.toStdString();
      EXPECT_GT(OpaqueShare(image), 0.9) << code.toStdString();
    }
  }
}

TEST(CardArtTest, EveryCodeLooksDifferentAtFullAndCompactSize) {
  for (const QSize size : {QSize(125, 175), QSize(50, 70)}) {
    // The map starts afresh for each size, so pictures are compared only with others of the same
    // size.
    std::map<QByteArray, QString> seen;
    for (const QString& code : AllCardCodes()) {
      // When the fingerprint is already present, emplace leaves the map alone and returns the
      // earlier entry, which lets the message name both cards that look alike.
      const auto [where, fresh] = seen.emplace(Fingerprint(RenderArt(QStringLiteral("Cards/") + code, size)), code);
      EXPECT_TRUE(fresh) << code.toStdString() << " looks like " << where->second.toStdString() << " at "
                         << size.width();
    }
  }
}

TEST(CardArtTest, ResourceNameWithBackslashIsTheSamePicture) {
  EXPECT_EQ(RenderArt(QStringLiteral("Cards\\Td"), {120, 168}), RenderArt(QStringLiteral("Cards/Td"), {120, 168}));
}

TEST(CardArtTest, RedSuitsArePrintedRedAndBlackSuitsBlack) {
  for (const char* code : {"9h", "9d", "9s", "9c", "Ah", "Ac"}) {
    const QImage image = RenderArt(QStringLiteral("Cards/") + QLatin1String(code), {125, 175});
    const bool red = code[1] == 'h' || code[1] == 'd';
    // Each ink is tested in both directions: more than 200 close pixels where the suit calls for
    // it, and no more than 200 where it does not.
    EXPECT_EQ(PixelsNear(image, palette::kSuitRed) > 200, red) << code;
    EXPECT_EQ(PixelsNear(image, palette::kSuitBlack) > 200, !red) << code;
  }
}

TEST(CardArtTest, TheFourColourDeckInksEachSuitItsOwnColour) {
  const struct {
    const char* code;
    QColor ink;
  } suits[] = {{"9s", palette::kSuitBlack}, {"9h", palette::kSuitRed}, {"9d", palette::kSuitBlue},
               {"9c", palette::kSuitGreen}, {"Kd", palette::kSuitBlue}, {"Ac", palette::kSuitGreen}};
  for (const auto& suit : suits) {
    const QImage image = RenderArt(QStringLiteral("Cards/") + QLatin1String(suit.code) + "?deck=four", {125, 175});
    EXPECT_GT(PixelsNear(image, suit.ink), 200) << suit.code;
    for (const QColor& other : {palette::kSuitBlack, palette::kSuitRed, palette::kSuitBlue, palette::kSuitGreen}) {
      // The suit's own ink has to be skipped, since it has just been required to exceed 200 pixels
      // and could not stay below 60.
      if (other == suit.ink) continue;
      EXPECT_LT(PixelsNear(image, other), 60) << suit.code << " has " << other.name().toStdString();
    }
  }
}

TEST(CardArtTest, ANonCardCodeGetsANeutralFaceShowingIt) {
  std::set<QByteArray> cards;
  for (const QString& code : AllCardCodes()) cards.insert(Fingerprint(RenderArt(QStringLiteral("Cards/") + code, {125, 175})));
  std::set<QByteArray> unknown;
  // These are near misses: a two-character ten instead of T, a lower-case rank, an upper-case
  // suit, a valid code with a letter too many, and a non-ASCII letter.
  for (const char* code : {"Xx", "10h", "ah", "AS", "AsK", "", "\xc3\xa9s"}) {
    const QImage image = RenderArt(QStringLiteral("Cards/") + QString::fromUtf8(code), {125, 175});
    ASSERT_EQ(image.size(), QSize(125, 175)) << code;
    EXPECT_GT(OpaqueShare(image), 0.9) << code;
    EXPECT_EQ(PixelsNear(image, palette::kSuitRed), 0) << code;
    EXPECT_FALSE(cards.count(Fingerprint(image))) << code;
    unknown.insert(Fingerprint(image));
  }
  EXPECT_EQ(unknown.size(), 7u);  // each shows its own code
  // An unknown code still counts as known art under "Cards/", whereas an unknown colour under
  // "CardBack/" does not.
  EXPECT_TRUE(IsKnownArt(QStringLiteral("Cards/Xx")));
}

TEST(CardArtTest, BacksFollowTheTableColour) {
  const QImage red = RenderArt(QStringLiteral("CardBack"), {125, 175});
  EXPECT_EQ(red, RenderArt(QStringLiteral("CardBack/red"), {125, 175}));
  EXPECT_NE(red, RenderArt(QStringLiteral("CardBack/blue"), {125, 175}));
  EXPECT_GT(OpaqueShare(red), 0.9);
  EXPECT_FALSE(IsKnownArt(QStringLiteral("CardBack/green")));
}

}  // namespace
}  // namespace tarvolo::art
