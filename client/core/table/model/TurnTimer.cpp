#include "client/core/table/model/TurnTimer.h"

#include <algorithm>

#include "client/core/table/model/TableTimings.h"

namespace tarvolo::table {
namespace {

Duration Divisor(int turnTimeInSeconds) { return std::chrono::seconds(std::max(turnTimeInSeconds - 1, 1)); }

// The moment into the turn after which less than `fill` of the ring is left.
Duration BelowFillAt(Duration left, int turnTimeInSeconds, double fill) {
  const Duration mark = runtime::FromSeconds(fill * runtime::ToSeconds(Divisor(turnTimeInSeconds)));
  return left - mark + Duration(1);
}

}  // namespace

double TurnRingFill(int turnTimeInSeconds, Duration left, Duration elapsed) {
  const Duration remaining = left - std::clamp(elapsed, Duration::zero(), std::max(left, Duration::zero()));
  const double fill = runtime::ToSeconds(remaining) / runtime::ToSeconds(Divisor(turnTimeInSeconds));
  return std::clamp(fill, 0.0, 1.0);
}

void TurnTimer::Start(int panel, int turnTimeInSeconds, int leftSeconds) {
  Stop();
  panel_ = panel;
  turnTimeInSeconds_ = turnTimeInSeconds;
  left_ = std::chrono::seconds(std::max(leftSeconds, 0));
  startedAt_ = clock_.Now();
  running_ = true;
  const double startFill = runtime::ToSeconds(left_) / runtime::ToSeconds(Divisor(turnTimeInSeconds));
  beats_.Play(TurnTimerStarted{panel, startFill, left_});

  const bool own = panel == kOwnPanel;
  if (own) {
    tickTask_ = clock_.After(TableTimings::kTurnTickDelay, [this] {
      tickOn_ = true;
      beats_.Play(TurnTick{true, TickVolume()});
    });
  }
  redTask_ = At(BelowFillAt(left_, turnTimeInSeconds, TableTimings::kRingRedFill), [this, panel, own] {
    red_ = true;
    beats_.Play(TurnRingRed{panel});
    if (own && tickOn_) beats_.Play(TurnTick{true, TickVolume()});
  });
  lowTask_ = At(BelowFillAt(left_, turnTimeInSeconds, TableTimings::kRingLowFill), [this, panel] {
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
  const bool wasShown = panel_.has_value() || tickOn_;
  Stop();
  if (wasShown) beats_.Play(TurnTimersReset{});
}

double TurnTimer::Fill() const {
  if (!panel_ || !running_) return 0.0;
  return TurnRingFill(turnTimeInSeconds_, left_, clock_.Now() - startedAt_);
}

float TurnTimer::TickVolume() const {
  return red_ ? TableTimings::kTickVolumeUrgent : TableTimings::kTickVolumeCalm;
}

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
