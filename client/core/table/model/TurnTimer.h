#pragma once
// The turn timer of the seat in turn: its ring empties over the time left of the turn. The ring's fill is the
// time left over the full turn less one second (so a full turn shows a full ring for its first second); the
// divisor is at least one second, whatever the server sent, and the fill stays within 0..1. The ring turns red
// below 0.3 and the turn runs low below 0.02, at exact moments on the table's clock.

#include <functional>
#include <optional>

#include "client/core/table/model/TableBeats.h"
#include "client/core/table/model/TableClock.h"

namespace tarvolo::table {

// The ring's fill `elapsed` into a turn that had `left` to go, at a table whose turns last `turnTime`.
double TurnRingFill(Duration turnTime, Duration left, Duration elapsed);

class TurnTimer {
 public:
  // `onRunningLow` runs when the ring of a panel drops below the low mark.
  TurnTimer(TableClock& clock, TableBeats& beats, std::function<void(int panel)> onRunningLow)
      : clock_(clock), beats_(beats), onRunningLow_(std::move(onRunningLow)) {}

  // Starts the panel's timer with `left` of a `turnTime` turn; a running timer stops first.
  void Start(int panel, Duration turnTime, Duration left);
  // Stops the timer and empties the ring; the tick sound stops.
  void Reset();

  std::optional<int> Panel() const { return panel_; }
  double Fill() const;
  // What is left of the running turn; zero when no timer runs.
  Duration TimeLeft() const;
  bool IsRunningLow() const { return runningLow_; }

 private:
  void Stop();
  float TickVolume() const;
  // Runs `step` at `offset` from the timer's start, or now (with an empty handle) when that moment has passed.
  TaskHandle At(Duration offset, std::function<void()> step);

  TableClock& clock_;
  TableBeats& beats_;
  std::function<void(int)> onRunningLow_;
  std::optional<int> panel_;
  Duration turnTime_{};
  Duration left_{};
  Duration startedAt_{};
  bool running_ = false;
  bool red_ = false;
  bool runningLow_ = false;
  bool tickOn_ = false;
  TaskHandle tickTask_;
  TaskHandle redTask_;
  TaskHandle lowTask_;
  TaskHandle endTask_;
};

}  // namespace tarvolo::table
