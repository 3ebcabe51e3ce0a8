#pragma once
// The wall clock of the system, in UTC.

#include <chrono>

#include "client/core/platform/WallClock.h"

namespace tarvolo::qt {

class SystemWallClock final : public WallClock {
 public:
  UtcTime UtcNow() const override {
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
  }
};

}  // namespace tarvolo::qt
