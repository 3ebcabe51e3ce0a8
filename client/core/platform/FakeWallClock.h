#pragma once
// A wall clock for tests: it reads a set moment, moved by the test.

#include "client/core/platform/WallClock.h"

namespace tarvolo {

class FakeWallClock final : public WallClock {
 public:
  UtcTime UtcNow() const override { return now; }
  template <class Rep, class Period>
  void Advance(std::chrono::duration<Rep, Period> span) {
    now += std::chrono::duration_cast<std::chrono::microseconds>(span);
  }

  UtcTime now{std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours(9)};
};

}  // namespace tarvolo
