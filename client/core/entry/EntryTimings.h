#pragma once
// Every wait of the way in: the splash, the location check, its restarts, and how long its messages stay.

#include <chrono>

#include "client/core/runtime/Time.h"

namespace tarvolo::EntryTimings {

using namespace std::chrono_literals;

// The splash fades in, holds and fades out (5 s in all).
inline constexpr runtime::Duration kSplashFade = 2s;
inline constexpr runtime::Duration kSplashHold = 1s;

// How long the location check waits for the answer to a permission request before it looks again.
inline constexpr runtime::Duration kPermissionAnswerWait = 1s;
// How often it looks at a location service that is still starting, and how many looks it takes before it gives up.
inline constexpr runtime::Duration kServiceStatusPoll = 1s;
inline constexpr int kServiceStatusPolls = 20;
// The pause before an automatic restart of the location check: the first after a failure, doubled with every
// further failure in a row up to the longest, so that a refused permission is not asked for every second for ever.
inline constexpr runtime::Duration kFirstRestartPause = 1s;
inline constexpr runtime::Duration kLongestRestartPause = 30s;

// Toasts of the location check and of the login form's validation.
inline constexpr runtime::Duration kMessageToast = 2500ms;

}  // namespace tarvolo::EntryTimings
