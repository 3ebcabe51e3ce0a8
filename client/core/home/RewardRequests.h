#pragma once
// The reward claims the home screen sends over the socket. A claim answered 200 writes the new amounts into the
// user record, stores the chip balance and runs its completion; any other answer shows the server's message.

#include <functional>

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

  // "CLAIM_LEVEL_UP_REWARDS": the reply's "VCoins", "RewardedLevel" and "Level" replace the user's.
  void EmitClaimLevelUpReward(std::function<void()> completion);

 private:
  RewardRequestsPorts ports_;
};

}  // namespace tarvolo
