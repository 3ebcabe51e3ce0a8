/*
 * Renders avatars by number through RenderArt and checks that the picture is repeatable, opaque
 * near the corner, unique within the built-in range and exactly as large as requested. Uniqueness
 * is tested twice: on a hash of the rendered pixels, and on the traits AvatarLookFor picks for the
 * same number, so that two characters cannot differ merely by a stray pixel.
 */
#include "client/app/art/ArtRenderer.h"
#include "client/app/art/AvatarLook.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QImage>

#include <set>
#include <tuple>

namespace tarvolo::art {
namespace {

QByteArray Fingerprint(const QImage& image) {
  return QCryptographicHash::hash(QByteArrayView(image.constBits(), image.sizeInBytes()), QCryptographicHash::Sha256);
}

QImage Avatar(long long number, QSize size = {96, 96}) {
  return RenderArt(QStringLiteral("Avatars/%1").arg(number), size);
}

TEST(AvatarArtTest, TheSameNumberAlwaysDrawsTheSameCharacter) {
  // Besides ordinary numbers, the list holds a negative one and the largest 64-bit value, which
  // must still give a full picture.
  for (const long long number : {0LL, 1LL, 7LL, 11LL, 12LL, 999LL, -3LL, 9223372036854775807LL}) {
    const QImage first = Avatar(number);
    EXPECT_EQ(first.size(), QSize(96, 96)) << number;
    EXPECT_EQ(first, Avatar(number)) << number;
    EXPECT_EQ(qAlpha(first.pixel(1, 1)), 255) << number;  // a full backdrop, ready for any mask
  }
}

// The built-in set the avatar chooser offers.
constexpr long long kBuiltInAvatars = 64;

TEST(AvatarArtTest, TheBuiltInNumbersAreAllDistinctCharacters) {
  std::set<QByteArray> pictures;
  // A duplicate is reported only when all eleven traits match, as tuples compare element by
  // element.
  std::set<std::tuple<QRgb, int, QRgb, QRgb, QRgb, int, int, int, int, int, bool>> characters;
  for (long long number = 0; number < kBuiltInAvatars; ++number) {
    EXPECT_TRUE(pictures.insert(Fingerprint(Avatar(number))).second) << number;
    const AvatarLook look = AvatarLookFor(number);
    const auto traits = std::make_tuple(look.backdrop.rgb(), static_cast<int>(look.pattern), look.skin.rgb(),
                                        look.hair.rgb(), look.shirt.rgb(), static_cast<int>(look.hairStyle),
                                        static_cast<int>(look.headwear), static_cast<int>(look.eyes),
                                        static_cast<int>(look.mouth), static_cast<int>(look.facialHair), look.glasses);
    EXPECT_TRUE(characters.insert(traits).second) << number;
  }
  // Neighbours differ in backdrop colour, not just in small details.
  for (long long number = 0; number < kAvatarBackdropCount; ++number) {
    // The last pass compares number kAvatarBackdropCount - 1 with kAvatarBackdropCount, so the
    // step past the end of the count is covered too.
    EXPECT_NE(AvatarLookFor(number).backdrop, AvatarLookFor(number + 1).backdrop) << number;
  }
}

TEST(AvatarArtTest, ScalesToTheRequestedSize) {
  for (const QSize size : {QSize(24, 24), QSize(512, 512), QSize(80, 120)}) {
    EXPECT_EQ(Avatar(5, size).size(), size);
  }
}

}  // namespace
}  // namespace tarvolo::art
