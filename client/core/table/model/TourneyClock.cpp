/*
 * Counts a tournament's time left down in whole seconds and plays each value as a beat, until the
 * next one would fall below zero.
 */
#include "client/core/table/model/TourneyClock.h"

#include <fmt/format.h>

#include <chrono>

namespace tarvolo::table {

void TourneyClock::Start(Duration left) {
  startedAt_ = clock_.Now();
  left_ = left;
  ticks_.Cancel();
  ticks_ = clock_.Every(
      std::chrono::seconds(1),
      [this] {
        const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(clock_.Now() - startedAt_);
        // Both sides are cut to whole seconds: 65.9 s left shows 01:05 first and 00:00 after 65 s.
        const auto remaining = std::chrono::duration_cast<std::chrono::seconds>(left_) - elapsed;
        if (remaining.count() < 0) {
          ticks_.Cancel();
          return;
        }
        beats_.Play(TourneyClockShown{fmt::format("{:02}:{:02}", remaining.count() / 60, remaining.count() % 60)});
      },
      Duration::zero());
}

}  // namespace tarvolo::table
