/*
 * Renders a clip to samples by adding its voices into one buffer of doubles. RenderClip sizes the
 * buffer, calls AddVoice per voice, fades the end of a clip that does not loop and last scales the
 * loudest sample to the clip's peak. AddVoice runs a voice sample by sample through Oscillator or
 * NoiseSource, then a low-pass, then EnvelopeLevel. Since scaling comes last, voice volumes count
 * only against each other.
 */
#include "client/app/sounds/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace tarvolo::sound {

namespace {

constexpr double kEndFadeSeconds = 0.004;

// Small, fast and reproducible on every platform, unlike the standard distributions.
class NoiseSource {
 public:
  // Or-ing in 1 keeps the state from being zero, which these shifts could never leave.
  explicit NoiseSource(std::uint64_t seed) : state_(seed | 1u) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    // The top 53 bits divided by 2^52 lie from 0 to just under 2, so the result runs from -1 up
    // to, but not including, 1.
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 52) - 1.0;
  }

 private:
  std::uint64_t state_;
};

// Mixes in the voice's index, so noise voices of one clip differ from each other.
std::uint64_t SeedOf(const std::string& name, std::size_t voiceIndex) {
  std::uint64_t hash = 1469598103934665603ull;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash ^ (0x9E3779B97F4A7C15ull * (voiceIndex + 1));
}

double Oscillator(Wave wave, double phase) {
  const double cycle = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return std::sin(2.0 * std::numbers::pi * cycle);
    case Wave::Square: return cycle < 0.5 ? 1.0 : -1.0;
    case Wave::Triangle: return cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle;
    case Wave::Saw: return 2.0 * cycle - 1.0;
    case Wave::Noise: return 0.0;
  }
  return 0.0;
}

// The level at time t after the gate opened; the gate stays open for `gate` seconds.
double EnvelopeLevel(const Envelope& envelope, double t, double gate) {
  // With attack or decay 0 its branch is never taken, so nothing divides by zero. Release starts
  // from held(gate): a gate of 0.1 s in an attack of 0.2 s fades from 0.5, without a jump.
  const auto held = [&](double time) {
    if (time < envelope.attack) return time / envelope.attack;
    const double afterAttack = time - envelope.attack;
    if (afterAttack < envelope.decay) return 1.0 - (1.0 - envelope.sustain) * afterAttack / envelope.decay;
    return envelope.sustain;
  };
  if (t < gate) return held(t);
  if (envelope.release <= 0.0) return 0.0;
  const double released = t - gate;
  return released < envelope.release ? held(gate) * (1.0 - released / envelope.release) : 0.0;
}

void AddVoice(const Voice& voice, std::uint64_t seed, int sampleRate, bool loop, std::vector<double>& mix) {
  const double rate = sampleRate;
  const auto total = static_cast<long long>(mix.size());
  const auto first = static_cast<long long>(std::llround(voice.at * rate));
  const auto count = static_cast<long long>(std::ceil((voice.length + voice.envelope.release) * rate));
  // Weight of a one-pole low-pass: 1000 Hz at 44100 gives about 0.13, and 1 passes the sample
  // unchanged.
  const double lowpassAlpha =
      voice.lowpassHz > 0.0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * voice.lowpassHz / rate) : 1.0;
  NoiseSource noise(seed);
  std::vector<double> phases(voice.pitches.size(), 0.0);
  double filtered = 0.0;
  for (long long i = 0; i < count; ++i) {
    long long target = first + i;
    if (target >= total) {
      if (!loop) break;
      target %= total;
    }
    const double t = static_cast<double>(i) / rate;
    double sample = 0.0;
    if (voice.wave == Wave::Noise) {
      sample = noise.Next();
    } else {
      const double slide = std::pow(voice.slideRatio, std::min(t / voice.length, 1.0));
      for (std::size_t p = 0; p < phases.size(); ++p) {
        sample += Oscillator(voice.wave, phases[p]);
        phases[p] += voice.pitches[p] * slide / rate;
      }
      sample /= static_cast<double>(phases.size());
    }
    filtered += lowpassAlpha * (sample - filtered);
    mix[static_cast<std::size_t>(target)] += filtered * voice.volume * EnvelopeLevel(voice.envelope, t, voice.length);
  }
}

}  // namespace

std::vector<float> RenderClip(const ClipRecipe& clip, int sampleRate) {
  const auto length = static_cast<std::size_t>(std::llround(clip.duration * sampleRate));
  std::vector<double> mix(length, 0.0);
  for (std::size_t i = 0; i < clip.voices.size(); ++i) {
    AddVoice(clip.voices[i], SeedOf(clip.name, i), sampleRate, clip.loop, mix);
  }
  if (!clip.loop) {
    // Runs before the peak is measured, so the scaled clip still reaches it. At 44100 Hz it covers
    // 176 samples: the last becomes 0, the first of them keeps 175/176.
    const auto fade = std::min(length, static_cast<std::size_t>(kEndFadeSeconds * sampleRate));
    for (std::size_t i = 0; i < fade; ++i) mix[length - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
  }
  double loudest = 0.0;
  for (const double sample : mix) loudest = std::max(loudest, std::abs(sample));
  // An all-zero mix gets scale 0 rather than a division by zero.
  const double scale = loudest > 0.0 ? clip.peak / loudest : 0.0;
  std::vector<float> samples(length);
  std::transform(mix.begin(), mix.end(), samples.begin(),
                 [scale](double sample) { return static_cast<float>(sample * scale); });
  return samples;
}

}  // namespace tarvolo::sound
