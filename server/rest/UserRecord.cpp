#include "server/rest/UserRecord.h"

namespace tarvolo::server {

nlohmann::ordered_json BuildUserRecord(const Account& account, const Balances& balances) {
  nlohmann::ordered_json record;
  record["UserId"] = account.userId;
  record["Name"] = account.name;
  record["Mobile"] = account.mobile;
  record["Email"] = account.email;
  record["LoginType"] = static_cast<int>(account.loginType);
  record["ProfileImageType"] = account.profileImageType;
  record["ProfileImage"] = account.profileImage;
  record["Level"] = account.level;
  record["RewardedLevel"] = account.rewardedLevel;
  record["VCoins"] = balances.vCoins;
  record["DepositedRCoins"] = balances.depositedRCoins;
  record["CashBonusRCoins"] = balances.cashBonusRCoins;
  record["WonRCoins"] = balances.wonRCoins;
  record["WonLostAmount"] = 0;
  record["ReferralCode"] = account.referralCode;
  record["LevelUp"] = {{"Level", account.level}, {"RewardVCoins", 0}};
  record["DailyRewards"] = nlohmann::ordered_json::array();
  record["IsSmsNotify"] = account.isSmsNotify;
  record["IsSelfDeclared"] = account.isSelfDeclared;
  record["IsGameBlocked"] = account.isGameBlocked;
  return record;
}

}  // namespace tarvolo::server
