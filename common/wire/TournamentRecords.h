/*
 * Carries a tournament through its stages as separate plain records: lobby rows, the waiting room
 * with its players, the details with their prize rows, and the scoreboard. TourneyId is repeated
 * in the lobby, waiting room, details and scoreboard records, and is what links them. Outer
 * records own their rows in vectors, which are empty until filled.
 */
#pragma once
// Tournament lobbies, the waiting room, details with their prizes, and scoreboards.

#include <string>
#include <vector>

#include "common/wire/RecordFields.h"

namespace tarvolo {

struct TournyLobbyRawData {
  std::string TourneyId;
  std::string Name;
  int MaxPrizePoolAmount = 0;
  int FirstPrize = 0;
  int EntryFee = 0;
  int MaxPrizeWinners = 0;
  int GameDuration = 0;
  int MaxQuorum = 0;
  int RegisteredQuorum = 0;
  // Kept as the text received; no format is checked here, so code that needs a time has to parse
  // it and handle text that does not parse.
  std::string StartTime;
  int GameMode = 0;
  // A number, not a bool like the flags in the table records.
  int IsOpened = 0;
};
TARVOLO_WIRE_RECORD(TournyLobbyRawData, TARVOLO_FIELD(TourneyId), TARVOLO_FIELD(Name),
                    TARVOLO_FIELD(MaxPrizePoolAmount), TARVOLO_FIELD(FirstPrize), TARVOLO_FIELD(EntryFee),
                    TARVOLO_FIELD(MaxPrizeWinners), TARVOLO_FIELD(GameDuration), TARVOLO_FIELD(MaxQuorum),
                    TARVOLO_FIELD(RegisteredQuorum), TARVOLO_FIELD(StartTime), TARVOLO_FIELD(GameMode),
                    TARVOLO_FIELD(IsOpened));

struct TournyLobbyList {
  std::vector<TournyLobbyRawData> Content;
};
TARVOLO_WIRE_RECORD(TournyLobbyList, TARVOLO_FIELD(Content));

// Same shape as TournyLobbyList but a distinct type, so one cannot be passed by mistake where the
// other is expected; a change to the shape of one has to be repeated in the other.
struct TournyLobbyListRegister {
  std::vector<TournyLobbyRawData> Content;
};
TARVOLO_WIRE_RECORD(TournyLobbyListRegister, TARVOLO_FIELD(Content));

struct WaitingPlayer {
  int UserId = 0;
  std::string TourneyId;
  std::string Name;
  int LoginType = 0;
  int ProfileImageType = 0;
  int ProfileImage = 0;
  int Status = 0;
};
TARVOLO_WIRE_RECORD(WaitingPlayer, TARVOLO_FIELD(UserId), TARVOLO_FIELD(TourneyId), TARVOLO_FIELD(Name),
                    TARVOLO_FIELD(LoginType), TARVOLO_FIELD(ProfileImageType), TARVOLO_FIELD(ProfileImage),
                    TARVOLO_FIELD(Status));

struct TourneyJoinData {
  std::string TourneyId;
  int Type = 0;
  std::string Name;
  int Status = 0;
  int GameMode = 0;
  int LeftWaitingForPlayersTimeInSeconds = 0;
  // Both counts are values of their own and are not derived from Players, so they need not equal
  // its size.
  int RegisteredQuorum = 0;
  int JoinedQuorum = 0;
  std::vector<WaitingPlayer> Players;
};
TARVOLO_WIRE_RECORD(TourneyJoinData, TARVOLO_FIELD(TourneyId), TARVOLO_FIELD(Type), TARVOLO_FIELD(Name),
                    TARVOLO_FIELD(Status), TARVOLO_FIELD(GameMode), TARVOLO_FIELD(LeftWaitingForPlayersTimeInSeconds),
                    TARVOLO_FIELD(RegisteredQuorum), TARVOLO_FIELD(JoinedQuorum), TARVOLO_FIELD(Players));

// Covers a span of ranks and holds a multiplier, not an amount; the EntryFee it refers to is in
// the TournyDetails that contains the row.
struct WinnerAmount {
  int FromRank = 0;
  int ToRank = 0;
  int EntryFeeMultiplier = 0;
};
TARVOLO_WIRE_RECORD(WinnerAmount, TARVOLO_FIELD(FromRank), TARVOLO_FIELD(ToRank), TARVOLO_FIELD(EntryFeeMultiplier));

struct TournyDetails {
  std::string TourneyId;
  int MaxPrizePoolAmount = 0;
  int GameDuration = 0;
  int MaxQuorum = 0;
  int MinQuorum = 0;
  int EntryFee = 0;
  int GameMode = 0;
  int MaxPrizeWinners = 0;
  std::vector<WinnerAmount> RankPrizes;
};
TARVOLO_WIRE_RECORD(TournyDetails, TARVOLO_FIELD(TourneyId), TARVOLO_FIELD(MaxPrizePoolAmount),
                    TARVOLO_FIELD(GameDuration), TARVOLO_FIELD(MaxQuorum), TARVOLO_FIELD(MinQuorum),
                    TARVOLO_FIELD(EntryFee), TARVOLO_FIELD(GameMode), TARVOLO_FIELD(MaxPrizeWinners),
                    TARVOLO_FIELD(RankPrizes));

// Inside this struct Hand is the text member, not the Hand record of the table records.
struct Hands {
  std::string Hand;
  int HandCount = 0;
};
TARVOLO_WIRE_RECORD(Hands, TARVOLO_FIELD(Hand), TARVOLO_FIELD(HandCount));

struct ScoreboardPlayerData {
  int UserId = 0;
  std::string Name;
  int LoginType = 0;
  int ProfileImageType = 0;
  int ProfileImage = 0;
  int GamesWon = 0;
  int GamePoints = 0;
  int Rank = 0;
  // The full path is needed because the member has the same name as its type.
  std::vector<::tarvolo::Hands> Hands;
};
TARVOLO_WIRE_RECORD(ScoreboardPlayerData, TARVOLO_FIELD(UserId), TARVOLO_FIELD(Name), TARVOLO_FIELD(LoginType),
                    TARVOLO_FIELD(ProfileImageType), TARVOLO_FIELD(ProfileImage), TARVOLO_FIELD(GamesWon),
                    TARVOLO_FIELD(GamePoints), TARVOLO_FIELD(Rank), TARVOLO_FIELD(Hands));

struct ScoreboardPlayerList {
  std::string TourneyId;
  int Type = 0;
  int Status = 0;
  // A plain value and not an optional, so if it is not filled in it reads as a row with user id 0
  // and rank 0. Its lower-case first letter is repeated in the field list below and has to match
  // there.
  ScoreboardPlayerData scoreboardMyPlayerData;
  std::vector<ScoreboardPlayerData> Players;
};
TARVOLO_WIRE_RECORD(ScoreboardPlayerList, TARVOLO_FIELD(TourneyId), TARVOLO_FIELD(Type), TARVOLO_FIELD(Status),
                    TARVOLO_FIELD(scoreboardMyPlayerData), TARVOLO_FIELD(Players));

}  // namespace tarvolo
