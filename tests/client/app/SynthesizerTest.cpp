/*
 * Renders small hand-built recipes with RenderClip and measures the samples instead of comparing
 * them with stored audio. Tone and Clip build the input; Energy shows where there is sound,
 * ZeroCrossings stands in for pitch, and Roughness for brightness. The tests cover length and
 * peak, pitch and slide, voice timing, loop wrapping, repeatable noise and the lowpass filter.
 */
#include "client/app/sounds/Synthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tarvolo::sound {
namespace {

// Sample positions in the tests are written out for this rate, such as 2000 for 0.25 s, so
// changing it means recalculating them.
constexpr int kRate = 8000;

// The envelope holds a steady level between very short edges, so the measurements reflect the wave
// itself. Noise gets no pitch, just as the parser leaves it without one.
Voice Tone(Wave wave, double at, double length, double hz = 440.0) {
  Voice voice;
  voice.wave = wave;
  voice.at = at;
  voice.length = length;
  if (wave != Wave::Noise) voice.pitches = {hz};
  voice.envelope = {0.001, 0.0, 1.0, 0.01};
  return voice;
}

ClipRecipe Clip(std::string name, double duration, std::vector<Voice> voices, bool loop = false) {
  ClipRecipe clip;
  clip.name = std::move(name);
  clip.duration = duration;
  clip.loop = loop;
  clip.voices = std::move(voices);
  return clip;
}

// Covers from up to but not including to, which must not exceed the sample count. Summing in
// double limits rounding over thousands of floats.
double Energy(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  return std::accumulate(samples.begin() + static_cast<long>(from), samples.begin() + static_cast<long>(to), 0.0,
                         [](double sum, float s) { return sum + static_cast<double>(s) * s; });
}

// Zero counts as positive, so silence gives no crossings. A sine crosses twice per cycle, which
// makes 440 Hz for one second about 880.
int ZeroCrossings(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  int crossings = 0;
  for (std::size_t i = from + 1; i < to; ++i) crossings += (samples[i - 1] < 0) != (samples[i] < 0);
  return crossings;
}

// Energy of the sample-to-sample steps against the signal's own: 2 for white noise, near 0 for a smooth signal.
double Roughness(const std::vector<float>& samples) {
  double steps = 0.0;
  for (std::size_t i = 1; i < samples.size(); ++i) steps += std::pow(samples[i] - samples[i - 1], 2);
  return steps / Energy(samples, 0, samples.size());
}

TEST(SynthesizerTest, ClipHasTheRecipeLengthAndPeak) {
  for (const Wave wave : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw, Wave::Noise}) {
    auto clip = Clip("c", 0.3, {Tone(wave, 0.0, 0.1)});
    clip.peak = 0.6;
    const auto samples = RenderClip(clip, kRate);
    ASSERT_EQ(samples.size(), 2400u);
    float loudest = 0;
    for (const float s : samples) loudest = std::max(loudest, std::abs(s));
    // The loudest sample must reach the clip's peak whatever the wave shape, so rendering has to
    // scale the result to it.
    EXPECT_NEAR(loudest, 0.6f, 1e-5f) << static_cast<int>(wave);
  }
}

TEST(SynthesizerTest, PitchAndSlideSetTheFrequency) {
  const auto steady = RenderClip(Clip("c", 1.0, {Tone(Wave::Sine, 0.0, 1.0, 440.0)}), kRate);
  EXPECT_NEAR(ZeroCrossings(steady, 0, 8000), 880, 4);
  auto sliding = Tone(Wave::Sine, 0.0, 1.0, 200.0);
  // The slide runs from 200 to 800 Hz. After a tenth of the time it has reached 200 * 4^0.1, about
  // 230 Hz, so the first window averages near 214 Hz and should show about 43 crossings; the last
  // should show about 149.
  sliding.slideRatio = 4.0;
  const auto slide = RenderClip(Clip("c", 1.0, {sliding}), kRate);
  EXPECT_NEAR(ZeroCrossings(slide, 0, 800), 2 * 200 * 0.1 * 1.07, 6);  // first tenth: about 214 Hz on average
  EXPECT_NEAR(ZeroCrossings(slide, 7200, 8000), 2 * 800 * 0.1 * 0.93, 8);  // last tenth: about 745 Hz
}

TEST(SynthesizerTest, VoiceSoundsOnlyFromItsStartUntilItsReleaseEnds) {
  // The voice starts at sample 2000 and its gate closes at 4000. The release adds 0.01 * 8000 = 80
  // samples, so from 4081 on the output must be exactly zero.
  const auto samples = RenderClip(Clip("c", 1.0, {Tone(Wave::Square, 0.25, 0.25)}), kRate);
  EXPECT_EQ(Energy(samples, 0, 2000), 0.0);
  EXPECT_GT(Energy(samples, 2000, 4000), 100.0);
  EXPECT_EQ(Energy(samples, 4081, 8000), 0.0);  // 0.01 s release after the gate
}

TEST(SynthesizerTest, LoopedClipWrapsItsTailToTheStartAndPlainClipCutsIt) {
  // The voice runs from 0.9 to 1.2 s in a clip of one second. The 0.2 s beyond the end, 1600
  // samples, must appear at the start of the looped clip and be dropped from the plain one.
  const std::vector<Voice> late = {Tone(Wave::Saw, 0.9, 0.3)};
  const auto looped = RenderClip(Clip("c", 1.0, late, true), kRate);
  const auto plain = RenderClip(Clip("c", 1.0, late, false), kRate);
  EXPECT_GT(Energy(looped, 0, 1600), 100.0);
  EXPECT_EQ(Energy(plain, 0, 1600), 0.0);
  EXPECT_NEAR(plain.back(), 0.0f, 1e-6f);  // faded so a one-shot does not click at its end
}

TEST(SynthesizerTest, NoiseIsReproducibleAndSeededByTheClipName) {
  const auto first = RenderClip(Clip("a", 0.2, {Tone(Wave::Noise, 0.0, 0.2)}), kRate);
  const auto again = RenderClip(Clip("a", 0.2, {Tone(Wave::Noise, 0.0, 0.2)}), kRate);
  const auto other = RenderClip(Clip("b", 0.2, {Tone(Wave::Noise, 0.0, 0.2)}), kRate);
  // Exact equality is intended: the same name and recipe must give the same samples bit for bit.
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  const double mean = std::accumulate(first.begin(), first.end(), 0.0) / static_cast<double>(first.size());
  EXPECT_NEAR(mean, 0.0, 0.05);
}

TEST(SynthesizerTest, LowpassTakesTheEdgeOffNoise) {
  auto bright = Tone(Wave::Noise, 0.0, 0.5);
  auto dull = bright;
  dull.lowpassHz = 200;
  // Both clips are called "n" so that they start from the same noise and differ only by the
  // filter. Roughness is relative to the signal's energy, so scaling to the peak does not affect
  // the comparison.
  const auto open = RenderClip(Clip("n", 0.5, {bright}), kRate);
  const auto filtered = RenderClip(Clip("n", 0.5, {dull}), kRate);
  EXPECT_LT(Roughness(filtered) * 4, Roughness(open));
}

}  // namespace
}  // namespace tarvolo::sound
