#pragma once
// The runtime's clock: game time (scaled) and real time since start, and the current frame's times.
// Only the frame loop moves it; everything else reads it.

#include <cstdint>

#include "client/core/runtime/Time.h"

namespace tarvolo::runtime {

class Clock {
 public:
  // Game time since start: advances by real time × time scale.
  Duration Time() const { return gameNow_; }
  // Real time since start, unaffected by the time scale.
  Duration RealTimeSinceStartup() const { return realNow_; }
  Duration Now(TimeKind kind) const { return kind == TimeKind::Game ? gameNow_ : realNow_; }

  // The last frame's game time (scaled) and real time, in microseconds and in seconds.
  Duration DeltaTime() const { return deltaTime_; }
  Duration UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  double deltaTime() const { return ToSeconds(deltaTime_); }
  Duration Delta(TimeKind kind) const { return kind == TimeKind::Game ? deltaTime_ : unscaledDeltaTime_; }

  std::uint64_t FrameCount() const { return frameCount_; }

  double TimeScale() const { return timeScale_; }
  // Takes effect from the next frame; negative and non-finite scales are taken as 0.
  void SetTimeScale(double scale) { timeScale_ = scale > 0.0 && scale < 1e9 ? scale : 0.0; }

 private:
  friend class Runtime;
  Duration gameNow_{0};
  Duration realNow_{0};
  Duration deltaTime_{0};
  Duration unscaledDeltaTime_{0};
  std::uint64_t frameCount_ = 0;
  double timeScale_ = 1.0;
};

}  // namespace tarvolo::runtime
