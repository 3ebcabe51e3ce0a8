#pragma once
// Scientific pitch names ("A4", "C#5", "Eb3") as frequencies in equal temperament with A4 = 440 Hz.

#include <optional>
#include <string_view>

namespace tarvolo::sound {

std::optional<double> PitchFrequency(std::string_view name);

}  // namespace tarvolo::sound
