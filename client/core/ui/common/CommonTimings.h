#pragma once
// How long the common services' views and flows take.

#include <chrono>

#include "client/core/runtime/Time.h"

namespace tarvolo::CommonTimings {

using namespace std::chrono_literals;

// A server's message in a toast.
inline constexpr runtime::Duration kServerMessage = 2500ms;
// The toast's fade in and its fade out.
inline constexpr runtime::Duration kToastFade = 300ms;
// A second back-key release within this quits; the hint that says so shows this long.
inline constexpr runtime::Duration kBackKeyQuitWindow = 1s;
inline constexpr runtime::Duration kBackKeyHint = 1s;
// The logout flow waits this long behind the loading view before its call.
inline constexpr runtime::Duration kLogoutPause = 500ms;
// The first pause before an "Unknown Error" retry; each later one is twice the last.
inline constexpr runtime::Duration kFirstRetryPause = 500ms;
// The server's message when it signs this link out.
inline constexpr runtime::Duration kUnauthorisedMessage = 5s;
// Each half of a button's jump: out to its stretched size, then back.
inline constexpr runtime::Duration kButtonJump = 100ms;
// The loading view on every return from the background.
inline constexpr runtime::Duration kResumeLoading = 2s;

}  // namespace tarvolo::CommonTimings
