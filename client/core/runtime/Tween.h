#pragma once
// Tweens: a value, a fade group's opacity, a node's anchored / local / world position or local scale moving
// from its current value to a target over a time, with an easing curve and a completion callback.
//
// A tween belongs to its target node: it ends with the node, CancelAll(node) stops every tween of the node
// without running completions, and IsTweening(node) tells whether one runs. Start values are taken when the
// tween is made, so a new tween continues from wherever a cancelled one stopped. Tweens advance once per frame
// after the tasks; a tween completes in the first frame whose time reaches its start + delay + duration.

#include <functional>
#include <memory>
#include <vector>

#include "client/core/runtime/Easing.h"
#include "client/core/runtime/Geometry.h"
#include "client/core/runtime/Lifetime.h"
#include "client/core/runtime/Time.h"

namespace tarvolo::runtime {

class Clock;
class FadeGroup;
class Node;

namespace detail {
struct TweenState;
}

// Refers to one tween and sets its options; the setters return the handle so calls chain.
class Tween {
 public:
  Tween() = default;
  Tween& SetEase(Ease ease);
  Tween& SetOnComplete(std::function<void()> onComplete);
  Tween& SetDelay(Duration delay);
  // Runs the tween on real time (unaffected by the time scale) or on game time (the default).
  Tween& SetTimeKind(TimeKind kind);
  // Stops the tween; its completion does not run.
  void Cancel();
  bool Running() const;

 private:
  friend class TweenEngine;
  explicit Tween(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}
  std::weak_ptr<detail::TweenState> state_;
};

class TweenEngine {
 public:
  explicit TweenEngine(const Clock& clock) : clock_(clock) {}
  ~TweenEngine();
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;

  // A number from `from` to `to`; `onUpdate` sees each frame's value.
  Tween Value(Node& target, float from, float to, Duration time, std::function<void(float)> onUpdate = {});
  Tween Alpha(FadeGroup& group, float to, Duration time);
  Tween MoveAnchored(Node& target, Vec3 to, Duration time);
  Tween MoveLocal(Node& target, Vec3 to, Duration time);
  Tween MoveWorld(Node& target, Vec3 to, Duration time);
  Tween ScaleLocal(Node& target, Vec3 to, Duration time);

  // Stops every tween of `target`; no completion runs.
  void CancelAll(const Node& target);
  bool IsTweening(const Node& target) const;
  std::size_t RunningCount() const;

  // The frame loop calls this once per frame.
  void Update();

 private:
  Tween Add(Node& target, Duration time, std::function<void(float)> apply);

  const Clock& clock_;
  std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

}  // namespace tarvolo::runtime
