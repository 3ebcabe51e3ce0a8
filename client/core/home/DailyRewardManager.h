#pragma once
// The daily login reward of the home screen: one tile per day from the settings, opened and claimed as the
// user's record says, a claim button for the first open day, and a popup that opens by itself once per run when
// something can be claimed.

#include <vector>

#include "client/core/home/RewardRequests.h"
#include "client/core/model/GameData.h"
#include "client/core/runtime/Lifetime.h"
#include "client/core/runtime/WidgetBinder.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/Text.h"
#include "client/core/ui/common/LeanPopup.h"

namespace tarvolo {

// One day's tile: locked (covered), open (highlighted) or claimed (marked collected).
struct DailyRewardDayItemManager {
  void SetLocked();
  void SetOpen();
  void SetClaimed();

  bool isClaimed = false;
  bool isLocked = true;
  runtime::Text* DaysText = nullptr;
  runtime::Text* chipsText = nullptr;
  runtime::Node* coverPanelGo = nullptr;
  runtime::Node* collectedGo = nullptr;
  runtime::Node* highlightedBG = nullptr;
  DailyRewardData dailyRewardData;
};

class DailyRewardManager {
 public:
  // The tiles are the children of `dailyRewardTiles`, in order, each holding the parts of a tile.
  DailyRewardManager(runtime::WidgetBinder& widgets, RewardRequests& rewards, GameData& data);

  void SetButtonListner(runtime::LifetimeToken scene);
  // Fills the tiles from the settings and the user's record; run on every header refresh.
  void SetDailyRewardUserData();
  void OnClaim();

 private:
  RewardRequests& rewards_;
  GameData& data_;
  runtime::LifetimeToken scene_;
  runtime::Button* dailyRewardHomeScreenBtn_;
  LeanPopup* DailyRewardPopup_;
  runtime::Button* ClaimButton_;
  runtime::Button* CloseButton_;
  std::vector<DailyRewardDayItemManager> dailyRewardDayItemManagers_;
};

}  // namespace tarvolo
