#pragma once
// The traits of a generated avatar, chosen deterministically from its number: the same number always
// gives the same character, and neighbouring numbers differ at least in background.

#include <QColor>

#include <cstdint>

namespace tarvolo::art {

enum class HairStyle { Crop, SidePart, Long, Bun, Spiky, Bald, Curly };
enum class Headwear { None, Turban, Cap, Headband };
enum class EyeStyle { Dots, Happy, Round };
enum class MouthStyle { Smile, Grin, Smirk };
enum class FacialHair { None, Moustache, Beard };
enum class BackdropPattern { Rings, Dots, Rays };

struct AvatarLook {
  QColor backdrop;
  BackdropPattern pattern;
  QColor skin;
  QColor hair;
  QColor shirt;
  HairStyle hairStyle;
  Headwear headwear;
  QColor headwearColour;
  EyeStyle eyes;
  MouthStyle mouth;
  FacialHair facialHair;
  bool glasses;
  bool bindi;
  bool earrings;
  double faceWidth;  // half-width of the face in unit coordinates
};

inline constexpr int kAvatarBackdropCount = 12;

AvatarLook AvatarLookFor(std::int64_t number);

}  // namespace tarvolo::art
