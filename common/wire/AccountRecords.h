/*
 * Defines plain records that nest: UserLoginData holds a UserData, which holds a LevelUp and a
 * list of daily rewards, so the inner types come first. After each struct a TARVOLO_WIRE_RECORD
 * line names the same fields in the same order, and a new field belongs in both places.
 */
#pragma once
// The logged-in user as login, sign-up and profile replies describe it.

#include <cstdint>
#include <string>
#include <vector>

#include "common/wire/RecordFields.h"

namespace tarvolo {

struct LevelUp {
  int Level = 0;
  std::int64_t RewardVCoins = 0;
};
TARVOLO_WIRE_RECORD(LevelUp, TARVOLO_FIELD(Level), TARVOLO_FIELD(RewardVCoins));

struct UserDailyRewardsData {
  int Day = 0;
  bool Claimed = false;
};
TARVOLO_WIRE_RECORD(UserDailyRewardsData, TARVOLO_FIELD(Day), TARVOLO_FIELD(Claimed));

// Numbers start at 0 and texts empty, so a 0 alone does not tell a value that was set from one
// that was not. The member LevelUp has the same name as its type, which is why the type is written
// as ::tarvolo::LevelUp.
struct UserData {
  int UserId = 0;
  std::string Name;
  std::string Mobile;
  std::string Email;
  int LoginType = 0;
  int ProfileImageType = 0;
  int ProfileImage = 0;
  int Level = 0;
  int RewardedLevel = 0;
  std::int64_t VCoins = 0;
  std::int64_t DepositedRCoins = 0;
  std::int64_t CashBonusRCoins = 0;
  std::int64_t WonRCoins = 0;
  std::int64_t WonLostAmount = 0;
  std::string ReferralCode;
  ::tarvolo::LevelUp LevelUp;
  std::vector<UserDailyRewardsData> DailyRewards;
  int IsSmsNotify = 0;
  int IsSelfDeclared = 0;
  int IsGameBlocked = 0;
};
TARVOLO_WIRE_RECORD(UserData, TARVOLO_FIELD(UserId), TARVOLO_FIELD(Name), TARVOLO_FIELD(Mobile),
                    TARVOLO_FIELD(Email), TARVOLO_FIELD(LoginType), TARVOLO_FIELD(ProfileImageType),
                    TARVOLO_FIELD(ProfileImage), TARVOLO_FIELD(Level), TARVOLO_FIELD(RewardedLevel),
                    TARVOLO_FIELD(VCoins), TARVOLO_FIELD(DepositedRCoins), TARVOLO_FIELD(CashBonusRCoins),
                    TARVOLO_FIELD(WonRCoins), TARVOLO_FIELD(WonLostAmount), TARVOLO_FIELD(ReferralCode),
                    TARVOLO_FIELD(LevelUp), TARVOLO_FIELD(DailyRewards), TARVOLO_FIELD(IsSmsNotify),
                    TARVOLO_FIELD(IsSelfDeclared), TARVOLO_FIELD(IsGameBlocked));

struct UserLoginData {
  UserData Content;
};
TARVOLO_WIRE_RECORD(UserLoginData, TARVOLO_FIELD(Content));

}  // namespace tarvolo
