#pragma once
// How long the splash takes: a fade in, a hold, a fade out (5 s in all).

#include <chrono>

#include "client/core/runtime/Time.h"

namespace tarvolo {

struct SplashTimings {
  static constexpr runtime::Duration fadeDuration = std::chrono::seconds(2);
  static constexpr runtime::Duration Hold = std::chrono::seconds(1);
};

}  // namespace tarvolo
