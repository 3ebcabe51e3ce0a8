#pragma once
// Finished rounds, one row per player, kept for statistics and leaderboards.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "common/wire/Enumerations.h"

namespace tarvolo::server {

struct FinishedSeat {
  int userId = 0;
  bool won = false;
  std::int64_t wonAmount = 0;   // chips taken from the pot (0 for a loser)
  std::int64_t betAmount = 0;   // chips the player put in
  std::string handName;         // "Trio", ..., "HighCard"; empty when the player packed unseen
};

struct FinishedGame {
  std::string roomId;
  GameType gameType = GameType::Freemium;
  GameMode gameMode = GameMode::Tv3;
  std::int64_t potAmount = 0;
  std::chrono::system_clock::time_point finishedAt;
  std::vector<FinishedSeat> seats;
};

struct PlayerStatistics {
  int gamesPlayed = 0;
  int gamesWon = 0;
  std::int64_t totalWinnings = 0;
};

class GameRecordStore {
 public:
  virtual ~GameRecordStore() = default;
  virtual void Record(const FinishedGame& game) = 0;
  virtual PlayerStatistics StatisticsFor(int userId, GameType gameType) = 0;
};

}  // namespace tarvolo::server
