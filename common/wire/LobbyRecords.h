/*
 * Describes lobby lists as records whose tables drive decoding and encoding, with each list
 * wrapped in an object under the key Content. Elements that do not decode are left out, so a list
 * can be shorter than the one sent.
 */
#pragma once
// Real-money lobbies and the choices offered for private tables.

#include <cstdint>
#include <string>
#include <vector>

#include "common/wire/RecordFields.h"

namespace tarvolo {

struct Lobby {
  int LobbyId = 0;
  int Type = 0;
  std::string Name;
  std::int64_t EntryFee = 0;
  int NumberOfGames = 0;
  std::int64_t MaxPrizePoolAmount = 0;
  std::int64_t MaxPlatformFee = 0;
  int LeftGameStartTimeInSeconds = 0;
};
TARVOLO_WIRE_RECORD(Lobby, TARVOLO_FIELD(LobbyId), TARVOLO_FIELD(Type), TARVOLO_FIELD(Name),
                    TARVOLO_FIELD(EntryFee), TARVOLO_FIELD(NumberOfGames), TARVOLO_FIELD(MaxPrizePoolAmount),
                    TARVOLO_FIELD(MaxPlatformFee), TARVOLO_FIELD(LeftGameStartTimeInSeconds));

// Only this list carries a StatusCode and a Message beside its Content. The other two ignore such
// keys when decoding.
struct LobbyList {
  int StatusCode = 0;
  std::vector<Lobby> Content;
  std::string Message;
};
TARVOLO_WIRE_RECORD(LobbyList, TARVOLO_FIELD(StatusCode), TARVOLO_FIELD(Content), TARVOLO_FIELD(Message));

// A boot amount that is no whole number is dropped and later ones move up: [10, "x", 50] gives
// [10, 50].
struct PrivateLobbyFreemium {
  int GameMode = 0;
  std::vector<int> BootAmounts;
};
TARVOLO_WIRE_RECORD(PrivateLobbyFreemium, TARVOLO_FIELD(GameMode), TARVOLO_FIELD(BootAmounts));

struct PrivateLobbyFreemiumList {
  std::vector<PrivateLobbyFreemium> Content;
};
TARVOLO_WIRE_RECORD(PrivateLobbyFreemiumList, TARVOLO_FIELD(Content));

// The amounts here are int, unlike the 64-bit ones in Lobby, so the largest that decodes is
// 2147483647.
struct RealMoneyPrivateLobby {
  int LobbyId = 0;
  int EntryFee = 0;
  int NumberOfGames = 0;
  int MaxPrizePoolAmount = 0;
};
TARVOLO_WIRE_RECORD(RealMoneyPrivateLobby, TARVOLO_FIELD(LobbyId), TARVOLO_FIELD(EntryFee),
                    TARVOLO_FIELD(NumberOfGames), TARVOLO_FIELD(MaxPrizePoolAmount));

struct RealMoneyPrivateLobbyList {
  std::vector<RealMoneyPrivateLobby> Content;
};
TARVOLO_WIRE_RECORD(RealMoneyPrivateLobbyList, TARVOLO_FIELD(Content));

}  // namespace tarvolo
