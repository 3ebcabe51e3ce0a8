#pragma once
// The engine's source of chance: the shuffle, bot pauses and bot choices. Production passes CryptoRandom;
// tests pass SeededRandom so a game replays exactly.

#include <cstdint>
#include <vector>

namespace tarvolo::server {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual std::uint64_t Next() = 0;

  // A uniform number in [0, bound), without modulo bias; 0 when bound is 0.
  std::uint64_t Below(std::uint64_t bound);
  // True with the given probability (0 to 1).
  bool Chance(double probability);
};

// Fisher-Yates shuffle driven by the source, the same on every platform for the same numbers.
template <class T>
void Shuffle(std::vector<T>& items, RandomSource& random) {
  for (std::size_t i = items.size(); i > 1; --i) {
    const auto j = static_cast<std::size_t>(random.Below(i));
    std::swap(items[i - 1], items[j]);
  }
}

}  // namespace tarvolo::server
