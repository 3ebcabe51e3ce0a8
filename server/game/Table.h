#pragma once
// One card table: seats 0 to 5, the course of its rounds, every move's validation and each player's own view
// of it. Pure logic: time comes from the Scheduler, chance from the RandomSource, and everything it says
// leaves through the TableHost as typed events.

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "server/game/Card.h"
#include "server/game/DeckProof.h"
#include "server/game/HandEvaluator.h"
#include "server/game/PlayerSight.h"
#include "server/game/RandomSource.h"
#include "server/game/Scheduler.h"
#include "server/game/TableEvents.h"
#include "server/game/TableHost.h"
#include "server/game/TableTypes.h"

namespace tarvolo::server {

struct JoinOutcome {
  ApiReply result;
  TableState table;  // the table after the join, on success
};

struct LeaveOutcome {
  ApiReply result;
  Chips wonLostAmount = 0;  // net chips won or lost while seated, on success
};

class Table {
 public:
  Table(TableSettings settings, Scheduler& scheduler, RandomSource& random, TableHost& host);
  ~Table();
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // How long past the side-show window an answer is still taken: the one sent in its last moment is on its way.
  static constexpr Millis kSideShowAnswerGrace{1000};
  static constexpr std::string_view kChipsNotRecorded =
      "The game was stopped because chips could not be recorded. Every chip of this round is back with its owner.";

  const TableSettings& Settings() const { return settings_; }
  GameStatus Status() const { return status_; }
  bool IsClosed() const { return closed_; }

  // Seats the player with the chips they bring, or gives a seated player the table again (a rejoin).
  JoinOutcome Join(const PlayerProfile& profile, Chips chips);
  // Stands the player up; during a round their bets stay in the pot.
  LeaveOutcome Leave(int userId);
  ApiReply Act(int userId, const Move& move);
  // Echoes a chat line to every seated player, the sender included.
  ApiReply Chat(int userId, const std::string& text);

  bool IsSeated(int userId) const { return SeatOf(userId).has_value(); }
  int SeatedCount() const;
  int HumanCount() const;
  bool HasFreeSeat() const { return SeatedCount() < kSeatCount; }
  // The names of everyone seated.
  std::vector<std::string> SeatedNames() const;
  // A seated bot, the one to give up its seat when a human needs it.
  std::optional<int> AnyBot() const;
  // The requester of the side show that waits for this user's answer.
  std::optional<int> SideShowRequesterAsking(int userId) const;
  PlayerSight SightOf(int userId) const;
  // Chips on the seats plus the pot: what the table holds.
  Chips ChipsOnTable() const;

 private:
  struct Seat {
    PlayerProfile profile;
    Chips chips = 0;
    PlayerStatus status = PlayerStatus::idle;
    std::vector<Card> cards;
    Chips paidThisRound = 0;
    Chips wonThisRound = 0;
    bool isGameWon = false;
    bool hasExchanged = false;
    Chips wonLost = 0;   // settled net result since sitting down
    Chips totalWon = 0;  // everything won since sitting down
  };
  struct SideShow {
    int requester = -1;
    int responder = -1;
    TaskId timer = 0;
  };

  // Course of the game.
  void EnterWaiting();
  void OnWaitingTimeUp();
  void StartRoundSetup();
  void StartRound();
  void StartTurn(int seat);
  void PassTurnAfter(int seat);
  void OnTurnTimeUp();
  void OnSideShowUnanswered();
  void EndRound(std::vector<int> winners, bool showdown);
  void CancelGame();
  void EndGameOver();
  void CloseGame(GameStatus finalStatus, std::string message = {});
  void CloseIfEmpty();
  void CancelTimer(TaskId& task);
  void CancelAllTimers();

  // Moves.
  ApiReply CheckMover(int seat, const Move& move) const;
  ApiReply Chaal(int seat, const Move& move, bool doubled);
  ApiReply Exchange(int seat, const Move& move, bool withOpenCard);
  ApiReply RequestSideShow(int seat, const Move& move);
  ApiReply AnswerSideShow(int seat, const Move& move);
  ApiReply Show(int seat, const Move& move);
  void Pack(int seat);
  // Puts the chips into the pot; false, and nothing moved, when the ledger could not record the stake.
  bool Pay(int seat, Chips amount);
  // A stake the ledger could not record: nothing may be shown that is not recorded, so the round is called
  // off, every seat gets its stakes back, and the table closes with the reason.
  ApiReply StopPlay();
  // After a bet: a pot over the limit forces a show of everyone still in (a pot at the limit plays on, as the
  // clients show it); true when it did.
  bool ShowdownAtPotLimit();
  Chips DoubledChaal() const;

  // Seats.
  std::optional<int> SeatOf(int userId) const;
  std::vector<int> PlayingSeats() const;
  int NextPlayingAfter(int seat) const;
  int PreviousPlayingBefore(int seat) const;
  int NextSeatedAfter(int seat) const;
  void RemoveSeat(int seat, bool tellLeaver);
  std::vector<int> BestHands(const std::vector<int>& seats) const;
  HandValue HandOf(int seat) const;

  // What the players are told (TableTelling.cpp).
  TableState State() const;
  TableEvent Event(TableEvent::What what) const { return TableEvent{settings_.roomId, std::move(what)}; }
  // Tells every seated player, by seat.
  void Broadcast(const TableEvent& event);
  // The move of the seat, without the fields of its action.
  PlayerActed Acted(int seat, PlayerAction action) const;
  void TellTurnChange();
  void TellOwnCards(int seat);
  int SecondsLeft(Millis deadline) const;

  TableSettings settings_;
  Scheduler& scheduler_;
  RandomSource& random_;
  TableHost& host_;

  std::array<std::optional<Seat>, kSeatCount> seats_;
  GameStatus status_ = GameStatus::idle;
  bool closed_ = false;
  int dealerSeat_ = -1;
  int turnSeat_ = -1;
  Chips chaalAmount_ = 0;
  Chips pot_ = 0;
  std::vector<Card> deck_;
  std::optional<DeckProof> deckProof_;  // of the round dealt
  std::optional<Card> openCard_;
  std::optional<Card> closeCard_;
  std::optional<Card> wildJoker_;
  std::set<int> revealed_;  // seats whose cards everyone sees at the round end
  int roundNumber_ = 0;
  int gamesCompleted_ = 0;
  std::uint64_t turnSerial_ = 0;
  std::optional<SideShow> sideShow_;
  TaskId turnTimer_ = 0;
  TaskId phaseTimer_ = 0;
  Millis turnDeadline_{0};
  Millis waitingDeadline_{0};
};

}  // namespace tarvolo::server
