#pragma once
// The recipes the sound generator renders: each clip is a few voices (oscillator or noise, shaped by an
// envelope) placed on a timeline, plus step patterns for melodies and chord progressions.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarvolo::sound {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Attack, decay and release in seconds; sustain as a level 0..1 held until the voice's gate closes.
struct Envelope {
  double attack = 0.005;
  double decay = 0.0;
  double sustain = 1.0;
  double release = 0.05;
};

// One sounding event: every pitch of a chord sounds for `length` seconds from `at`, then releases.
// A slide moves each pitch by the ratio of `slideTo` to the first pitch over the gate.
struct Voice {
  Wave wave = Wave::Sine;
  double at = 0.0;
  double length = 0.0;
  std::vector<double> pitches;  // Hz; empty for noise
  double slideRatio = 1.0;
  double volume = 1.0;
  double lowpassHz = 0.0;  // 0: unfiltered
  Envelope envelope;
};

struct ClipRecipe {
  std::string name;
  double duration = 0.0;  // seconds; the rendered clip has exactly this length
  bool loop = false;      // tails past the end wrap to the start, so the clip loops without a seam
  double peak = 0.8;      // the loudest sample after mixing, 0..1
  std::vector<Voice> voices;
};

struct SoundBook {
  int sampleRate = 44100;
  std::vector<ClipRecipe> clips;
};

struct RecipeError {
  std::string text;
};

// Reads the recipe file's JSON text. Never throws: bad JSON or a bad field gives an error naming the clip and field.
std::variant<SoundBook, RecipeError> ParseSoundBook(std::string_view jsonText);

}  // namespace tarvolo::sound
