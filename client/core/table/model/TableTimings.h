#pragma once
// Every wait and animation length of the card table, and the turn ring's thresholds, in one place.

#include <chrono>

#include "client/core/runtime/Time.h"

namespace tarvolo::table {

using runtime::Duration;
using namespace std::chrono_literals;

struct TableTimings {
  // Round.
  static constexpr Duration kWaitingCountdownStep = 1s;
  static constexpr Duration kStartScreenDelay = 1s;
  static constexpr Duration kDealSeatPause = 300ms;
  static constexpr Duration kDealToGathering = 500ms;
  static constexpr Duration kDealToPlace = 500ms;
  static constexpr Duration kWinnerDelayAtPotLimit = 2s;
  static constexpr Duration kNextGameDelay = 10s;
  static constexpr Duration kNextGameDelayAtPotLimit = 8s;
  static constexpr int kNextGameCountdownFrom = 5;

  // Status line and toasts.
  static constexpr Duration kStatusCountdownStep = 1s;
  static constexpr Duration kToast = 2500ms;
  static constexpr Duration kSeatToast = 3s;
  static constexpr Duration kBetToast = 3s;
  static constexpr Duration kWinnerToast = 2s;
  static constexpr Duration kBootDoubleToast = 2s;
  static constexpr Duration kPotLimitToast = 2s;
  static constexpr Duration kTableDetailsShown = 3s;
  static constexpr Duration kPrivateStartCheck = 2s;

  // Seats.
  static constexpr Duration kChipsToPot = 500ms;
  static constexpr Duration kChipsRemovedAfterLanding = 200ms;
  // An opponent's backs turning face up (a side show, the round end).
  static constexpr Duration kCardTurnOver = 250ms;
  static constexpr Duration kOpponentCardsTurnBack = 5s;
  static constexpr Duration kChatBubble = 4s;

  // Turn timer: the tick starts a second into the own turn; the ring is red below kRingRedFill of a turn and the
  // bar closes below kRingLowFill.
  static constexpr Duration kTurnTickDelay = 1s;
  static constexpr double kRingRedFill = 0.3;
  static constexpr double kRingLowFill = 0.02;
  static constexpr float kTickVolumeCalm = 0.5f;
  static constexpr float kTickVolumeUrgent = 1.0f;

  // Action bar.
  static constexpr Duration kTurnPulseDelay = 500ms;
  static constexpr Duration kTurnPulseHold = 500ms;
  static constexpr int kSideShowAnswerSeconds = 10;
  static constexpr Duration kSideShowCountdownStep = 1s;
  // An accept sent in the last second reaches the server after its window: the button stops at this many left.
  static constexpr int kSideShowAcceptStopsAt = 1;
  static constexpr Duration kSideShowPopupFade = 300ms;

  // Own cards.
  static constexpr Duration kExchangeFlight = 500ms;
  static constexpr Duration kResortAfterLanding = 800ms;
  static constexpr Duration kDropClearsChoice = 200ms;
  static constexpr Duration kCardScale = 200ms;
  // The own cards sliding to their places when the hand is put in order again.
  static constexpr Duration kOwnCardsSlide = 250ms;
};

}  // namespace tarvolo::table
