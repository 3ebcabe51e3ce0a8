/*
 * Keeps the current text and its open state, and plays a beat for every change of them. Toasts,
 * static texts and countdown steps all go through Show, while toastClose_ and countdown_ hold the
 * tasks that will close or advance the line.
 */
#include "client/core/table/model/StatusLine.h"

#include <fmt/format.h>

#include "client/core/table/model/TableTimings.h"

namespace tarvolo::table {

void StatusLine::ShowStatic(std::string text) {
  countdown_.Cancel();
  Show(std::move(text));
}

void StatusLine::ShowToast(std::string text, Duration time) {
  Show(std::move(text));
  // Scheduled after Show, because Show cancels whatever toastClose_ holds.
  toastClose_ = clock_.After(time, [this] { Close(); });
}

void StatusLine::ShowCountdown(std::string text, int from) {
  countdown_.Cancel();
  CountdownStep(text, from);
}

void StatusLine::CountdownStep(const std::string& text, int n) {
  if (n <= 0) {
    Close();
    return;
  }
  Show(fmt::format("{} {}", text, n));
  countdown_ = clock_.After(TableTimings::kStatusCountdownStep, [this, text, n] { CountdownStep(text, n - 1); });
}

void StatusLine::Close() {
  toastClose_.Cancel();
  countdown_.Cancel();
  // Closing a line that is already closed still cancels both tasks but plays no second
  // StatusClosed.
  if (!open_) return;
  open_ = false;
  beats_.Play(StatusClosed{});
}

void StatusLine::Show(std::string text) {
  toastClose_.Cancel();
  open_ = true;
  text_ = std::move(text);
  beats_.Play(StatusShown{text_});
}

}  // namespace tarvolo::table
