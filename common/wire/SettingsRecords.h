/*
 * Groups plain value records in two layers: small entries such as a day's reward, and list records
 * that each wrap one vector of them. Rank and day rewards share RewardData, so a new kind of
 * reward added there reaches both. Each struct is followed by a record line that names its members
 * again, and the two must be kept in step when a member is added or renamed.
 */
#pragma once
// What the settings reply carries: rewards, refer-and-earn bonuses, app versions and verification limits.

#include <cstdint>
#include <string>
#include <vector>

#include "common/wire/RecordFields.h"

namespace tarvolo {

struct RewardData {
  std::int64_t VCoins = 0;
};
TARVOLO_WIRE_RECORD(RewardData, TARVOLO_FIELD(VCoins));

struct LeaderbordRewardsData {
  int Rank = 0;
  RewardData Rewards;
};
TARVOLO_WIRE_RECORD(LeaderbordRewardsData, TARVOLO_FIELD(Rank), TARVOLO_FIELD(Rewards));

struct LeaderbordRewardsDataList {
  std::vector<LeaderbordRewardsData> LeaderboardRewards;
};
TARVOLO_WIRE_RECORD(LeaderbordRewardsDataList, TARVOLO_FIELD(LeaderboardRewards));

struct DailyRewardData {
  int Day = 0;
  RewardData Rewards;
};
TARVOLO_WIRE_RECORD(DailyRewardData, TARVOLO_FIELD(Day), TARVOLO_FIELD(Rewards));

struct DailyRewardDataList {
  std::vector<DailyRewardData> DailyRewards;
};
TARVOLO_WIRE_RECORD(DailyRewardDataList, TARVOLO_FIELD(DailyRewards));

// Holds VCoins directly, where the rank and day entries nest it in a RewardData.
struct ReferAndEarnBonusesData {
  std::string Name;
  std::int64_t VCoins = 0;
};
TARVOLO_WIRE_RECORD(ReferAndEarnBonusesData, TARVOLO_FIELD(Name), TARVOLO_FIELD(VCoins));

struct ReferAndEarnBonusDataList {
  std::vector<ReferAndEarnBonusesData> ReferAndEarnBonuses;
};
TARVOLO_WIRE_RECORD(ReferAndEarnBonusDataList, TARVOLO_FIELD(ReferAndEarnBonuses));

// Versions are kept as text and not compared here. Plain string order would put "1.10" before
// "1.9", so compare them part by part.
struct PlatformInfo {
  std::string LatestVersion;
  std::string MinimumVersion;
  std::string UpdateNeedMessage;
  std::string UpdateAvailableMessage;
  std::string UpdateUrl;
};
TARVOLO_WIRE_RECORD(PlatformInfo, TARVOLO_FIELD(LatestVersion), TARVOLO_FIELD(MinimumVersion),
                    TARVOLO_FIELD(UpdateNeedMessage), TARVOLO_FIELD(UpdateAvailableMessage), TARVOLO_FIELD(UpdateUrl));

struct LatestAppVersionInfo {
  PlatformInfo Android;
  PlatformInfo IOS;
};
TARVOLO_WIRE_RECORD(LatestAppVersionInfo, TARVOLO_FIELD(Android), TARVOLO_FIELD(IOS));

struct MaximumAttempts {
  int Aadhaar = 0;
  int BankAccount = 0;
  int Pan = 0;
};
TARVOLO_WIRE_RECORD(MaximumAttempts, TARVOLO_FIELD(Aadhaar), TARVOLO_FIELD(BankAccount), TARVOLO_FIELD(Pan));

// The type is written with its full path because the member has the same name; unqualified, the
// name would change meaning inside the struct.
struct UserVerification {
  ::tarvolo::MaximumAttempts MaximumAttempts;
};
TARVOLO_WIRE_RECORD(UserVerification, TARVOLO_FIELD(MaximumAttempts));

}  // namespace tarvolo
