/*
 * Limits a rate with fractional tokens, refilled from elapsed time at each attempt instead of by a
 * timer.
 */
#include "server/transport/TokenBucket.h"

#include <algorithm>

namespace tarvolo::server {

// A capacity below 1 could never hold the whole token that TryTake needs.
TokenBucket::TokenBucket(double tokensPerSecond, double capacity, Clock::time_point now)
    : rate_(tokensPerSecond), capacity_(std::max(capacity, 1.0)), tokens_(capacity_), last_(now) {}

bool TokenBucket::TryTake(Clock::time_point now) {
  if (rate_ <= 0) return true;
  Refill(now);
  if (tokens_ < 1.0) return false;
  tokens_ -= 1.0;
  return true;
}

void TokenBucket::Refill(Clock::time_point now) {
  if (now <= last_) return;
  const std::chrono::duration<double> elapsed = now - last_;
  // At 100 tokens per second, 50 ms add 5.
  tokens_ = std::min(capacity_, tokens_ + elapsed.count() * rate_);
  last_ = now;
}

}  // namespace tarvolo::server
