#pragma once
// Who hears of the player's table sessions: each join the server confirmed, and the player's own leave once
// confirmed (by the leave reply, or by the leave push that names the player). Either may be empty.

#include <functional>

#include "common/wire/Enumerations.h"

namespace tarvolo {

struct TableSessionHooks {
  std::function<void(GameMode mode, bool isRejoin)> onJoined = {};
  std::function<void(GameMode mode)> onOwnLeave = {};
};

}  // namespace tarvolo
