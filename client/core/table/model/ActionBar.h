#pragma once
// The action bar of the user's turn (pack, chaal, chaal 2x, side show or show, the increase toggle), the checks
// made before a move is sent, the chaal and pot limits as the table shows them, the pot, and the popup of a side
// show the user is asked to answer.
//
// Bets are checked against the chips the user plays with here: the own seat's balance at real-money and
// tournament tables, the free chips at free tables, which are also the only chips debited locally once a move is
// acknowledged. A limit of 0 or less is no limit.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "client/core/table/model/SeatRing.h"
#include "client/core/table/model/StatusLine.h"
#include "client/core/table/model/TableBeats.h"
#include "client/core/table/model/TableClock.h"

namespace tarvolo::table {

struct ActionBarState {
  bool shown = true;
  bool pack = false;
  bool chaal = false;
  bool chaal2x = false;
  bool sideShow = false;
  bool plus = false;
  bool minus = false;
  bool exchangeTargets = false;
  bool ownCards = false;
  bool increase = false;  // the toggle is on: an exchange bets the doubled chaal
  std::string betText;
  std::string sideShowLabel = "Side Show";
};

struct SideShowPopupState {
  bool open = false;
  std::string requesterName;
  int requesterAvatar = 0;
  int secondsLeft = 0;
  bool acceptUsable = false;
  bool rejectUsable = false;
};

struct TableLimits {
  GameType type = GameType::Freemium;
  int bootAmount = 0;
  int maxChaalAmount = 0;
  int maxPotAmount = 0;
};

class ActionBar {
 public:
  ActionBar(TableClock& clock, TableBeats& beats, StatusLine& status, const SeatRing& seats)
      : clock_(clock), beats_(beats), status_(status), seats_(seats) {}

  void SetLimits(const TableLimits& limits) { limits_ = limits; }
  const TableLimits& Limits() const { return limits_; }
  void SetFreeChips(std::int64_t chips) { freeChips_ = chips; }
  std::int64_t FreeChips() const { return freeChips_; }
  // The chips the user's bets are checked against at this table.
  std::int64_t PlayingChips() const;

  void SetChaalAmount(int amount) { chaalAmount_ = amount; }
  int ChaalAmount() const { return chaalAmount_; }
  // "Show" with exactly one opponent still playing, "Side Show" otherwise.
  void SetSideShowLabel(int playingOpponents);
  bool IsPlayingOnlyTwo() const { return playingOnlyTwo_; }

  // The turn comes to the user: the moves become usable and, half a second later, the turn pulse plays.
  void Open();
  // A refused move, while the turn is still the user's: the moves are usable again, without the pulse.
  void Reopen();
  void Close();
  void SetShown(bool shown);
  void SetBetText(std::string text);
  const ActionBarState& State() const { return state_; }

  // The moves; each one that passes its checks closes the bar and asks for the move.
  void TapChaal();
  void TapChaal2x();
  void TapSideShow();
  void TapPack();
  void TapPlus();
  void TapMinus();
  // The exchange of `card` with a middle card, bet like a chaal (doubled while the toggle is on). Nothing when
  // the chaal is not usable or the checks fail.
  bool Exchange(ExchangeTarget target, const std::string& card);

  // The acknowledgement of a move this bar asked for. `mayReopen`: the turn is still the user's.
  void OnMoveAnswered(const MoveRequest& move, bool accepted, const std::string& message, bool mayReopen);

  // A chaal reported by the server: the chaal limit shows once per game when it is met.
  void NoteReportedChaal(int amount);
  void ShowIncreaseToast(int amount, const std::string& name);
  bool ReachedMaxChaal() const { return reachedMaxChaal_; }
  bool ReachedMaxPot() const { return reachedMaxPot_; }
  void ClearGameLimits();

  // The pot: every change is checked against the pot limit, also a refresh that adds nothing.
  void AddToPot(std::int64_t amount);
  void SetPot(std::int64_t pot);
  std::int64_t Pot() const { return pot_; }

  void OpenSideShowRequest(const Player& requester);
  void CloseSideShowRequest();
  void TapAccept();
  void TapReject();
  const SideShowPopupState& SideShowPopup() const { return popup_; }

 private:
  // The chips checks of a bet; false (with its toast) when the bet may not be sent.
  bool CheckChips(std::int64_t bet, bool zeroRefused);
  void Request(MoveRequest move);
  void Changed() { beats_.Play(ActionBarChanged{}); }
  void SetUsable(bool usable);
  void DebitFreeChips(std::int64_t amount);
  void CountDownAnswer();
  void Answer(bool accept);
  bool HasChaalLimit() const { return limits_.maxChaalAmount > 0; }
  bool HasPotLimit() const { return limits_.maxPotAmount > 0; }

  TableClock& clock_;
  TableBeats& beats_;
  StatusLine& status_;
  const SeatRing& seats_;
  TableLimits limits_;
  ActionBarState state_;
  SideShowPopupState popup_;
  std::int64_t freeChips_ = 0;
  std::int64_t pot_ = 0;
  int chaalAmount_ = 0;
  bool playingOnlyTwo_ = false;
  bool reachedMaxChaal_ = false;
  bool reachedMaxPot_ = false;
  TaskHandle pulseOn_;
  TaskHandle pulseOff_;
  TaskHandle answerCountdown_;
};

}  // namespace tarvolo::table
