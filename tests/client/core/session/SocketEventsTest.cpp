/*
 * Checks the path of a server push from the encrypted socket message to typed subscribers. A push
 * is wrapped with the fixture's cipher, unwrapped and decoded once by SocketEvents, then handed to
 * the subscribers whose lifetime still runs. A counter in the decoder shows how often decoding
 * really happens. Further tests cover stopping and restarting the socket, two record types under
 * one event name, and a feature share that passes pushes on to the current screen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/wire/WireRecords.h"
#include "client/core/session/SocketEventIntegration.h"
#include "client/core/session/SocketEvents.h"
#include "common/wire/Envelope.h"
#include "common/wire/EventName.h"
#include "tests/client/core/net/ServerSide.h"
#include "tests/client/core/net/SessionFixture.h"

namespace tarvolo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Global because the decoder is a plain function pointer in a constexpr and can't capture state;
// the fixture's constructor sets it back to 0.
int decodes = 0;

JoinData CountedJoinData(const Json& payload) {
  ++decodes;
  return DecodeRecord<JoinData>(payload);
}

// The table's status push, counting how often its payload is decoded.
constexpr PushedEvent<JoinData> kStatusChange{EventName::ON_GAME_STATUS_CHANGE, &CountedJoinData};

class SocketEventsTest : public testing::SessionFixture {
 protected:
  SocketEventsTest() { decodes = 0; }

  // Brings the socket up to an accepted connection and drops what was sent on the way. It works a
  // second time after StopSocket, which the restart test uses.
  void StartConnected() {
    core->socketSession().StartSocket();
    testing::AcceptConnection(socket);
    socket.TakeSent();
  }
  // Plays the server: a table with one player, user 7, is encrypted and pushed under the status
  // event.
  void PushStatus(std::string_view roomId) {
    const Json payload = {{"RoomId", std::string(roomId)}, {"Players", Json::array({{{"UserId", 7}}})}};
    testing::Push(socket, EventName::ON_GAME_STATUS_CHANGE, WrapRestPayload(payload, &encryptor.Cipher()));
  }
  // A subscriber that records the rooms it is handed.
  std::function<void(const JoinData&)> Recorder(std::vector<std::string>& rooms) {
    // The vector is captured by reference, so it has to be alive whenever a push is delivered.
    return [&rooms](const JoinData& table) { rooms.push_back(table.RoomId); };
  }

  SocketEvents& events() { return core->socketEvents(); }
};

// Three subscribers under two lifetimes receive one push, and the count of 1 proves that they
// share a single decoded record.
TEST_F(SocketEventsTest, EachPushIsUnwrappedAndDecodedOnceForAllItsSubscribers) {
  runtime::Lifetime screen;
  runtime::Lifetime run;
  std::vector<std::string> seenByScreen;
  std::vector<std::string> seenByRun;
  std::vector<int> seatedUsers;
  events().On(kStatusChange, screen.Token(), Recorder(seenByScreen));
  events().On(kStatusChange, run.Token(), Recorder(seenByRun));
  events().On(kStatusChange, run.Token(),
              [&](const JoinData& table) { seatedUsers.push_back(table.Players.at(0).UserId); });
  StartConnected();
  PushStatus("r-1");
  EXPECT_THAT(seenByScreen, ElementsAre("r-1"));
  EXPECT_THAT(seenByRun, ElementsAre("r-1"));
  EXPECT_THAT(seatedUsers, ElementsAre(7));
  EXPECT_EQ(decodes, 1);
}

TEST_F(SocketEventsTest, ASubscriptionEndsWithItsOwnerAndNothingIsDecodedForNobody) {
  // Held by pointer so that the owner can end in the middle of the test, between two pushes.
  auto screen = std::make_unique<runtime::Lifetime>();
  std::vector<std::string> seen;
  events().On(kStatusChange, screen->Token(), Recorder(seen));
  StartConnected();
  PushStatus("r-1");
  screen.reset();
  PushStatus("r-2");
  EXPECT_THAT(seen, ElementsAre("r-1"));
  // Two pushes but one decode: with its last subscriber gone, the second push isn't decoded.
  EXPECT_EQ(decodes, 1);
}

TEST_F(SocketEventsTest, SubscriptionsOutliveAStopAndComeBackOnceAtTheNextStart) {
  runtime::Lifetime run;
  std::vector<std::string> seen;
  events().On(kStatusChange, run.Token(), Recorder(seen));
  StartConnected();
  core->socketSession().StopSocket();
  // Stopping removes the socket handler while the subscription itself is kept for the next start.
  EXPECT_FALSE(core->socketIo().handlers().contains(EventName::ON_GAME_STATUS_CHANGE));
  StartConnected();
  PushStatus("r-3");
  EXPECT_THAT(seen, ElementsAre("r-3"));
  // A single handler after the restart; a second one would deliver 'r-3' twice.
  EXPECT_EQ(core->socketIo().handlers().at(std::string(EventName::ON_GAME_STATUS_CHANGE)).size(), 1U);
}

TEST_F(SocketEventsTest, AnEventNameCarriesOneRecordOnly) {
  runtime::Lifetime run;
  std::vector<std::string> seen;
  events().On(kStatusChange, run.Token(), Recorder(seen));
  bool wrongKind = false;
  // The event already carries JoinData, so a Player subscription is refused with a log line. Its
  // callback never runs, and the earlier subscription goes on working.
  events().On(PushedRecord<Player>(EventName::ON_GAME_STATUS_CHANGE), run.Token(),
              [&](const Player&) { wrongKind = true; });
  EXPECT_THAT(log.lines, ::testing::Contains(HasSubstr("the subscription is refused")));
  StartConnected();
  PushStatus("r-4");
  EXPECT_THAT(seen, ElementsAre("r-4"));
  EXPECT_FALSE(wrongKind);
}

// A feature's share: subscribed for the run, it hands each status push to the table controller on screen.
class TableScreen final : public Screen {
 public:
  TableScreen(const ScreenContext& context, runtime::WidgetBinder& widgets) : Screen(context) {
    widgets.RequireNode("Panel");
  }
  std::vector<std::string> rooms;
};

class TableShare final : public SocketEventShare {
 public:
  void Subscribe(const SocketEventRun& run) override {
    // Captures the screen registry by reference and not the run, which is only a parameter of this
    // call. The lookup happens at each push because controllers come and go with their scenes.
    run.events.On(kStatusChange, run.lifetime, [&screens = run.screens](const JoinData& table) {
      // Without a TableScreen as the current controller the push is dropped, not queued.
      if (TableScreen* screen = screens.Current<TableScreen>()) screen->rooms.push_back(table.RoomId);
    });
  }
};

TEST_F(SocketEventsTest, AFeatureShareForwardsToTheControllerOnScreen) {
  layouts.Set("GameScene", R"({"scene":"GameScene","nodes":[{"name":"Panel","kind":"panel"}]})");
  layouts.Set("HomeScene", R"({"scene":"HomeScene","nodes":[{"name":"Panel","kind":"panel"}]})");
  core->screens().Register<TableScreen>("GameScene");
  // Added before the socket starts, so the share is in place for the first push.
  core->socketEventIntegration().Add(std::make_unique<TableShare>());
  StartConnected();

  PushStatus("before the table");
  ASSERT_THAT(core->scenes().LoadScene("GameScene"), IsEmpty());
  PushStatus("r-5");
  ASSERT_NE(core->screens().Current<TableScreen>(), nullptr);
  EXPECT_THAT(core->screens().Current<TableScreen>()->rooms, ElementsAre("r-5"));
  ASSERT_THAT(core->scenes().LoadScene("HomeScene"), IsEmpty());
  PushStatus("after the table");
  EXPECT_EQ(core->screens().Current(), nullptr);
  // Three pushes were decoded though only 'r-5' reached a controller: the subscription belongs to
  // the run, and whether a screen is there is found out after decoding.
  EXPECT_EQ(decodes, 3) << "the share decodes for the whole run";
}

}  // namespace
}  // namespace tarvolo
