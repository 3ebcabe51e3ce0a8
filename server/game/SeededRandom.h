#pragma once
// A repeatable random source for tests and simulations.

#include <random>

#include "server/game/RandomSource.h"

namespace tarvolo::server {

class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
  std::uint64_t Next() override { return engine_(); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace tarvolo::server
