#pragma once
// How a bot plays: from what it sees (its own cards and the public table) to one move. Weak hands pack,
// strong ones raise, middling ones ask for side shows and shows; a little chance keeps it from being read.

#include "server/game/PlayerSight.h"
#include "server/game/RandomSource.h"
#include "server/game/TableTypes.h"

namespace tarvolo::server {

// The move for the bot's turn (sight.myTurn).
Move ChooseBotMove(const PlayerSight& sight, RandomSource& random);
// The answer to a side show asked of the bot (sight.askedForSideShow).
Move ChooseBotSideShowAnswer(const PlayerSight& sight, RandomSource& random);

}  // namespace tarvolo::server
