/*
 * Matches tiles to days by position: tile i shows day i of the settings and takes its state from
 * entry i of the user's record. The constructor collects the tiles, SetButtonListner connects the
 * buttons and keeps the scene's token, and SetDailyRewardUserData locks every tile before opening
 * or claiming those the record covers. OnClaim then sends a request for the first open tile and
 * marks it claimed when the callback comes.
 */
#include "client/core/home/DailyRewardManager.h"

#include <string>
#include <utility>

#include "client/core/text/ExtentionMethodsText.h"

namespace tarvolo {

void DailyRewardDayItemManager::SetLocked() {
  isLocked = true;
  isClaimed = false;
  coverPanelGo->SetActive(true);
  highlightedBG->SetActive(false);
  collectedGo->SetActive(false);
}

// Leaves `isClaimed` and the collected mark alone, so it relies on SetLocked having reset them
// first.
void DailyRewardDayItemManager::SetOpen() {
  isLocked = false;
  coverPanelGo->SetActive(false);
  highlightedBG->SetActive(true);
}

void DailyRewardDayItemManager::SetClaimed() {
  isLocked = false;
  isClaimed = true;
  coverPanelGo->SetActive(false);
  highlightedBG->SetActive(false);
  collectedGo->SetActive(true);
}

DailyRewardManager::DailyRewardManager(runtime::WidgetBinder& widgets, RewardRequests& rewards, GameData& data)
    : rewards_(rewards),
      data_(data),
      dailyRewardHomeScreenBtn_(widgets.Require<runtime::Button>("dailyRewardHomeScreenBtn")),
      DailyRewardPopup_(widgets.Require<LeanPopup>("DailyRewardPopup")),
      ClaimButton_(widgets.Require<runtime::Button>("ClaimButton")),
      CloseButton_(widgets.Require<runtime::Button>("CloseButton")) {
  runtime::Node* tiles = widgets.RequireNode("dailyRewardTiles");
  if (!tiles) return;
  for (const auto& child : tiles->Children()) {
    // A binder for each tile lets all tiles use the same part names, and makes ok() speak for this
    // tile alone.
    runtime::WidgetBinder tile(*child, "HomeScene " + child->Name());
    DailyRewardDayItemManager item;
    item.DaysText = tile.Require<runtime::Text>("DaysText");
    item.chipsText = tile.Require<runtime::Text>("chipsText");
    item.coverPanelGo = tile.RequireNode("coverPanelGo");
    item.collectedGo = tile.RequireNode("collectedGo");
    item.highlightedBG = tile.RequireNode("highlightedBG");
    // A tile without its parts is left out (and reported by the binder).
    if (tile.ok()) dailyRewardDayItemManagers_.push_back(item);
  }
}

void DailyRewardManager::SetButtonListner(runtime::LifetimeToken scene) {
  scene_ = std::move(scene);
  dailyRewardHomeScreenBtn_->onClick.AddListener([this] { DailyRewardPopup_->Open(); });
  CloseButton_->onClick.AddListener([this] { DailyRewardPopup_->Close(); });
  ClaimButton_->onClick.AddListener([this] { OnClaim(); });
}

void DailyRewardManager::SetDailyRewardUserData() {
  const std::vector<DailyRewardData>& days = data_.DailyRewardDataList.DailyRewards;
  for (std::size_t i = 0; i < dailyRewardDayItemManagers_.size(); ++i) {
    DailyRewardDayItemManager& tile = dailyRewardDayItemManagers_[i];
    // With more tiles than days, the extra tiles get a default record instead of keeping old data.
    tile.dailyRewardData = i < days.size() ? days[i] : DailyRewardData{};
    tile.SetLocked();
    tile.DaysText->text = "Day " + std::to_string(tile.dailyRewardData.Day);
    tile.chipsText->text = "<sprite name=\"CoinGold\">" +
                           ExtentionMethods::ToShortAmount(static_cast<std::int64_t>(tile.dailyRewardData.Rewards.VCoins));
  }
  // Off until an open day turns up. With seven tiles and a record of claimed, claimed, open, the
  // first two are marked collected, the third is highlighted and switches the button on, and the
  // other four stay locked.
  ClaimButton_->SetInteractable(false);
  const std::vector<UserDailyRewardsData>& open = data_.userData.Content.DailyRewards;
  for (std::size_t i = 0; i < open.size() && i < dailyRewardDayItemManagers_.size(); ++i) {
    DailyRewardDayItemManager& tile = dailyRewardDayItemManagers_[i];
    if (open[i].Claimed) {
      tile.SetClaimed();
    } else {
      tile.SetOpen();
      ClaimButton_->SetInteractable(true);
    }
  }
  // The flag lives in GameData, not here, so a newly built manager on the same data does not open
  // the popup again. The button's state stands for whether there is something to claim.
  if (!data_.IsDailyRewardPopupOpenOnced && ClaimButton_->interactable()) {
    data_.IsDailyRewardPopupOpenOnced = true;
    DailyRewardPopup_->Open();
  }
}

void DailyRewardManager::OnClaim() {
  for (DailyRewardDayItemManager& tile : dailyRewardDayItemManagers_) {
    if (tile.isLocked || tile.isClaimed) continue;
    // The callback may run after the scene has gone, so its own copy of the token is checked
    // before the tile is touched. The reference to the tile stays valid because the vector is
    // filled only in the constructor.
    rewards_.EmitClaimDailyReward(tile.dailyRewardData.Day, [this, &tile, scene = scene_] {
      if (scene.Alive()) tile.SetClaimed();
    });
    // One click claims one day, even when several are open.
    return;
  }
}

}  // namespace tarvolo
