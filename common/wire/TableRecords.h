/*
 * Models a table as a nested value: JoinData holds the players, and each Player holds its cards
 * and a Hand. Cards shown to others travel in the smaller CardShowData, which ties card codes to a
 * user id without the rest of the player. Net results are optional, so that an absent figure
 * differs from a result of zero.
 */
#pragma once
// A table (room), its seated players, their hands, and the cards revealed at a show or side show.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/wire/RecordFields.h"

namespace tarvolo {

struct Hand {
  std::string Name;
  std::int64_t Score = 0;
};
TARVOLO_WIRE_RECORD(Hand, TARVOLO_FIELD(Name), TARVOLO_FIELD(Score));

// Hand is declared with its full path because the member shares the type's name, which C++ does
// not let change meaning within a struct.
struct Player {
  int UserId = 0;
  std::string RoomId;
  std::string Name;
  int LoginType = 0;
  int ProfileImageType = 0;
  int ProfileImage = 0;
  // Starts at 0, unlike the seats in the turn and action pushes, which start at -1 for none; a
  // default Player therefore reads as sitting in seat 0.
  int SitIndex = 0;
  std::int64_t CurrentBalance = 0;
  int Status = 0;
  std::vector<std::string> Cards;
  ::tarvolo::Hand Hand;
  bool IsGameWon = false;
  int WonAmount = 0;
  int TotalWonAmount = 0;
  bool IsPrizePoolWon = false;
  int WonPrizePoolAmount = 0;
  std::optional<std::int64_t> WonLostAmount;  // the net result since sitting down, in a table's last status
};
TARVOLO_WIRE_RECORD(Player, TARVOLO_FIELD(UserId), TARVOLO_FIELD(RoomId), TARVOLO_FIELD(Name),
                    TARVOLO_FIELD(LoginType), TARVOLO_FIELD(ProfileImageType), TARVOLO_FIELD(ProfileImage),
                    TARVOLO_FIELD(SitIndex), TARVOLO_FIELD(CurrentBalance), TARVOLO_FIELD(Status),
                    TARVOLO_FIELD(Cards), TARVOLO_FIELD(Hand), TARVOLO_FIELD(IsGameWon), TARVOLO_FIELD(WonAmount),
                    TARVOLO_FIELD(TotalWonAmount), TARVOLO_FIELD(IsPrizePoolWon),
                    TARVOLO_FIELD(WonPrizePoolAmount), TARVOLO_FIELD(WonLostAmount));

struct JoinData {
  std::string RoomId;
  int GameMode = 0;
  int GameType = 0;
  int BootAmount = 0;
  int MaxChaalAmount = 0;
  int MaxPotAmount = 0;
  int PotAmount = 0;
  bool IsPrivate = false;
  int Status = 0;
  int NumberOfGames = 0;
  std::vector<Player> Players;
};
TARVOLO_WIRE_RECORD(JoinData, TARVOLO_FIELD(RoomId), TARVOLO_FIELD(GameMode), TARVOLO_FIELD(GameType),
                    TARVOLO_FIELD(BootAmount), TARVOLO_FIELD(MaxChaalAmount), TARVOLO_FIELD(MaxPotAmount),
                    TARVOLO_FIELD(PotAmount), TARVOLO_FIELD(IsPrivate), TARVOLO_FIELD(Status),
                    TARVOLO_FIELD(NumberOfGames), TARVOLO_FIELD(Players));

// The "LEAVE_ROOM" acknowledgement's content: the net result since sitting down.
struct LeaveRoomReply {
  // Empty means no figure was given, while 0 is a real result: winning 500 and losing 500 nets 0.
  // Test for a value before reading it.
  std::optional<std::int64_t> WonLostAmount;
};
TARVOLO_WIRE_RECORD(LeaveRoomReply, TARVOLO_FIELD(WonLostAmount));

struct CardShowData {
  int UserId = 0;
  std::vector<std::string> Cards;
};
TARVOLO_WIRE_RECORD(CardShowData, TARVOLO_FIELD(UserId), TARVOLO_FIELD(Cards));

struct SideShowsPlayers {
  std::vector<CardShowData> Players;
};
TARVOLO_WIRE_RECORD(SideShowsPlayers, TARVOLO_FIELD(Players));

}  // namespace tarvolo
