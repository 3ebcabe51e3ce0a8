#pragma once
// Renders a clip recipe to mono samples in -1..1.

#include "client/app/sounds/SoundRecipe.h"

#include <vector>

namespace tarvolo::sound {

// Exactly round(duration * sampleRate) samples, scaled so the loudest one reaches the clip's peak.
// Noise is seeded from the clip's name, so the same recipe always renders the same samples.
std::vector<float> RenderClip(const ClipRecipe& clip, int sampleRate);

}  // namespace tarvolo::sound
