// REST calls of the client core through the Qt HTTP adapter to the reference server, on an encrypted and on
// a plain server entry.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "client/core/model/GameData.h"
#include "client/core/model/GameManager.h"
#include "client/core/model/RecordDecoding.h"
#include "client/core/net/ServerManager.h"
#include "tests/e2e/client/LoopbackSession.h"

namespace tarvolo::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;
using ::testing::StartsWith;

using ClientOverRest = LoopbackSession;

// The test decodes the reply itself and writes the records into the session's GameData, so it
// checks the server's settings and the record decoding together, against fixed values.
TEST_P(ClientOverRest, SettingsReplyFillsTheSettingsRecords) {
  const auto reply = Call("settings", Json::object());
  // An empty reply has to end the test here, because the next line reads through it.
  ASSERT_TRUE(reply);
  const Json& content = reply->Content;
  // The level cap, leaderboard rewards and referral bonuses are read from "Freemium", the daily
  // rewards from the content itself. If "Freemium" is absent the fallback is an empty object, so
  // maxLevel becomes 0 and the check for 50 fails instead of the lookup throwing.
  const Json freemium = content.value("Freemium", Json::object());

  GameData& data = core->data();
  data.LatestAppVersion = DecodeRecord<LatestAppVersionInfo>(content.value("LatestAppVersionInfo", Json::object()));
  data.maxLevel = freemium.value("MaxGamerLevel", 0);
  data.DailyRewardDataList = DecodeRecord<DailyRewardDataList>(content);
  data.leaderbordRewardsDataList = DecodeRecord<LeaderbordRewardsDataList>(freemium);
  data.userVerification = DecodeRecord<UserVerification>(content.value("UserVerification", Json::object()));
  data.AppBannedStates = content.value("AppBannedStates", std::vector<std::string>{});
  data.referAndEarnBonusDataList = DecodeRecord<ReferAndEarnBonusDataList>(freemium);

  EXPECT_EQ(data.LatestAppVersion.Android.LatestVersion, "0.1.0");
  EXPECT_EQ(data.LatestAppVersion.IOS.MinimumVersion, "0.1.0");
  EXPECT_EQ(data.LatestAppVersion.Android.UpdateUrl, "https://tarvolo.example/download/");
  EXPECT_EQ(data.maxLevel, 50);
  // The size is asserted before the list is indexed, since a shorter list would be read past its
  // end. Indexes start at 0 and days at 1, so entry 6 is day 7.
  ASSERT_THAT(data.DailyRewardDataList.DailyRewards, SizeIs(7));
  EXPECT_EQ(data.DailyRewardDataList.DailyRewards[6].Day, 7);
  EXPECT_EQ(data.DailyRewardDataList.DailyRewards[6].Rewards.VCoins, 5000);
  ASSERT_THAT(data.leaderbordRewardsDataList.LeaderboardRewards, SizeIs(5));
  EXPECT_EQ(data.leaderbordRewardsDataList.LeaderboardRewards[0].Rewards.VCoins, 50000);
  EXPECT_EQ(data.userVerification.MaximumAttempts.Aadhaar, 3);
  EXPECT_THAT(data.AppBannedStates, SizeIs(6));
  ASSERT_THAT(data.referAndEarnBonusDataList.ReferAndEarnBonuses, SizeIs(4));
  EXPECT_EQ(data.referAndEarnBonusDataList.ReferAndEarnBonuses[0].Name, "1st friend");
  EXPECT_THAT(Toasts(), IsEmpty());
}

// A new device answers 404 to "auth/login" and is registered; the next login of that device finds the
// account, and the stored token opens the profile.
TEST_P(ClientOverRest, GuestSignsUpThenInAndReadsTheProfile) {
  const auto first = SignInAsGuest();
  ASSERT_TRUE(first);
  GameManager& manager = core->manager();
  const int userId = manager.UserId();
  const std::string token = manager.AccessToken();
  // The next checks compare the manager's view of the login with the stored user record; both must
  // carry the same user id.
  EXPECT_GT(userId, 0);
  EXPECT_THAT(token, Not(IsEmpty()));
  EXPECT_TRUE(manager.isLogin());
  EXPECT_EQ(core->data().userData.Content.UserId, userId);
  EXPECT_THAT(manager.UserName(), StartsWith("Guest"));
  EXPECT_EQ(core->data().userData.Content.LoginType, static_cast<int>(LoginType::Guest));
  EXPECT_EQ(Sends("auth/register"), 1);

  // The send count runs over the whole test: it is 1 after the first sign-in and must still be 1
  // after this one, while the user id stays the same.
  const auto again = SignInAsGuest();
  ASSERT_TRUE(again);
  EXPECT_EQ(manager.UserId(), userId);
  EXPECT_EQ(Sends("auth/register"), 1) << "the known device is not registered again";

  Json request = Json::object();
  // The token is read from the manager again rather than taken from the copy above, so the call
  // holds whether or not the second sign-in brought a new one.
  request["AccessToken"] = manager.AccessToken();
  request["DeviceId"] = manager.DeviceId();
  const auto profile = Call("users/profile", std::move(request));
  ASSERT_TRUE(profile);
  // The fallback of 0 makes an absent member fail the comparison, as neither expected value is 0.
  EXPECT_EQ(profile->Content.value("UserId", 0), userId);
  EXPECT_EQ(profile->Content.value("VCoins", 0), 10000);

  EXPECT_THAT(Toasts(), IsEmpty());
  // This comes last so that the search also covers the lines logged by the second sign-in and the
  // profile call.
  EXPECT_TRUE(std::none_of(log.lines.begin(), log.lines.end(),
                           [&](const std::string& line) { return line.find(token) != std::string::npos; }))
      << "the access token is never logged in clear";
}

TEST_P(ClientOverRest, WrongApiKeyEndsInOneToastWithTheLoadingViewOff) {
  ServerManager::serverManager().apiKey = "0000000000";
  // The loading view is switched on by hand first; otherwise the final check would pass even if
  // the failed call never switched it off.
  general->setLoadingView(true);

  EXPECT_FALSE(Call("settings", Json::object()));

  // ElementsAre with one matcher asks for exactly one toast. Its wording is left open, but a
  // second toast or an empty one fails.
  EXPECT_THAT(Toasts(), ElementsAre(Not(IsEmpty())));
  EXPECT_FALSE(core->views().IsLoadingViewOn());
}

TEST_P(ClientOverRest, ServerAwayEndsInTheNoInternetToastWithTheLoadingViewOff) {
  // The server is stopped before the call, so the request meets a closed port rather than an error
  // reply, and the toast is the connection text instead of a server message.
  StopServer();
  general->setLoadingView(true);

  EXPECT_FALSE(Call("settings", Json::object()));

  EXPECT_THAT(Toasts(), ElementsAre("Please Check Your Internet Connection"));
  EXPECT_FALSE(core->views().IsLoadingViewOn());
  EXPECT_EQ(Sends("settings"), 1) << "a refused connection is not retried";
}

// Each of the four tests runs once per entry kind, which makes eight runs; EntryKindName supplies
// the suffix that tells them apart.
INSTANTIATE_TEST_SUITE_P(ServerEntries, ClientOverRest, ::testing::Values(EntryKind::Encrypted, EntryKind::Plain),
                         EntryKindName);

}  // namespace
}  // namespace tarvolo::testing
