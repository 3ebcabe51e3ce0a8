/*
 * Reads a capital letter, an optional # or b and an octave from 0 to 9, and computes the frequency
 * through the MIDI note number; other input gives nullopt.
 */
#include "client/app/sounds/PitchName.h"

#include <charconv>
#include <cmath>

namespace tarvolo::sound {

namespace {

std::optional<int> SemitoneOfLetter(char letter) {
  switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<double> PitchFrequency(std::string_view name) {
  if (name.empty()) return std::nullopt;
  auto semitone = SemitoneOfLetter(name.front());
  if (!semitone) return std::nullopt;
  name.remove_prefix(1);
  if (!name.empty() && (name.front() == '#' || name.front() == 'b')) {
    *semitone += name.front() == '#' ? 1 : -1;
    name.remove_prefix(1);
  }
  int octave = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), octave);
  if (error != std::errc{} || end != name.data() + name.size() || octave < 0 || octave > 9) return std::nullopt;
  // A4 is 12 * 5 + 9 = 69, hence exactly 440 Hz; C4 is 60.
  const int midi = 12 * (octave + 1) + *semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace tarvolo::sound
