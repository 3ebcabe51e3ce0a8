#pragma once
// What one seated player knows at a moment: their own cards and everything public. Bots decide from it alone.

#include <optional>
#include <vector>

#include "server/game/Card.h"
#include "server/game/TableTypes.h"

namespace tarvolo::server {

struct PlayerSight {
  bool seated = false;
  GameMode mode = GameMode::Tv3;
  GameStatus status = GameStatus::idle;
  bool playing = false;
  bool myTurn = false;
  bool askedForSideShow = false;  // a side show waits for this player's answer
  std::uint64_t turnSerial = 0;   // changes with every turn and every side-show request
  std::vector<Card> cards;
  Chips chips = 0;
  Chips chaalAmount = 0;
  Chips maxChaalAmount = 0;
  Chips pot = 0;
  int playingCount = 0;
  bool hasExchanged = false;
  std::optional<Card> openCard;
  std::optional<int> jokerRank;
};

}  // namespace tarvolo::server
