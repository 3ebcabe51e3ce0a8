/*
 * Checks which analytics events reach Firebase and Mixpanel, with which value types, and when a
 * session or a day counts as new. An event passes from the session rules to the reporter, which
 * hands it to both sinks, where fakes record it. What must outlast a session object, such as the
 * last open date, is kept in the shared manager, so a second session object can stand for a
 * restarted application. Time moves only when a test moves the fake clock, which makes day borders
 * and session lengths exact.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "client/core/entry/AnalyticsReporter.h"
#include "client/core/entry/AnalyticsTypeRules.h"
#include "client/core/entry/FirebaseInit.h"
#include "client/core/entry/MixPanelManager.h"
#include "client/core/entry/SessionAnalytics.h"
#include "client/core/platform/FakeAnalyticsSinks.h"
#include "client/core/platform/FakePushMessaging.h"
#include "client/core/platform/FakeWallClock.h"
#include "tests/client/core/net/SessionFixture.h"

namespace tarvolo {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The same eight values go through both sets of rules. The int64 value is above 2,147,483,647, so
// a conversion to 32 bits would show, and 1.5 is exact in both float and double, so widening it
// compares equal.
TEST(AnalyticsTypeRules, EachSinkTakesTheTypesItKnowsAndNoOther) {
  testing::LogCapture log;
  const AnalyticsParameters parameters = {
      {"text", std::string("Tv3")},
      {"int32", std::int32_t{7}},
      {"int64", std::int64_t{5'000'000'000}},
      {"float", 1.5F},
      {"double", 2.25},
      {"bool", true},
      {"other", AnalyticsOtherValue{"[1,2]"}},
      {"none", std::monostate{}},
  };
  // Firebase gets integers as 64 bits and fractions as double. The other three entries are left
  // out with one log line each, and the rest keep their order.
  EXPECT_THAT(FirebaseParameters(parameters),
              ElementsAre(FirebaseParameter{"text", std::string("Tv3")}, FirebaseParameter{"int32", std::int64_t{7}},
                          FirebaseParameter{"int64", std::int64_t{5'000'000'000}}, FirebaseParameter{"float", 1.5},
                          FirebaseParameter{"double", 2.25}));
  EXPECT_THAT(log.lines,
              ElementsAre("Unsupported parameter type for key: bool", "Unsupported parameter type for key: other",
                          "Unsupported parameter type for key: none"));

  // The capture is still running, so the earlier lines must go before the check that the Mixpanel
  // rules log nothing. They turn the int64 into text, keep the bool, and drop the empty value in
  // silence.
  log.lines.clear();
  EXPECT_THAT(MixpanelProperties(parameters),
              ElementsAre(MixpanelProperty{"text", std::string("Tv3")}, MixpanelProperty{"int32", std::int32_t{7}},
                          MixpanelProperty{"int64", std::string("5000000000")}, MixpanelProperty{"float", 1.5},
                          MixpanelProperty{"double", 2.25}, MixpanelProperty{"bool", true},
                          MixpanelProperty{"other", std::string("[1,2]")}));
  EXPECT_THAT(log.lines, IsEmpty());
}

class AnalyticsTest : public testing::SessionFixture {
 protected:
  std::vector<std::string> FirebaseNames() const {
    std::vector<std::string> names;
    for (const auto& event : firebase.events) names.push_back(event.name);
    return names;
  }

  // The order of these members matters: they are constructed from top to bottom, and the later
  // ones are given the earlier ones.
  FakePushMessaging push;
  FakeFirebaseAnalytics firebase;
  FakeMixpanel mixpanel;
  FakeWallClock clock;
  FirebaseInit firebaseInit{{push, firebase, manager()}};
  MixPanelManager mixpanelManager{mixpanel};
  AnalyticsReporter reporter{firebaseInit, mixpanelManager};
  SessionAnalytics session{{reporter, manager(), clock, device}};
};

TEST_F(AnalyticsTest, AnEventGoesToBothSinksWithTheirOwnTypes) {
  reporter.AnalyticsEvents(AnalyticsEvents::login);
  // Firebase does not take the bool, but the event itself still goes out with what is left of its
  // parameters.
  reporter.AnalyticsEvents("custom", {{"Flag", true}, {"Count", std::int32_t{3}}});
  EXPECT_THAT(firebase.events, ElementsAre(FakeFirebaseAnalytics::Event{"login", {}},
                                           FakeFirebaseAnalytics::Event{"custom", {{"Count", std::int64_t{3}}}}));
  EXPECT_THAT(mixpanel.events,
              ElementsAre(FakeMixpanel::Event{"login", {}},
                          FakeMixpanel::Event{"custom", {{"Flag", true}, {"Count", std::int32_t{3}}}}));
}

TEST_F(AnalyticsTest, PushStartStoresEachTokenOnceTheServiceIsAvailable) {
  firebaseInit.Start();
  // Starting only begins the check. The service counts as available once the answer comes, and the
  // tokens follow after that; a later token replaces the stored one.
  EXPECT_FALSE(firebaseInit.isAvailable());
  push.AnswerChecks(PushDependencyStatus::Available);
  EXPECT_TRUE(firebase.collectionEnabled);
  push.IssueToken("token-1");
  EXPECT_EQ(manager().NotificationToken(), "token-1");
  push.IssueToken("token-2");
  EXPECT_EQ(manager().NotificationToken(), "token-2");
  log.lines.clear();
  push.Deliver(PushMessage{"sender-7", {{"body", "hello"}}});
  EXPECT_THAT(log.lines, ElementsAre("Received a new message from: sender-7"));
}

TEST_F(AnalyticsTest, WithoutPushTheDefaultTokenStays) {
  firebaseInit.Start();
  // A negative answer must stop the start there: no subscription, no collection, and the stored
  // token keeps its default value.
  push.AnswerChecks(PushDependencyStatus::UnavailableUpdaterequired);
  EXPECT_EQ(push.subscriptions, 0);
  EXPECT_FALSE(firebase.collectionEnabled);
  EXPECT_EQ(manager().NotificationToken(), "_NotificationID_");
  EXPECT_THAT(log.lines, ElementsAre("Could not resolve all Firebase dependencies: UnavailableUpdaterequired"));
}

TEST_F(AnalyticsTest, TheDailyOpenIsReportedOncePerCalendarDayOfTheDevice) {
  // The offset of 330 minutes moves the day border to 18:30 UTC. The second open, at 18:29:30, is
  // still on the 14th in local time, so it is not reported and leaves the stored time at 18:29:00.
  device.utcOffset = 330min;  // India: 18:29 UTC is 23:59 there
  clock.now = std::chrono::sys_days{2026y / 3 / 14} + 18h + 29min;
  session.OnHomeStarted();
  clock.Advance(30s);
  session.OnHomeStarted();
  EXPECT_THAT(FirebaseNames(), ElementsAre("daily_active_user"));
  EXPECT_EQ(manager().LastGameOpenDate(), "2026-03-14T18:29:00Z") << "kept as a UTC timestamp, not locale text";

  clock.Advance(30s);  // 00:00 of the 15th in India, still the 14th in UTC
  session.OnHomeStarted();
  EXPECT_THAT(FirebaseNames(), ElementsAre("daily_active_user", "daily_active_user"));
}

TEST_F(AnalyticsTest, AStoredDayThatCannotBeReadCountsAsNone) {
  // The text is not in the stored timestamp form. It must lead to a report, as on a first open,
  // and not block it.
  manager().LastGameOpenDate("14/03/2026");
  session.OnHomeStarted();
  EXPECT_THAT(FirebaseNames(), ElementsAre("daily_active_user"));
}

TEST_F(AnalyticsTest, RetentionCountsLaterDaysOnceEachAndNeverTheFirstJoin) {
  session.OnTableJoined(GameMode::Tv4, false);
  EXPECT_THAT(FirebaseNames(), ElementsAre("TV4_session_start"));
  session.OnTableJoined(GameMode::Tv4, false);
  // On the next day the first join gives the start and then "user_retained", and the second join
  // gives the start alone. The rejoin 48 hours later falls on a new day too, but still reports
  // nothing.
  clock.Advance(24h);
  session.OnTableJoined(GameMode::Tv3, false);
  session.OnTableJoined(GameMode::Tv3, false);
  session.OnTableJoined(GameMode::TvJ, true);
  clock.Advance(48h);
  session.OnTableJoined(GameMode::TvJ, true);
  EXPECT_THAT(FirebaseNames(), ElementsAre("TV4_session_start", "TV4_session_start", "TV3_session_start",
                                           "user_retained", "TV3_session_start"))
      << "a rejoin reports no start and runs no retention check";
}

TEST_F(AnalyticsTest, ASessionReportsItsExitAndItsLengthInWholeMinutesOnce) {
  session.OnTableJoined(GameMode::TvJ, false);
  // 299 seconds are 4 whole minutes, rounded down and not to the nearest.
  clock.Advance(4min + 59s);
  session.OnOwnLeaveConfirmed(GameMode::TvJ);
  session.OnOwnLeaveConfirmed(GameMode::TvJ);  // the leave push after the leave reply
  EXPECT_THAT(firebase.events,
              ElementsAre(FakeFirebaseAnalytics::Event{"TVJ_session_start", {}},
                          FakeFirebaseAnalytics::Event{"TVJ_session_exit", {}},
                          FakeFirebaseAnalytics::Event{"TVJ_screenviews_entry", {{"Duration", std::int64_t{4}}}}));
  EXPECT_EQ(mixpanel.events.back(), (FakeMixpanel::Event{"TVJ_screenviews_entry", {{"Duration", std::int32_t{4}}}}));
  EXPECT_EQ(manager().GameSessionEndTime(), "2026-03-14T09:04:59Z");
}

TEST_F(AnalyticsTest, ARejoinAfterARestartIsTimedFromTheRejoin) {
  session.OnTableJoined(GameMode::Tv3, false);
  clock.Advance(30min);
  // A new object on the same manager and clock has no join of its own in memory. The length
  // therefore counts the 2 minutes since the rejoin and not the 32 since the first join.
  SessionAnalytics restarted{{reporter, manager(), clock, device}};
  restarted.OnTableJoined(GameMode::Tv3, true);
  clock.Advance(2min);
  restarted.OnOwnLeaveConfirmed(GameMode::Tv3);
  EXPECT_EQ(firebase.events.back(),
            (FakeFirebaseAnalytics::Event{"TV3_screenviews_entry", {{"Duration", std::int64_t{2}}}}));
  EXPECT_THAT(FirebaseNames(), ElementsAre("TV3_session_start", "TV3_session_exit", "TV3_screenviews_entry"));
}

TEST_F(AnalyticsTest, ALeaveWithoutAJoinOrBeforeItsStartReportsNoLength) {
  session.OnOwnLeaveConfirmed(GameMode::Tv3);
  EXPECT_THAT(firebase.events, IsEmpty());

  session.OnTableJoined(GameMode::Tv3, true);
  // The leave now lies 5 minutes before the join. The exit is still reported, but no event with a
  // negative length.
  clock.Advance(-5min);  // the device's clock was put back
  session.OnOwnLeaveConfirmed(GameMode::Tv3);
  EXPECT_THAT(FirebaseNames(), ElementsAre("TV3_session_exit"));
}

}  // namespace
}  // namespace tarvolo
