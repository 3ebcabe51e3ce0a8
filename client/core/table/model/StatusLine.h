#pragma once
// The status line in the middle of the table: a text that stays, a toast that closes itself, or a countdown
// of one-second steps. The latest text owns the line: it cancels an earlier toast's pending close, so an old
// toast never closes a newer text. A toast shown during a countdown stands until the countdown's next step.

#include <string>

#include "client/core/table/model/TableBeats.h"
#include "client/core/table/model/TableClock.h"

namespace tarvolo::table {

class StatusLine {
 public:
  StatusLine(TableClock& clock, TableBeats& beats) : clock_(clock), beats_(beats) {}

  void ShowStatic(std::string text);
  void ShowToast(std::string text, Duration time);
  // "{text} {n}" for n from `from` down to 1, a second each; then the line closes.
  void ShowCountdown(std::string text, int from);
  void Close();

  bool IsOpen() const { return open_; }
  const std::string& Text() const { return text_; }

 private:
  void Show(std::string text);
  void CountdownStep(const std::string& text, int n);

  TableClock& clock_;
  TableBeats& beats_;
  bool open_ = false;
  std::string text_;
  TaskHandle toastClose_;
  TaskHandle countdown_;
};

}  // namespace tarvolo::table
