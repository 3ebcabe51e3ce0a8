#pragma once
// What a table is made of: the seated player's profile, the table's settings, a move, how a round ended,
// and the host port through which a table talks to the rest of the server.

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/wire/Enumerations.h"
#include "server/reply/ApiReply.h"

namespace tarvolo::server {

using Json = nlohmann::ordered_json;
using Chips = std::int64_t;

inline constexpr int kSeatCount = 6;

struct PlayerProfile {
  int userId = 0;
  std::string name;
  int loginType = 0;
  int profileImageType = 0;
  int profileImage = 0;
  bool isBot = false;
};

struct TableSettings {
  std::string roomId;
  GameMode mode = GameMode::Tv3;
  GameType type = GameType::Freemium;
  bool isPrivate = false;
  Chips bootAmount = 10;
  Chips maxChaalAmount = 1280;
  Chips maxPotAmount = 10240;
  int numberOfGames = 0;  // games of a real-money bundle; 0 plays on while players stay
  int minPlayers = 2;
  std::chrono::seconds turnTime{30};
  std::chrono::seconds sideShowAnswerTime{10};
  std::chrono::seconds waitingTime{20};
  std::chrono::seconds setupTime{2};
  // The client pauses 10 s after a round end and then counts "Next Game Begins in" down from 5.
  std::chrono::seconds nextRoundDelay{15};
  std::chrono::seconds gameOverDelay{5};
};

// A move as the client sends it in "PLAYER_ACTION": the action and the fields of its "ActionPayload".
struct Move {
  PlayerAction action = PlayerAction::pack;
  std::optional<Chips> betAmount;
  std::optional<std::string> card;
  std::optional<bool> isAccepted;
};

// How one round ended, for statistics: every player still seated who took part in it.
struct RoundRecord {
  struct Seat {
    int userId = 0;
    bool isBot = false;
    bool won = false;
    Chips wonAmount = 0;
    Chips betAmount = 0;
    std::string handName;  // empty for a player who packed
  };
  Chips potAmount = 0;
  std::vector<Seat> seats;
};

// What a table needs from the server around it. Every call comes on the engine's thread.
class TableHost {
 public:
  virtual ~TableHost() = default;
  // One pushed event for one user; the payload is that user's own view.
  virtual void Send(int userId, std::string_view event, const Json& payload) = 0;
  // False for recipients that only need to know that something happened (bots, who ask the table what they
  // may see): they get a null payload and the table saves building their view.
  virtual bool WantsPayload(int userId) const {
    static_cast<void>(userId);
    return true;
  }
  // A player's chips moved for good: a round settled (won minus paid), or a seat left with its bets in the pot.
  virtual void Settle(int userId, Chips delta) = 0;
  // A round ended and its pot was paid out.
  virtual void RoundFinished(const RoundRecord& record) { static_cast<void>(record); }
  // The user no longer sits at the table (left, sent away without chips, or the game was cancelled or over).
  virtual void SeatFreed(int userId) = 0;
  // The waiting countdown ran out; the host may seat more players (bots) before the table decides.
  virtual void WaitingTimeUp() = 0;
  // Nobody sits at the table any more. The host may drop it, but only after the call that led here returned
  // (from a task of its own), never from inside this call.
  virtual void Emptied() = 0;
};

}  // namespace tarvolo::server
