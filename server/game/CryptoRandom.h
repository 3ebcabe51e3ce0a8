#pragma once
// The production random source: OpenSSL's cryptographic generator, read in blocks.

#include <array>
#include <cstddef>

#include "server/game/RandomSource.h"

namespace tarvolo::server {

class CryptoRandom final : public RandomSource {
 public:
  // Throws std::runtime_error when the system generator cannot deliver (no entropy source); a shuffle
  // must never fall back to a guessable one.
  std::uint64_t Next() override;

 private:
  std::array<std::uint64_t, 64> block_{};
  std::size_t used_ = block_.size();
};

}  // namespace tarvolo::server
