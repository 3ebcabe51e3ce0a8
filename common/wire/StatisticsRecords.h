/*
 * Holds result counts and ranking rows as plain values, and uses one row type twice in each outer
 * record. Statistics keeps the same figures apart for its two kinds of play, and
 * LeaderboardPlayerList keeps two boards of identical rows. A field added to a row type therefore
 * appears on both sides.
 */
#pragma once
// The user's game statistics and the weekly leaderboards.

#include <cstdint>
#include <string>
#include <vector>

#include "common/wire/RecordFields.h"

namespace tarvolo {

struct StatisticsData {
  int GameType = 0;
  int GamesPlayed = 0;
  int GamesWon = 0;
  std::int64_t TotalWinnings = 0;
};
TARVOLO_WIRE_RECORD(StatisticsData, TARVOLO_FIELD(GameType), TARVOLO_FIELD(GamesPlayed), TARVOLO_FIELD(GamesWon),
                    TARVOLO_FIELD(TotalWinnings));

// Both halves are plain values, so a side with no games reads as zeros and not as absent.
struct Statistics {
  StatisticsData Freemium;
  StatisticsData RealMoney;
};
TARVOLO_WIRE_RECORD(Statistics, TARVOLO_FIELD(Freemium), TARVOLO_FIELD(RealMoney));

struct LeaderbordPlayerData {
  int Rank = 0;
  int UserId = 0;
  std::string Name;
  int ProfileImageType = 0;
  int ProfileImage = 0;
  int GamesPlayed = 0;
  int GamesWon = 0;
  int VCoinsIncreasePercentage = 0;
  int FinalPoints = 0;
};
TARVOLO_WIRE_RECORD(LeaderbordPlayerData, TARVOLO_FIELD(Rank), TARVOLO_FIELD(UserId), TARVOLO_FIELD(Name),
                    TARVOLO_FIELD(ProfileImageType), TARVOLO_FIELD(ProfileImage), TARVOLO_FIELD(GamesPlayed),
                    TARVOLO_FIELD(GamesWon), TARVOLO_FIELD(VCoinsIncreasePercentage), TARVOLO_FIELD(FinalPoints));

struct LeaderboardPlayerList {
  std::vector<LeaderbordPlayerData> CurrentLeaderboard;
  std::vector<LeaderbordPlayerData> PreviousLeaderboard;
};
TARVOLO_WIRE_RECORD(LeaderboardPlayerList, TARVOLO_FIELD(CurrentLeaderboard), TARVOLO_FIELD(PreviousLeaderboard));

}  // namespace tarvolo
