#include "client/core/runtime/FrameDemand.h"

#include <algorithm>
#include <cmath>

#include "client/core/runtime/DrawnState.h"
#include "client/core/runtime/Runtime.h"

namespace tarvolo::runtime {
namespace {

// Marks that give the summary the tree's shape, so that a node moved under another parent differs.
enum Mark : std::uint64_t { kNodeStart = 1, kNodeEnd, kRectPlaced, kFreelyPlaced };

// Everything an active node and its active subtree draw: each node's own placement (its place on screen follows
// from those of the nodes above it) and the drawn settings of its components, in tree order. The draw order
// follows from the tree order and the canvases' sorting, which their components add.
void AddNode(DrawnState& state, const Node& node) {
  if (!node.ActiveSelf()) return;
  state.Add(static_cast<std::uint64_t>(kNodeStart));
  if (const auto& rect = node.RectOrNone()) {
    state.Add(static_cast<std::uint64_t>(kRectPlaced))
        .Add(rect->anchorMin)
        .Add(rect->anchorMax)
        .Add(rect->pivot)
        .Add(rect->anchoredPosition)
        .Add(rect->sizeDelta);
  } else {
    state.Add(static_cast<std::uint64_t>(kFreelyPlaced)).Add(node.AnchoredPosition());
  }
  state.Add(node.LocalScale());
  for (const auto& component : node.Components()) {
    state.Add(component->IsEnabled());
    component->AddDrawnState(state);
  }
  for (const auto& child : node.Children()) AddNode(state, *child);
  state.Add(static_cast<std::uint64_t>(kNodeEnd));
}

}  // namespace

std::uint64_t DrawnFingerprint(Stage& stage) {
  DrawnState state;
  state.Add(stage.Look().fourColourDeck).Add(stage.Look().highContrast);
  AddNode(state, stage.SceneRoot());
  AddNode(state, stage.PersistentRoot());
  return state.Value();
}

bool FrameDemand::FrameNeeded() {
  const std::uint64_t shown = DrawnFingerprint(runtime_.stage());
  const bool changed = shown != drawn_;
  drawn_ = shown;
  return changed || runtime_.tweens().RunningCount() > 0;
}

std::optional<Duration> FrameDemand::NextTickIn(bool drawn) {
  if (drawn || runtime_.tweens().RunningCount() > 0 || runtime_.tasks().AnyAnimatesEachFrame()) return kFrameInterval;
  const Clock& clock = runtime_.clock();
  std::optional<Duration> wait;
  if (const auto due = runtime_.tasks().NextDue(TimeKind::Real)) wait = *due - clock.RealTimeSinceStartup();
  if (const auto due = runtime_.tasks().NextDue(TimeKind::Game); due && clock.TimeScale() > 0.0) {
    const double realSpan = std::ceil(static_cast<double>((*due - clock.Time()).count()) / clock.TimeScale());
    const Duration gameWait(static_cast<Duration::rep>(realSpan));
    wait = wait ? std::min(*wait, gameWait) : gameWait;
  }
  if (wait) wait = std::max(*wait, Duration::zero());
  return wait;
}

}  // namespace tarvolo::runtime
