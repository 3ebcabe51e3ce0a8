#pragma once
// Time values of the runtime: whole microseconds since the runtime started, on two time lines.

#include <chrono>
#include <cmath>
#include <cstdint>

namespace tarvolo::runtime {

// A span or a moment of time, in microseconds (moments count from the start of the runtime).
using Duration = std::chrono::microseconds;

// Game time runs at the time scale and stops while it is 0; real time always runs at the wall's pace.
enum class TimeKind { Game, Real };

// The production frame loop ticks at this rate.
inline constexpr int kTargetFrameRate = 60;
inline constexpr Duration kFrameInterval{16667};

// Seconds (as the game's settings write them) to microseconds, rounded to the nearest one; negative gives 0.
inline Duration FromSeconds(double seconds) {
  if (!(seconds > 0.0)) return Duration::zero();
  return Duration(static_cast<std::int64_t>(std::llround(seconds * 1e6)));
}

inline double ToSeconds(Duration duration) { return static_cast<double>(duration.count()) / 1e6; }

}  // namespace tarvolo::runtime
