#pragma once
// The date and time of the world, in UTC: what calendar days and stored moments are measured on. The runtime's clock
// counts from the start of the run and knows no date.

#include <chrono>

namespace tarvolo {

using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual UtcTime UtcNow() const = 0;
};

}  // namespace tarvolo
