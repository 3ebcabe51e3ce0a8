#pragma once
// What a table is made of: the seated player's profile, the table's settings, a move, and how a round ended.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/wire/Enumerations.h"
#include "server/reply/ApiReply.h"

namespace tarvolo::server {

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

}  // namespace tarvolo::server
