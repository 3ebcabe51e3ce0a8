#pragma once
// Whether a frame needs drawing: a tween runs, or what the stage shows has changed since the last frame drawn.
// The front-end asks here after each tick, draws only when told, and sleeps while nothing moves: until the next
// timed task falls due or an outside event (input, network) arrives. A still screen costs neither drawing nor
// ticks.
//
// Widgets change through plain fields, so a change is seen by comparing: a fingerprint sums up, in tree order,
// every active node's placement and what its components draw (DrawnState). A change made and undone between two
// frames asks for nothing; a change on a node that is not shown asks for nothing either.

#include <cstdint>
#include <optional>

#include "client/core/runtime/Time.h"

namespace tarvolo::runtime {

class Runtime;
class Stage;

class FrameDemand {
 public:
  explicit FrameDemand(Runtime& runtime) : runtime_(runtime) {}

  // Called once after each tick: whether that frame must be drawn (the first one always is).
  bool FrameNeeded();

  // After a tick: how long the loop may wait before the next one. A frame's interval while something was drawn, a
  // tween runs or a per-frame task animates (what moves keeps moving), else the real time until the earliest timed
  // task falls due, or none when no timed task waits (only an outside event can change anything then).
  std::optional<Duration> NextTickIn(bool drawn);

 private:
  Runtime& runtime_;
  std::optional<std::uint64_t> drawn_;
};

// A summary of what the stage shows: equal for two moments that draw alike.
std::uint64_t DrawnFingerprint(Stage& stage);

}  // namespace tarvolo::runtime
