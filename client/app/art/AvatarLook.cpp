/*
 * Derives the colours and features of an avatar from one number. The number seeds a small
 * hash-based generator, and AvatarLookFor draws the traits from it one after another, while the
 * backdrop colour comes straight from the number's remainder. Each draw advances the shared state,
 * so adding, removing or reordering a draw changes the traits drawn after it for existing numbers.
 */
#include "client/app/art/AvatarLook.h"

#include <array>

namespace tarvolo::art {

namespace {

// A well-mixed 64-bit hash, so every trait of every number is an independent, stable choice.
std::uint64_t Mix(std::uint64_t value) {
  value += 0x9E3779B97F4A7C15ull;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
  return value ^ (value >> 31);
}

class TraitPicker {
 public:
  explicit TraitPicker(std::int64_t number) : state_(Mix(static_cast<std::uint64_t>(number))) {}
  std::size_t Pick(std::size_t count) {
    // The state is hashed again before each draw, so successive draws differ even for the same
    // count. A count of zero would divide by zero.
    state_ = Mix(state_);
    return static_cast<std::size_t>(state_ % count);
  }
  bool Chance(int percent) { return Pick(100) < static_cast<std::size_t>(percent); }

 private:
  std::uint64_t state_;
};

const std::array<QColor, kAvatarBackdropCount> kBackdrops = {
    QColor(0xE5, 0x5B, 0x4B), QColor(0x3E, 0x8E, 0xDE), QColor(0x4C, 0xB5, 0x6A), QColor(0xF2, 0xA9, 0x3B),
    QColor(0x8E, 0x5C, 0xD6), QColor(0x2F, 0xB5, 0xB0), QColor(0xE2, 0x6D, 0xA8), QColor(0x6D, 0x7F, 0x94),
    QColor(0xC9, 0x8B, 0x2E), QColor(0x3B, 0x5B, 0xA8), QColor(0x9A, 0xC2, 0x3C), QColor(0xB8, 0x3B, 0x5E)};
const std::array<QColor, 6> kSkins = {QColor(0xFB, 0xDC, 0xC0), QColor(0xF1, 0xC2, 0x95), QColor(0xDB, 0xA0, 0x6E),
                                      QColor(0xC0, 0x83, 0x55), QColor(0x9A, 0x62, 0x3C), QColor(0x6E, 0x43, 0x27)};
const std::array<QColor, 6> kHairs = {QColor(0x1E, 0x1A, 0x18), QColor(0x4A, 0x2E, 0x1B), QColor(0x7B, 0x4A, 0x24),
                                      QColor(0xC9, 0x97, 0x4A), QColor(0x9C, 0x9C, 0xA0), QColor(0x8E, 0x2F, 0x1C)};
const std::array<QColor, 8> kCloth = {QColor(0x24, 0x3B, 0x6B), QColor(0xF5, 0xF2, 0xEA), QColor(0x2E, 0x7D, 0x4F),
                                      QColor(0xC0, 0x39, 0x2B), QColor(0xF1, 0xC4, 0x0F), QColor(0x34, 0x34, 0x3C),
                                      QColor(0x8E, 0x44, 0xAD), QColor(0xE6, 0x7E, 0x22)};

// The count must equal the number of enumerators in E, whose values run from 0 without gaps; a
// larger one would yield values with no name.
template <typename E>
E PickOf(TraitPicker& picker, int count) {
  return static_cast<E>(picker.Pick(static_cast<std::size_t>(count)));
}

}  // namespace

AvatarLook AvatarLookFor(std::int64_t number) {
  TraitPicker picker(number);
  AvatarLook look{};
  // The remainder of a negative number is negative in C++, so 12 is added before the second
  // remainder: -1 gives 11, then 23, then 11.
  const auto backdrop = ((number % kAvatarBackdropCount) + kAvatarBackdropCount) % kAvatarBackdropCount;
  look.backdrop = kBackdrops[static_cast<std::size_t>(backdrop)];
  look.pattern = PickOf<BackdropPattern>(picker, 3);
  look.skin = kSkins[picker.Pick(kSkins.size())];
  look.hair = kHairs[picker.Pick(kHairs.size())];
  const std::size_t shirt = picker.Pick(kCloth.size());
  look.shirt = kCloth[shirt];
  look.hairStyle = PickOf<HairStyle>(picker, 7);
  look.headwear = picker.Chance(35) ? static_cast<Headwear>(1 + picker.Pick(3)) : Headwear::None;
  // The offset from the shirt is 1 to 7 in a table of 8, so headwear never matches it: shirt 6 can
  // reach 7 and, wrapping round, 0 to 5.
  look.headwearColour = kCloth[(shirt + 1 + picker.Pick(kCloth.size() - 1)) % kCloth.size()];
  look.eyes = PickOf<EyeStyle>(picker, 3);
  look.mouth = PickOf<MouthStyle>(picker, 3);
  // None is also among the three choices, so about 40% times two thirds, or 27%, of avatars get
  // facial hair.
  look.facialHair = picker.Chance(40) ? PickOf<FacialHair>(picker, 3) : FacialHair::None;
  look.glasses = picker.Chance(25);
  // With facial hair the chance is not drawn at all, which shifts the draws that follow.
  look.bindi = look.facialHair == FacialHair::None && picker.Chance(25);
  look.earrings = look.facialHair == FacialHair::None && picker.Chance(35);
  look.faceWidth = 0.18 + 0.01 * static_cast<double>(picker.Pick(4));
  return look;
}

}  // namespace tarvolo::art
