/*
 * Runs one turn's ring by scheduling its moments ahead on the table's clock: the tick's start, the
 * red mark, the low mark and the end. Start clears the previous turn through Stop and stores the
 * new one; the tasks set flags and play beats as they fire, while Fill and TimeLeft are worked out
 * from the clock whenever they are asked.
 */
#include "client/core/table/model/TurnTimer.h"

#include <algorithm>

#include "client/core/table/model/TableTimings.h"

namespace tarvolo::table {
namespace {

Duration Divisor(Duration turnTime) {
  return std::max(turnTime - std::chrono::seconds(1), Duration(std::chrono::seconds(1)));
}

// The moment into the turn after which less than `fill` of the ring is left.
Duration BelowFillAt(Duration left, Duration turnTime, double fill) {
  // For a 20 s turn the divisor is 19 s and the 0.3 mark 5.7 s, so with 20 s left the ring turns
  // red just past 14.3 s; the one extra clock unit puts the fill below the mark, not on it.
  const Duration mark = runtime::FromSeconds(fill * runtime::ToSeconds(Divisor(turnTime)));
  return left - mark + Duration(1);
}

}  // namespace

double TurnRingFill(Duration turnTime, Duration left, Duration elapsed) {
  const Duration remaining = left - std::clamp(elapsed, Duration::zero(), std::max(left, Duration::zero()));
  const double fill = runtime::ToSeconds(remaining) / runtime::ToSeconds(Divisor(turnTime));
  return std::clamp(fill, 0.0, 1.0);
}

void TurnTimer::Start(int panel, Duration turnTime, Duration left) {
  Stop();
  panel_ = panel;
  turnTime_ = turnTime;
  left_ = std::max(left, Duration::zero());
  startedAt_ = clock_.Now();
  running_ = true;
  const double startFill = runtime::ToSeconds(left_) / runtime::ToSeconds(Divisor(turnTime));
  beats_.Play(TurnTimerStarted{panel, startFill, left_});

  const bool own = panel == kOwnPanel;
  if (own) {
    tickTask_ = clock_.After(TableTimings::kTurnTickDelay, [this] {
      tickOn_ = true;
      beats_.Play(TurnTick{true, TickVolume()});
    });
  }
  // Steps already due run inside Start, so the state and the started beat must come first.
  redTask_ = At(BelowFillAt(left_, turnTime, TableTimings::kRingRedFill), [this, panel, own] {
    red_ = true;
    beats_.Play(TurnRingRed{panel});
    // If the tick has not begun yet, tickTask_ picks up the louder volume itself.
    if (own && tickOn_) beats_.Play(TurnTick{true, TickVolume()});
  });
  lowTask_ = At(BelowFillAt(left_, turnTime, TableTimings::kRingLowFill), [this, panel] {
    runningLow_ = true;
    beats_.Play(TurnRunningLow{panel});
    if (onRunningLow_) onRunningLow_(panel);
  });
  endTask_ = At(left_, [this, panel] {
    running_ = false;
    beats_.Play(TurnTimerEnded{panel});
  });
}

void TurnTimer::Reset() {
  // Read before Stop, which clears both. The panel outlives the turn's end, so a ring that ran out
  // is still reset.
  const bool wasShown = panel_.has_value() || tickOn_;
  Stop();
  if (wasShown) beats_.Play(TurnTimersReset{});
}

double TurnTimer::Fill() const {
  if (!panel_ || !running_) return 0.0;
  return TurnRingFill(turnTime_, left_, clock_.Now() - startedAt_);
}

Duration TurnTimer::TimeLeft() const {
  if (!panel_ || !running_) return Duration{};
  return std::max(Duration{}, left_ - (clock_.Now() - startedAt_));
}

float TurnTimer::TickVolume() const { return red_ ? TableTimings::kTickVolumeUrgent : TableTimings::kTickVolumeCalm; }

void TurnTimer::Stop() {
  tickTask_.Cancel();
  redTask_.Cancel();
  lowTask_.Cancel();
  endTask_.Cancel();
  panel_.reset();
  running_ = false;
  red_ = false;
  runningLow_ = false;
  tickOn_ = false;
}

TaskHandle TurnTimer::At(Duration offset, std::function<void()> step) {
  if (offset <= Duration::zero()) {
    step();
    return {};
  }
  return clock_.After(offset, std::move(step));
}

}  // namespace tarvolo::table
