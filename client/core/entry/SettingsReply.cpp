/*
 * Copies the server's settings into the session's GameData. The lookups of nested objects and
 * lists fall back to a shared empty value when a member is missing or of the wrong kind, so the
 * decoding and the loops need no checks of their own. The lists are emptied before they are
 * filled, so applying settings again replaces the old entries.
 */
#include "client/core/entry/SettingsReply.h"

#include "client/core/model/RecordDecoding.h"

namespace tarvolo {
namespace {

// Static, because callers keep a reference to it after the call returns.
const Json& EmptyObject() {
  static const Json empty = Json::object();
  return empty;
}

// The result refers into `object` or to the static empty one, so it must not outlive `object`.
const Json& ObjectMember(const Json& object, std::string_view name) {
  const auto found = object.find(name);
  return found != object.end() && found->is_object() ? *found : EmptyObject();
}

const Json& ArrayMember(const Json& object, std::string_view name) {
  static const Json empty = Json::array();
  const auto found = object.find(name);
  return found != object.end() && found->is_array() ? *found : empty;
}

}  // namespace

void ApplySettings(const Json& content, GameData& data) {
  const Json& whole = content.is_object() ? content : EmptyObject();
  const Json& freemium = ObjectMember(whole, "Freemium");
  data.LatestAppVersion = DecodeRecord<LatestAppVersionInfo>(ObjectMember(whole, "LatestAppVersionInfo"));
  const auto maxLevel = freemium.find("MaxGamerLevel");
  // An absent or non-integer level keeps the value already in `data`.
  if (maxLevel != freemium.end() && maxLevel->is_number_integer()) data.maxLevel = maxLevel->get<int>();
  data.DailyRewardDataList = DecodeRecord<DailyRewardDataList>(whole);
  data.leaderbordRewardsDataList = DecodeRecord<LeaderbordRewardsDataList>(freemium);
  data.userVerification = DecodeRecord<UserVerification>(ObjectMember(whole, "UserVerification"));

  data.AppBannedStates.clear();
  for (const Json& state : ArrayMember(whole, "AppBannedStates")) {
    if (state.is_string()) data.AppBannedStates.push_back(state.get<std::string>());
  }
  data.referAndEarnBonusDataList.ReferAndEarnBonuses.clear();
  for (const Json& bonus : ArrayMember(freemium, "ReferAndEarnBonuses")) {
    if (bonus.is_object())
      data.referAndEarnBonusDataList.ReferAndEarnBonuses.push_back(DecodeRecord<ReferAndEarnBonusesData>(bonus));
  }
}

}  // namespace tarvolo
