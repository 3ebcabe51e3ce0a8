/*
 * Copies an account and its balances into the wire record and encodes it; the caller must pass
 * balances that belong to the same account.
 */
#include "server/rest/UserRecord.h"

#include "common/wire/AccountRecords.h"
#include "common/wire/RecordEncoder.h"

namespace tarvolo::server {

nlohmann::ordered_json BuildUserRecord(const Account& account, const Balances& balances) {
  UserData user;
  user.UserId = account.userId;
  user.Name = account.name;
  user.Mobile = account.mobile;
  user.Email = account.email;
  // Sent as the enum's number, so renumbering LoginType would change what clients receive.
  user.LoginType = static_cast<int>(account.loginType);
  user.ProfileImageType = account.profileImageType;
  user.ProfileImage = account.profileImage;
  user.Level = account.level;
  user.RewardedLevel = account.rewardedLevel;
  user.VCoins = balances.vCoins;
  user.DepositedRCoins = balances.depositedRCoins;
  user.CashBonusRCoins = balances.cashBonusRCoins;
  user.WonRCoins = balances.wonRCoins;
  user.ReferralCode = account.referralCode;
  // Repeats the level sent in user.Level; both come from account.level and must stay equal.
  user.LevelUp.Level = account.level;
  user.IsSmsNotify = account.isSmsNotify;
  user.IsSelfDeclared = account.isSelfDeclared;
  user.IsGameBlocked = account.isGameBlocked;
  return EncodeRecord(user);
}

}  // namespace tarvolo::server
