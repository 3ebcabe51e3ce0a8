/*
 * Turns the user's taps into move requests and keeps the state that the bar, the pot and the side
 * show popup display. A betting tap passes its usable flag and the chips check, then closes the
 * bar and sends a MoveRequested beat. The answer comes back through OnMoveAnswered, which settles
 * an accepted move or makes a refused one usable again. Views learn of changes through beats and
 * read the state from here. The chaal amount and the limits have to be set before Open, which
 * works out the usable buttons from them.
 */
#include "client/core/table/model/ActionBar.h"

#include <fmt/format.h>

#include <limits>

#include "client/core/model/ExtentionMethods.h"
#include "client/core/model/Log.h"
#include "client/core/table/model/TableTimings.h"

namespace tarvolo::table {
namespace {

using ExtentionMethods::ToShortAmount;

std::string AnswerCountdownText(int seconds) {
  if (seconds == 1) return fmt::format("you have {} second to confirm", seconds);
  return fmt::format("you have {} seconds to confirm", seconds);
}

// A doubled chaal, held to what a bet on the wire can carry.
int Doubled(int chaal) {
  // Widened before the multiplication: a chaal of 1,500,000,000 doubles to 3,000,000,000, which a
  // 32-bit int cannot hold, so the bet becomes 2,147,483,647.
  const std::int64_t doubled = 2 * static_cast<std::int64_t>(chaal);
  if (doubled > std::numeric_limits<int>::max()) {
    Log(fmt::format("Table: a doubled chaal of {} does not fit a bet", doubled));
    return std::numeric_limits<int>::max();
  }
  return static_cast<int>(doubled);
}

}  // namespace

std::int64_t ActionBar::PlayingChips() const {
  if (limits_.type == GameType::Freemium) return freeChips_;
  const Player* own = seats_.OwnPlayer();
  // With no own player on the panel the chips count as 0, so a bet above 0 is refused.
  return own ? own->CurrentBalance : 0;
}

void ActionBar::SetSideShowLabel(int playingOpponents) {
  playingOnlyTwo_ = playingOpponents == 1;
  const char* label = playingOnlyTwo_ ? "Show" : "Side Show";
  // TapSideShow picks its action from the flag set above, not from this text. An unchanged label
  // plays no beat.
  if (state_.sideShowLabel == label) return;
  state_.sideShowLabel = label;
  Changed();
}

void ActionBar::Open() {
  Reopen();
  // Both timers of an earlier turn are dropped, or its late "off" beat could cut the new pulse
  // short.
  pulseOn_.Cancel();
  pulseOff_.Cancel();
  pulseOn_ = clock_.After(TableTimings::kTurnPulseDelay, [this] {
    beats_.Play(TurnPulse{true});
    pulseOff_ = clock_.After(TableTimings::kTurnPulseHold, [this] { beats_.Play(TurnPulse{false}); });
  });
}

void ActionBar::Reopen() {
  state_.shown = true;
  state_.betText = ToShortAmount(static_cast<std::int64_t>(chaalAmount_));
  state_.pack = state_.sideShow = state_.chaal = true;
  state_.chaal2x = !reachedMaxChaal_;
  state_.exchangeTargets = state_.ownCards = true;
  state_.minus = false;
  state_.increase = false;
  // The toggle is offered only when the doubled bet fits the limit. With a limit of 500, a chaal
  // of 200 doubles to 400 and fits; a chaal of 300 doubles to 600 and does not.
  if (!reachedMaxChaal_ && (!HasChaalLimit() || limits_.maxChaalAmount >= Doubled(chaalAmount_))) {
    state_.plus = true;
  }
  Changed();
}

void ActionBar::Close() {
  // Only the start of the pulse is cancelled. A pulse already begun keeps its pulseOff_ timer,
  // without which it would never be switched off.
  pulseOn_.Cancel();
  SetUsable(false);
  Changed();
}

// Leaves `shown` and `increase` alone and plays no beat; the caller announces the change.
void ActionBar::SetUsable(bool usable) {
  state_.pack = state_.sideShow = state_.chaal = state_.chaal2x = usable;
  state_.exchangeTargets = state_.plus = state_.minus = state_.ownCards = usable;
}

void ActionBar::SetShown(bool shown) {
  if (state_.shown == shown) return;
  state_.shown = shown;
  Changed();
}

void ActionBar::SetBetText(std::string text) {
  state_.betText = std::move(text);
  Changed();
}

void ActionBar::TapChaal() {
  if (!state_.chaal) return;
  const int bet = chaalAmount_;
  // Written before the check, so the bar shows the full number even when the bet is then refused.
  SetBetText(std::to_string(bet));
  if (!CheckChips(bet, true)) return;
  // The bar closes before the request goes out: a second tap finds the flag off, and a refusal
  // answered at once could reopen the bar without Close undoing it.
  Close();
  Request({PlayerAction::chaal, bet, {}, {}});
}

void ActionBar::TapChaal2x() {
  if (!state_.chaal2x) return;
  const int doubled = Doubled(chaalAmount_);
  int bet = doubled;
  // A doubled bet that meets the limit is held to it: with a limit of 500, a chaal of 300 bets 500
  // instead of 600. Both ways to raise are then switched off, also when the chips check below
  // fails.
  if (HasChaalLimit() && doubled >= limits_.maxChaalAmount) {
    bet = limits_.maxChaalAmount;
    state_.chaal2x = state_.plus = false;
    SetBetText(std::to_string(bet));
  }
  if (!CheckChips(bet, true)) return;
  Close();
  Request({PlayerAction::chaal2x, bet, {}, {}});
}

void ActionBar::TapSideShow() {
  if (!state_.sideShow) return;
  const int bet = chaalAmount_;
  // Unlike a chaal, a side show or show may go out with a bet of 0.
  if (!CheckChips(bet, false)) return;
  // Set without a beat of its own, since Close announces it along with the buttons.
  state_.betText = std::to_string(bet);
  Close();
  Request({playingOnlyTwo_ ? PlayerAction::show : PlayerAction::sideshowrequest, bet, {}, {}});
  beats_.Play(SoundPlayed{TableSound::ButtonClick});
}

void ActionBar::TapPack() {
  if (!state_.pack) return;
  Close();
  beats_.Play(SoundPlayed{TableSound::ButtonClick});
  Request({PlayerAction::pack, {}, {}, {}});
}

void ActionBar::TapPlus() {
  if (!state_.plus) return;
  const int doubled = Doubled(chaalAmount_);
  // Checked again here because the amount and the limit can be set after the bar opened. A doubled
  // chaal equal to the limit still passes.
  if (HasChaalLimit() && limits_.maxChaalAmount < doubled) {
    beats_.Play(Toast{fmt::format("Max Chaal Amount {}", limits_.maxChaalAmount), TableTimings::kToast});
    return;
  }
  state_.minus = true;
  state_.plus = false;
  // The toggle changes the shown text and the bet of an Exchange. TapChaal does not read it and
  // bets the plain chaal.
  state_.increase = true;
  SetBetText(ToShortAmount(static_cast<std::int32_t>(doubled)));
}

void ActionBar::TapMinus() {
  if (!state_.minus) return;
  state_.minus = false;
  state_.plus = true;
  state_.increase = false;
  SetBetText(ToShortAmount(static_cast<std::int32_t>(chaalAmount_)));
}

bool ActionBar::Exchange(ExchangeTarget target, const std::string& card) {
  if (!state_.chaal) return false;
  const int bet = state_.increase ? Doubled(chaalAmount_) : chaalAmount_;
  if (!CheckChips(bet, true)) return false;
  Close();
  Request({target == ExchangeTarget::OpenCard ? PlayerAction::exchangecardwithopencard
                                              : PlayerAction::exchangecardwithclosecard,
           bet,
           card,
           {}});
  return true;
}

bool ActionBar::CheckChips(std::int64_t bet, bool zeroRefused) {
  // The chips come first, so 0 chips against a bet of 0 passes here and gets the zero toast below.
  if (PlayingChips() < bet) {
    beats_.Play(Toast{"Not enough chips.", TableTimings::kToast});
    return false;
  }
  if (zeroRefused && bet == 0) {
    beats_.Play(Toast{"can't place 0 bet amount", TableTimings::kToast});
    return false;
  }
  return true;
}

void ActionBar::Request(MoveRequest move) { beats_.Play(MoveRequested{std::move(move)}); }

void ActionBar::OnMoveAnswered(const MoveRequest& move, bool accepted, const std::string& message, bool mayReopen) {
  if (!accepted) {
    beats_.Play(Toast{"Something went wrong" + message, TableTimings::kToast});
    if (move.action == PlayerAction::sideshowresponse) {
      // The popup may have run out or been closed while the answer was under way; then there is
      // nothing to make usable again.
      if (!popup_.open) return;
      // Only the refused answer gets its button back, and accepting only while its time lasts.
      // `isAccepted` must be set on a side show response, as Answer does.
      const bool acceptAgain = *move.isAccepted && popup_.secondsLeft > TableTimings::kSideShowAcceptStopsAt;
      popup_.acceptUsable = popup_.acceptUsable || acceptAgain;
      popup_.rejectUsable = popup_.rejectUsable || !*move.isAccepted;
      beats_.Play(SideShowCountdown{AnswerCountdownText(popup_.secondsLeft)});
      return;
    }
    if (mayReopen) Reopen();
    return;
  }
  const std::int64_t bet = move.betAmount.value_or(0);
  switch (move.action) {
    case PlayerAction::chaal2x:
      DebitFreeChips(bet);
      // A bet held to the limit gets no increase toast; NoteReportedChaal has its own message for
      // that amount.
      if (!HasChaalLimit() || bet < limits_.maxChaalAmount) {
        SetBetText(ToShortAmount(bet));
        status_.ShowToast(fmt::format("{} is increase chal amount to {}", seats_.OwnName(), bet),
                          TableTimings::kBetToast);
      }
      break;
    case PlayerAction::chaal:
    case PlayerAction::sideshowrequest:
    case PlayerAction::show:
    case PlayerAction::exchangecardwithopencard:
    case PlayerAction::exchangecardwithclosecard: DebitFreeChips(bet); break;
    case PlayerAction::sideshowresponse: CloseSideShowRequest(); break;
    case PlayerAction::pack: break;
  }
}

void ActionBar::DebitFreeChips(std::int64_t amount) {
  if (limits_.type != GameType::Freemium || amount == 0) return;
  freeChips_ -= amount;
  beats_.Play(FreeChipsChanged{freeChips_});
}

void ActionBar::NoteReportedChaal(int amount) {
  if (!HasChaalLimit() || amount != limits_.maxChaalAmount) return;
  // Sound and toast come once, until ClearGameLimits. The flag also silences ShowIncreaseToast and
  // keeps chaal2x off in Reopen.
  if (!reachedMaxChaal_) {
    beats_.Play(SoundPlayed{TableSound::ReachMax});
    status_.ShowToast("Maximum chaal limit has been reached", TableTimings::kBetToast);
  }
  reachedMaxChaal_ = true;
}

void ActionBar::ShowIncreaseToast(int amount, const std::string& name) {
  if (reachedMaxChaal_) return;
  status_.ShowToast(fmt::format("{} has increased chaal amount to {}", name, amount), TableTimings::kBetToast);
}

void ActionBar::ClearGameLimits() { reachedMaxChaal_ = reachedMaxPot_ = false; }

void ActionBar::AddToPot(std::int64_t amount) {
  pot_ += amount;
  beats_.Play(PotChanged{pot_});
  // Meeting the limit is still allowed: with a limit of 1000, a pot of 1000 passes and 1010 does
  // not. The message is not held to once a game, so each further call above the limit repeats it.
  if (!HasPotLimit() || pot_ <= limits_.maxPotAmount) return;
  status_.ShowToast("Maximum pot limit has been reached.", TableTimings::kPotLimitToast);
  beats_.Play(SoundPlayed{TableSound::ReachMax});
  reachedMaxPot_ = true;
}

void ActionBar::SetPot(std::int64_t pot) {
  pot_ = pot;
  // Adding 0 announces the new pot and runs the limit check on it.
  AddToPot(0);
}

void ActionBar::OpenSideShowRequest(const Player& requester) {
  // A countdown left from an earlier request would otherwise tick this popup down as well.
  answerCountdown_.Cancel();
  popup_ = SideShowPopupState{true, requester.Name, requester.ProfileImage, TableTimings::kSideShowAnswerSeconds, true,
                              true};
  beats_.Play(SideShowPopupOpened{popup_.requesterName, popup_.requesterAvatar});
  beats_.Play(SideShowCountdown{AnswerCountdownText(popup_.secondsLeft)});
  answerCountdown_ = clock_.Every(TableTimings::kSideShowCountdownStep, [this] { CountDownAnswer(); });
}

void ActionBar::CountDownAnswer() {
  --popup_.secondsLeft;
  if (popup_.secondsLeft <= 0) {
    // Time running out closes the popup without sending an answer.
    CloseSideShowRequest();
    return;
  }
  // Accepting ends early, while rejecting stays possible until the popup closes.
  if (popup_.secondsLeft <= TableTimings::kSideShowAcceptStopsAt) popup_.acceptUsable = false;
  beats_.Play(SideShowCountdown{AnswerCountdownText(popup_.secondsLeft)});
}

void ActionBar::CloseSideShowRequest() {
  answerCountdown_.Cancel();
  // Safe to call twice: the closing beat plays only for a popup that was open.
  if (!popup_.open) return;
  popup_.open = false;
  popup_.acceptUsable = popup_.rejectUsable = false;
  beats_.Play(SideShowPopupClosed{});
}

void ActionBar::TapAccept() {
  if (!popup_.open || !popup_.acceptUsable) return;
  // The popup stays open and keeps counting until the answer is acknowledged or the time is up.
  popup_.acceptUsable = false;
  Answer(true);
}

void ActionBar::TapReject() {
  if (!popup_.open || !popup_.rejectUsable) return;
  popup_.rejectUsable = false;
  Answer(false);
}

void ActionBar::Answer(bool accept) {
  beats_.Play(SoundPlayed{TableSound::ButtonClick});
  Request({PlayerAction::sideshowresponse, {}, {}, accept});
}

}  // namespace tarvolo::table
