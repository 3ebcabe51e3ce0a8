#pragma once
// Whether a frame needs drawing: a tween runs, or what the stage shows has changed since the last frame drawn.
// The front-end still ticks the runtime every frame (tasks stay on time), but asks here after each tick and
// draws only when told, so a still screen costs no drawing at all.
//
// Widgets change through plain fields, so a change is seen by comparing: a fingerprint sums up, in tree order,
// every active node's placement and what its components draw (DrawnState). A change made and undone between two
// frames asks for nothing; a change on a node that is not shown asks for nothing either.

#include <cstdint>
#include <optional>

namespace tarvolo::runtime {

class Runtime;
class Stage;

class FrameDemand {
 public:
  explicit FrameDemand(Runtime& runtime) : runtime_(runtime) {}

  // Called once after each tick: whether that frame must be drawn (the first one always is).
  bool FrameNeeded();

 private:
  Runtime& runtime_;
  std::optional<std::uint64_t> drawn_;
};

// A summary of what the stage shows: equal for two moments that draw alike.
std::uint64_t DrawnFingerprint(Stage& stage);

}  // namespace tarvolo::runtime
