#pragma once
// A token bucket on a caller-supplied clock: the rate limit of one link's events.

#include <chrono>

namespace tarvolo::server {

class TokenBucket {
 public:
  using Clock = std::chrono::steady_clock;

  // A bucket that starts full. A rate of 0 (or below) admits everything.
  TokenBucket(double tokensPerSecond, double capacity, Clock::time_point now);

  // Takes one token if there is one at `now`.
  bool TryTake(Clock::time_point now);

 private:
  void Refill(Clock::time_point now);

  double rate_;
  double capacity_;
  double tokens_;
  Clock::time_point last_;
};

}  // namespace tarvolo::server
