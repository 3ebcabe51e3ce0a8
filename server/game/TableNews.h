#pragma once
// What happens to the tables, each once however many players are told of it: a room opened or closed, a seat
// taken or given up, a round begun or over. No news carries a card, so nothing written from it shows a hand.

#include <string>
#include <variant>
#include <vector>

#include "server/game/TableTypes.h"

namespace tarvolo::server {

struct RoomOpened {
  std::string roomId;
  GameType type = GameType::Freemium;
  GameMode mode = GameMode::Tv3;
  bool isPrivate = false;
  Chips bootAmount = 0;
};
// The last player stood up; the status is where the table was left (cancelled, over, between rounds, ...).
struct RoomClosed {
  std::string roomId;
  GameStatus status = GameStatus::idle;
};
struct SeatTaken {
  std::string roomId;
  int userId = 0;
  bool isBot = false;
  Chips chips = 0;
};
// Left, sent away without chips for the boot, or stood up when the table closed.
struct SeatLeft {
  std::string roomId;
  int userId = 0;
  bool isBot = false;
};
struct RoundBegun {
  std::string roomId;
  int roundNumber = 0;
  Chips pot = 0;  // the boots
  std::vector<int> players;
};
struct RoundOver {
  std::string roomId;
  int roundNumber = 0;
  Chips pot = 0;
  std::vector<Winnings> winners;
};

using TableNews = std::variant<RoomOpened, RoomClosed, SeatTaken, SeatLeft, RoundBegun, RoundOver>;

}  // namespace tarvolo::server
