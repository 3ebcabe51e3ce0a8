// The analytics the run reports around the tables: the daily open of the home screen, and each table session's
// start, exit and length in both sinks, from the join and leave replies and the leave push that names the player.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/wire/EventName.h"
#include "tests/client/core/table/socket/TableSocketFixture.h"

namespace tarvolo {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TableSessionAnalyticsTest : public testing::TableSocketFixture {
 protected:
  std::vector<std::string> Reported() {
    std::vector<std::string> names;
    for (const auto& event : platform.mixpanel.events) names.push_back(event.name);
    platform.mixpanel.events.clear();
    platform.firebase.events.clear();
    return names;
  }
  void Leave() {
    table().EmitLeaveRoom();
    Answer(200, "ok", Json{{"WonLostAmount", 0}});
  }
};

TEST_F(TableSessionAnalyticsTest, ASessionReportsItsStartExitAndWholeMinutesInBothSinksOnce) {
  Reported();
  SitAtFreeTable("Tv4_1", 1);
  EXPECT_THAT(platform.mixpanel.events, ::testing::SizeIs(1)) << "a first-ever join is no retention";

  platform.wallClock.Advance(4min + 59s);
  const std::string roomId = manager().RoomId;
  table().EmitLeaveRoom();
  // The leave push that names the player arrives before the reply: both confirm the same leave.
  PushEvent(EventName::ON_LEAVE_ROOM, Json{{"RoomId", roomId}, {"UserId", kUser}});
  Answer(200, "ok", Json{{"WonLostAmount", 0}});

  ASSERT_GE(platform.firebase.events.size(), 3U);
  EXPECT_EQ(platform.firebase.events[2].name, "TV4_screenviews_entry");
  EXPECT_THAT(platform.firebase.events[2].parameters, ElementsAre(FirebaseParameter{"Duration", std::int64_t{4}}));
  EXPECT_THAT(platform.mixpanel.events[2].properties, ElementsAre(MixpanelProperty{"Duration", std::int32_t{4}}));
  EXPECT_THAT(Reported(),
              ElementsAre("TV4_session_start", "TV4_session_exit", "TV4_screenviews_entry", "daily_active_user"));
}

TEST_F(TableSessionAnalyticsTest, ALaterDayCountsAsRetentionOnceAndARejoinStartsNoSession) {
  SitAtFreeTable("Tv3_1", 0);
  Leave();
  platform.wallClock.Advance(24h);
  Reported();
  SitAtFreeTable("Tv3_2", 0);
  Leave();
  SitAtFreeTable("Tv3_3", 0);
  EXPECT_THAT(Reported(), ElementsAre("TV3_session_start", "user_retained", "TV3_session_exit",
                                      "TV3_screenviews_entry", "daily_active_user", "TV3_session_start"))
      << "retention once a day; back home on the new day counts as its daily open";

  general->SetSessionLoginHandler(
      [this](const Json& reply) { table().RejoinUnfinishedGame(ReplyEnvelope::Read(reply).Content); });
  socket.EndFromPeer();
  AdvanceSeconds(6.0);
  testing::AcceptConnection(socket, "S2");
  Answer(200, "ok", Json{{"UserId", kUser}, {"UnfinishedGameRoom", {{"RoomId", "Tv3_3"}}}});
  platform.wallClock.Advance(2min);
  Answer(200, "ok", TableContent("Tv3_3", 0));
  EXPECT_THAT(Reported(), IsEmpty()) << "a rejoin is no new session";

  // The server takes the player off the table: its push ends the session, measured from the rejoin.
  platform.wallClock.Advance(3min);
  PushEvent(EventName::ON_LEAVE_ROOM, Json{{"RoomId", "Tv3_3"}, {"UserId", kUser}});
  EXPECT_THAT(platform.firebase.events.back().parameters, ElementsAre(FirebaseParameter{"Duration", std::int64_t{3}}));
  EXPECT_THAT(Reported(), ElementsAre("TV3_session_exit", "TV3_screenviews_entry"));
  PushEvent(EventName::ON_LEAVE_ROOM, Json{{"RoomId", "Tv3_3"}, {"UserId", kUser + 1}});
  EXPECT_THAT(Reported(), IsEmpty()) << "another player's leave";
}

TEST_F(TableSessionAnalyticsTest, TheHomeScreenReportsTheDailyOpenOncePerCalendarDay) {
  Reported();
  for (int start = 0; start < 2; ++start) ASSERT_THAT(scenes.LoadScene("HomeScene"), IsEmpty());
  EXPECT_THAT(Reported(), ElementsAre("daily_active_user"));
  platform.wallClock.Advance(24h);
  ASSERT_THAT(scenes.LoadScene("HomeScene"), IsEmpty());
  EXPECT_THAT(Reported(), ElementsAre("daily_active_user"));
  EXPECT_EQ(manager().LastGameOpenDate(), "2026-03-15T09:00:00Z") << "kept as a UTC timestamp";
}

}  // namespace
}  // namespace tarvolo
