/*
 * Turns a tween's linear progress into eased progress by closed formulas, and translates curve
 * names to and from their enumerators. Evaluate clamps its input, settles both ends itself and
 * dispatches the rest: the power and bounce families go through shared helpers, the others are
 * computed in place. One name table serves both lookup directions, and nothing here keeps state
 * between calls.
 */
#include "client/core/runtime/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace tarvolo::runtime {
namespace {

constexpr double kPi = std::numbers::pi;
// Sets how far the back curves overshoot: about 10% of the distance at this value.
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;

// Four parabolas of the same steepness, shifted so that neighbours meet at 1: at t = 1/2.75 the
// first gives 7.5625 / 2.75² = 1 and the second 0.25 + 0.75 = 1. The added constants are the low
// points of the rebounds, so changing one alone makes the curve jump.
double OutBounce(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1.0 / d) return n * t * t;
  if (t < 2.0 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// Builds in, out and in-out forms from one "in" power curve.
double InPower(double t, int power) { return std::pow(t, power); }
// The "in" curve rotated by half a turn: for power 2, t = 0.5 gives 1 - 0.25 = 0.75.
double OutPower(double t, int power) { return 1.0 - std::pow(1.0 - t, power); }
// The halves meet at 0.5. For power 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 -
// 0.25 / 2 = 0.875.
double InOutPower(double t, int power) {
  return t < 0.5 ? std::pow(2.0, power - 1) * std::pow(t, power) : 1.0 - std::pow(-2.0 * t + 2.0, power) / 2.0;
}

// A curve without a row here cannot be parsed and reads back as "linear"; the array size must grow
// with the rows.
constexpr std::array<std::pair<std::string_view, Ease>, 31> kNames{{
    {"linear", Ease::Linear},
    {"easeInQuad", Ease::InQuad},
    {"easeOutQuad", Ease::OutQuad},
    {"easeInOutQuad", Ease::InOutQuad},
    {"easeInCubic", Ease::InCubic},
    {"easeOutCubic", Ease::OutCubic},
    {"easeInOutCubic", Ease::InOutCubic},
    {"easeInQuart", Ease::InQuart},
    {"easeOutQuart", Ease::OutQuart},
    {"easeInOutQuart", Ease::InOutQuart},
    {"easeInQuint", Ease::InQuint},
    {"easeOutQuint", Ease::OutQuint},
    {"easeInOutQuint", Ease::InOutQuint},
    {"easeInSine", Ease::InSine},
    {"easeOutSine", Ease::OutSine},
    {"easeInOutSine", Ease::InOutSine},
    {"easeInExpo", Ease::InExpo},
    {"easeOutExpo", Ease::OutExpo},
    {"easeInOutExpo", Ease::InOutExpo},
    {"easeInCirc", Ease::InCirc},
    {"easeOutCirc", Ease::OutCirc},
    {"easeInOutCirc", Ease::InOutCirc},
    {"easeInBack", Ease::InBack},
    {"easeOutBack", Ease::OutBack},
    {"easeInOutBack", Ease::InOutBack},
    {"easeInElastic", Ease::InElastic},
    {"easeOutElastic", Ease::OutElastic},
    {"easeInOutElastic", Ease::InOutElastic},
    {"easeInBounce", Ease::InBounce},
    {"easeOutBounce", Ease::OutBounce},
    {"easeInOutBounce", Ease::InOutBounce},
}};

}  // namespace

double Evaluate(Ease ease, double t) {
  t = std::clamp(t, 0.0, 1.0);
  // Makes the ends exact, since some formulas miss them: InExpo would give 2^-10, about 0.001, at
  // 0.
  if (t == 0.0 || t == 1.0) return t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return OutPower(t, 2);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return OutPower(t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return InPower(t, 4);
    case Ease::OutQuart:
      return OutPower(t, 4);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return InPower(t, 5);
    case Ease::OutQuint:
      return OutPower(t, 5);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InSine:
      return 1.0 - std::cos(t * kPi / 2.0);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0) / 2.0;
    case Ease::InExpo:
      return std::pow(2.0, 10.0 * t - 10.0);
    case Ease::OutExpo:
      return 1.0 - std::pow(2.0, -10.0 * t);
    case Ease::InOutExpo:
      return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
    case Ease::InCirc:
      return 1.0 - std::sqrt(1.0 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
    case Ease::InOutCirc:
      return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                     : (std::sqrt(1.0 - std::pow(-2.0 * t + 2.0, 2.0)) + 1.0) / 2.0;
    case Ease::InBack:
      // Dips below 0 before rising: t = 0.5 gives about 0.338 - 0.425 = -0.088.
      return (kBack + 1.0) * t * t * t - kBack * t * t;
    case Ease::OutBack:
      return 1.0 + (kBack + 1.0) * std::pow(t - 1.0, 3.0) + kBack * std::pow(t - 1.0, 2.0);
    case Ease::InOutBack:
      return t < 0.5 ? (std::pow(2.0 * t, 2.0) * ((kBackInOut + 1.0) * 2.0 * t - kBackInOut)) / 2.0
                     : (std::pow(2.0 * t - 2.0, 2.0) * ((kBackInOut + 1.0) * (t * 2.0 - 2.0) + kBackInOut) + 2.0) / 2.0;
    case Ease::InElastic:
      return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((t * 10.0 - 10.75) * (2.0 * kPi / 3.0));
    case Ease::OutElastic:
      // A sine of period 0.3 in t, damped by a falling power of two, settles on 1; t = 0.15 gives
      // 2^-1.5 + 1, about 1.354.
      return std::pow(2.0, -10.0 * t) * std::sin((t * 10.0 - 0.75) * (2.0 * kPi / 3.0)) + 1.0;
    case Ease::InOutElastic: {
      const double s = std::sin((20.0 * t - 11.125) * (2.0 * kPi / 4.5));
      return t < 0.5 ? -(std::pow(2.0, 20.0 * t - 10.0) * s) / 2.0 : (std::pow(2.0, -20.0 * t + 10.0) * s) / 2.0 + 1.0;
    }
    case Ease::InBounce:
      return 1.0 - OutBounce(1.0 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half plays a whole bounce at double speed and half height: t = 0.25 gives (1 -
      // 0.765625) / 2, about 0.117.
      return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
  }
  return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
  for (const auto& [text, ease] : kNames) {
    if (text == name) return ease;
  }
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  for (const auto& [text, value] : kNames) {
    if (value == ease) return text;
  }
  return "linear";
}

}  // namespace tarvolo::runtime
