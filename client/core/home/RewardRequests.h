#pragma once
// The reward claims the home screen sends over the socket. A claim answered 200 writes the new amounts into the
// user record, stores the chip balance and runs its completion; any other answer shows the server's message.

#include <functional>
#include <string_view>

#include "client/core/model/GameData.h"
#include "client/core/model/GameManager.h"
#include "client/core/ui/common/CommonViews.h"
#include "client/core/ui/common/SocketSession.h"

namespace tarvolo {

struct RewardRequestsPorts {
  SocketSession& socket;
  CommonViews& views;
  GameManager& manager;
  GameData& data;
};

class RewardRequests {
 public:
  explicit RewardRequests(RewardRequestsPorts ports) : ports_(ports) {}

  // "CLAIM_DAILY_REWARDS" for a day: the reply's "VCoins" replaces the user's.
  void EmitClaimDailyReward(int day, std::function<void()> completion);
  // "CLAIM_LEVEL_UP_REWARDS": the reply's "VCoins", "RewardedLevel" and "Level" replace the user's.
  void EmitClaimLevelUpReward(std::function<void()> completion);

 private:
  // Emits a claim; a reply answered 200 is handed to `take` with its content, then the chips are stored and
  // `completion` runs.
  void EmitClaim(std::string_view event, Json request, std::function<void(const Json& content)> take,
                 std::function<void()> completion);

  RewardRequestsPorts ports_;
};

}  // namespace tarvolo
