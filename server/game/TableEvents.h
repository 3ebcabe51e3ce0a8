#pragma once
// What a table tells its players, as typed events. The table tells each event to every seated player in turn
// (a player's own cards and a side show's hands only to those it concerns); the socket side writes each into
// the pushed event of that one player. The events carry every card: which a player may see is decided where
// the event is written for them.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "server/game/Card.h"
#include "server/game/HandEvaluator.h"
#include "server/game/TableTypes.h"

namespace tarvolo::server {

// One seated player at a moment.
struct SeatState {
  int seat = 0;
  PlayerProfile profile;
  Chips chips = 0;
  PlayerStatus status = PlayerStatus::idle;
  std::vector<Card> cards;
  std::optional<HandValue> hand;  // of the cards held
  bool revealed = false;          // shown to everyone at the round end (a show)
  bool isGameWon = false;
  Chips wonThisRound = 0;
  Chips totalWon = 0;  // everything won since sitting down
  Chips wonLost = 0;   // settled net result since sitting down
  bool isPrizePoolWon = false;  // at the game over: the player with the most chips (the first of equals)
};

// The whole table at a moment.
struct TableState {
  TableSettings settings;
  GameStatus status = GameStatus::idle;
  Chips pot = 0;
  int gamesCompleted = 0;
  int roundNumber = 0;
  int dealerSeat = -1;
  int turnSeat = -1;
  Chips chaalAmount = 0;
  std::optional<Card> openCard;
  std::optional<Card> closeCard;
  std::optional<Card> wildJoker;
  int waitingSecondsLeft = 0;  // of the wait for opponents
  int turnSecondsLeft = 0;     // of the turn; 0 while a side show waits for its answer
  std::vector<SeatState> seats;  // the seated players, by seat

  // The user's seat, or null when the user is not seated.
  const SeatState* SeatOf(int userId) const {
    for (const SeatState& seat : seats) {
      if (seat.profile.userId == userId) return &seat;
    }
    return nullptr;
  }
};

// A player sat down (told to everyone else seated).
struct PlayerJoined {
  TableState table;
  int userId = 0;

  const SeatState& Player() const { return *table.SeatOf(userId); }
};
// A player stood up (told to everyone still seated, and to a player sent away without chips for the boot).
struct PlayerLeft {
  int userId = 0;
};
// The table's status changed; each carries the whole table.
struct WaitingForOpponents {
  TableState table;
};
struct RoundSetUp {
  TableState table;
};
struct RoundStarted {
  TableState table;
};
struct RoundEnded {
  TableState table;
};
// The table's last status: cancelled (nobody came) or over (the bundle's last game). The seats carry their
// results since sitting down.
struct GameClosed {
  TableState table;
};
// A player's own cards: at the round start, and again when the player comes back to the table.
struct CardsDealt {
  std::vector<Card> cards;
};
struct TurnChanged {
  int seat = 0;
  int userId = 0;
  Chips chaalAmount = 0;
  int secondsLeft = 0;
};
// A move, with the fields of its action: the amount put in, the card given away in an exchange (now the open
// or the closed card), the player asked for a side show, the answer to one.
struct PlayerActed {
  int seat = 0;
  int userId = 0;
  PlayerAction action = PlayerAction::pack;
  std::optional<Chips> betAmount;
  std::optional<Card> card;
  std::optional<int> responderUserId;
  std::optional<bool> isAccepted;
};
// An accepted side show: the requester's and the responder's hands, told to those two only.
struct SideShowHands {
  struct Hand {
    int userId = 0;
    std::vector<Card> cards;
  };
  std::vector<Hand> players;
};
struct ChatSaid {
  int userId = 0;
  std::string text;
};

struct TableEvent {
  using What = std::variant<PlayerJoined, PlayerLeft, WaitingForOpponents, RoundSetUp, RoundStarted, RoundEnded,
                            GameClosed, CardsDealt, TurnChanged, PlayerActed, SideShowHands, ChatSaid>;
  std::string roomId;
  What what;
};

}  // namespace tarvolo::server
