#pragma once
// How long the common services' views and flows take.

#include <chrono>

#include "client/core/runtime/Time.h"

namespace tarvolo {

struct CommonTimings {
  // A server's message in a toast.
  static constexpr runtime::Duration ServerMessage = std::chrono::milliseconds(2500);
  // The toast's fade in and its fade out.
  static constexpr runtime::Duration ToastFade = std::chrono::milliseconds(300);
  // A second back-key release within this quits; the hint that says so shows this long.
  static constexpr runtime::Duration BackKeyQuitWindow = std::chrono::seconds(1);
  static constexpr runtime::Duration BackKeyHint = std::chrono::seconds(1);
  // The logout flow waits this long behind the loading view before its call.
  static constexpr runtime::Duration LogoutPause = std::chrono::milliseconds(500);
  // The first pause before an "Unknown Error" retry; each later one is twice the last.
  static constexpr runtime::Duration FirstRetryPause = std::chrono::milliseconds(500);
  // The server's message when it signs this link out.
  static constexpr runtime::Duration UnauthorisedMessage = std::chrono::seconds(5);
  // The loading view on every return from the background.
  static constexpr runtime::Duration ResumeLoading = std::chrono::seconds(2);
};

}  // namespace tarvolo
