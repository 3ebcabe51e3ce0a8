#pragma once
// The home screen's waits and how long its messages stay.

#include <chrono>

#include "client/core/runtime/Time.h"

namespace tarvolo::HomeTimings {

using namespace std::chrono_literals;

// The profile refresh after the screen starts.
inline constexpr runtime::Duration kProfileRefreshDelay = 1s;
// Toasts of the name edit, the declaration, the profile update and a link nothing opens.
inline constexpr runtime::Duration kMessageToast = 2500ms;

}  // namespace tarvolo::HomeTimings
