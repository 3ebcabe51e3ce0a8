#pragma once
// Who the bots are: user ids that no account can have (negative) and names that say they are bots.

#include "server/game/RandomSource.h"
#include "server/game/TableTypes.h"

#include <string>
#include <vector>

namespace tarvolo::server {

class BotRoster {
 public:
  // The next bot: a fresh id, a name such as "Bot Meera" that none of the names in use has, and a random avatar.
  PlayerProfile Next(RandomSource& random, const std::vector<std::string>& namesInUse);

 private:
  int nextId_ = -1000;
};

}  // namespace tarvolo::server
