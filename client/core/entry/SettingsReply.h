#pragma once
// What the server's app settings leave in the session data: versions, the highest level, the daily and
// leaderboard rewards, the verification limits, the banned states and the refer-and-earn bonuses. A member that
// is absent or of the wrong kind leaves its default (or an empty list), never a crash.

#include "client/core/model/GameData.h"
#include "common/wire/WireJson.h"

namespace tarvolo {

void ApplySettings(const Json& content, GameData& data);

}  // namespace tarvolo
