/*
 * Each tween is a shared state record holding its timing, its easing and an apply function that
 * writes the value; the engine owns the records and handles only watch them. The factory methods
 * read the start value, wrap the interpolation in a lambda and pass it to Add. Update then turns
 * the clock into progress, eases it and applies it. Options set through a handle act on the same
 * record, so they take effect at the next Update, and do nothing once the record is gone.
 */
#include "client/core/runtime/Tween.h"

#include <algorithm>

#include "client/core/runtime/Clock.h"
#include "client/core/runtime/Node.h"
#include "client/core/runtime/widgets/FadeGroup.h"

namespace tarvolo::runtime {
namespace detail {

struct TweenState {
  const Clock* clock = nullptr;
  // Compared by address only, never dereferenced; targetAlive tells whether the node still exists.
  const Node* target = nullptr;
  LifetimeToken targetAlive;
  TimeKind kind = TimeKind::Game;
  Duration start{0};
  Duration delay{0};
  Duration duration{0};
  Ease ease = Ease::Linear;
  std::function<void(float)> apply;  // eased progress 0..1 (back and elastic curves overshoot)
  std::function<void()> onComplete;
  bool finished = false;

  bool Live() const { return !finished && targetAlive.Alive(); }
};

}  // namespace detail

Tween& Tween::SetEase(Ease ease) {
  if (auto state = state_.lock()) state->ease = ease;
  return *this;
}

Tween& Tween::SetOnComplete(std::function<void()> onComplete) {
  if (auto state = state_.lock()) state->onComplete = std::move(onComplete);
  return *this;
}

Tween& Tween::SetDelay(Duration delay) {
  if (auto state = state_.lock()) state->delay = std::max(delay, Duration::zero());
  return *this;
}

Tween& Tween::SetTimeKind(TimeKind kind) {
  auto state = state_.lock();
  if (state && state->kind != kind) {
    // Set right after the tween is made: it starts now on the new time line.
    state->kind = kind;
    // The two time lines can read differently, so a start taken on one means nothing on the other.
    state->start = state->clock->Now(kind);
  }
  return *this;
}

void Tween::Cancel() {
  // Only marks the record; the next Update removes it.
  if (auto state = state_.lock()) state->finished = true;
}

bool Tween::Running() const {
  auto state = state_.lock();
  return state && state->Live();
}

TweenEngine::~TweenEngine() = default;

Tween TweenEngine::Add(Node& target, Duration time, std::function<void(float)> apply) {
  auto state = std::make_shared<detail::TweenState>();
  state->clock = &clock_;
  state->target = &target;
  state->targetAlive = target.Token();
  state->duration = std::max(time, Duration::zero());
  state->apply = std::move(apply);
  state->start = clock_.Now(TimeKind::Game);
  tweens_.push_back(state);
  return Tween(state);
}

Tween TweenEngine::Value(Node& target, float from, float to, Duration time, std::function<void(float)> onUpdate) {
  // The callback gets the interpolated number, not the progress: from 10 to 20 at eased progress
  // 0.5 it sees 15.
  return Add(target, time, [from, to, onUpdate = std::move(onUpdate)](float t) {
    if (onUpdate) onUpdate(Lerp(from, to, t));
  });
}

Tween TweenEngine::Alpha(FadeGroup& group, float to, Duration time) {
  const float from = group.alpha();
  // The tween belongs to the group's node, so CancelAll on that node stops the fade as well.
  return Add(group.node(), time, [&group, from, to](float t) { group.SetAlpha(Lerp(from, to, t)); });
}

Tween TweenEngine::MoveAnchored(Node& target, Vec3 to, Duration time) {
  const Vec3 from = target.AnchoredPosition();
  return Add(target, time, [&target, from, to](float t) { target.SetAnchoredPosition(Lerp(from, to, t)); });
}

Tween TweenEngine::MoveLocal(Node& target, Vec3 to, Duration time) {
  const Vec3 from = target.LocalPosition();
  return Add(target, time, [&target, from, to](float t) { target.SetLocalPosition(Lerp(from, to, t)); });
}

Tween TweenEngine::MoveWorld(Node& target, Vec3 to, Duration time) {
  const Vec3 from = target.WorldPosition();
  return Add(target, time, [&target, from, to](float t) { target.SetWorldPosition(Lerp(from, to, t)); });
}

Tween TweenEngine::ScaleLocal(Node& target, Vec3 to, Duration time) {
  const Vec3 from = target.LocalScale();
  return Add(target, time, [&target, from, to](float t) { target.SetLocalScale(Lerp(from, to, t)); });
}

void TweenEngine::CancelAll(const Node& target) {
  for (const auto& tween : tweens_) {
    // A new node may get the address of a destroyed one, so a matching pointer counts only while
    // the tween's own target is alive.
    if (tween->target == &target && tween->targetAlive.Alive()) tween->finished = true;
  }
}

bool TweenEngine::IsTweening(const Node& target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& tween) { return tween->target == &target && tween->Live(); });
}

std::size_t TweenEngine::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) { return tween->Live(); }));
}

void TweenEngine::Update() {
  std::erase_if(tweens_, [](const auto& tween) { return !tween->Live(); });
  // Apply functions and completions may start tweens, which changes tweens_; the copy keeps the
  // loop valid, and new tweens first advance in the next Update.
  const auto snapshot = tweens_;
  for (const auto& tween : snapshot) {
    // An earlier tween's completion may have cancelled this one or destroyed its node.
    if (!tween->Live()) continue;
    const Duration elapsed = clock_.Now(tween->kind) - tween->start - tween->delay;
    // Still in the delay: nothing is applied, so the target keeps its value until the delay has
    // passed.
    if (elapsed < Duration::zero()) continue;
    const bool done = elapsed >= tween->duration;
    // With a delay of 200 ms and a duration of 500 ms, 450 ms after the start gives 250 / 500 =
    // 0.5. A zero duration is done at once, so it never reaches the division.
    const double progress =
        done ? 1.0 : static_cast<double>(elapsed.count()) / static_cast<double>(tween->duration.count());
    tween->apply(static_cast<float>(Evaluate(tween->ease, progress)));
    // The apply call may itself have cancelled the tween or ended its node; then no completion
    // runs.
    if (!done || !tween->Live()) continue;
    // Marked finished before the completion runs, so IsTweening no longer counts this tween there
    // and a follow-up can start cleanly.
    tween->finished = true;
    if (auto onComplete = std::move(tween->onComplete)) onComplete();
  }
}

}  // namespace tarvolo::runtime
