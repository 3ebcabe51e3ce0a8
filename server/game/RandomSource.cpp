#include "server/game/RandomSource.h"

#include <limits>

namespace tarvolo::server {

std::uint64_t RandomSource::Below(std::uint64_t bound) {
  if (bound == 0) return 0;
  // Reject the top partial range so that every result is equally likely.
  const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % bound;
  std::uint64_t value = Next();
  while (value >= limit) value = Next();
  return value % bound;
}

bool RandomSource::Chance(double probability) {
  constexpr double kScale = 1.0 / 9007199254740992.0;  // 2^-53
  return static_cast<double>(Next() >> 11) * kScale < probability;
}

}  // namespace tarvolo::server
