// The table's share of the socket events through the Qt WebSocket adapter to the reference server: a guest asks
// for a free Tv3 room, lands at its table screen, is dealt its cards, follows the status changes and leaves.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "client/core/model/CardCode.h"
#include "tests/client/core/table/socket/RecordingTable.h"
#include "tests/e2e/client/LoopbackSession.h"

namespace tarvolo::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Puts a RecordingTable behind "GameScene", so the test can read from its list of calls what the
// socket events made the table do.
class ClientTable : public LoopbackSession {
 protected:
  void SetUp() override {
    // The wait is set before the base SetUp, so that whatever it starts already sees one second.
    tableWaitSeconds = 1;
    LoopbackSession::SetUp();
    // A failed assertion in the base SetUp only leaves that function, so without this check the
    // lines below would go on with a session that was not set up.
    if (HasFatalFailure()) return;
    layouts.Set("GameScene", R"({"scene":"GameScene","nodes":[{"name":"Panel","kind":"panel"}]})");
    core->screens().Register<RecordingTable>("GameScene");
  }

  // Looks the table up on each call, because it is current only while its screen shows; with no
  // table the answer is false. Calls match by prefix, so "cards " accepts any hand.
  bool Called(std::string_view prefix) const {
    const RecordingTable* table = core->screens().Current<RecordingTable>();
    return table && std::any_of(table->calls.begin(), table->calls.end(),
                                [prefix](const std::string& call) { return call.starts_with(prefix); });
  }
};

TEST_P(ClientTable, AGuestJoinsAFreeTv3TableIsDealtItsCardsAndLeaves) {
  ASSERT_TRUE(SignInAsGuest());
  general->StartSocket();
  ASSERT_TRUE(RunUntil([this] { return core->scenes().ActiveSceneName() == "HomeScene"; })) << "no session login";

  // The request takes no mode as an argument, so the manager must hold it beforehand; the "Tv3_"
  // room id below shows that it took effect.
  core->manager().gameMode = GameMode::Tv3;
  core->tableRequests().EmitReqestRoom_Freemium();
  ASSERT_TRUE(RunUntil([this] { return core->scenes().ActiveSceneName() == "GameScene"; })) << "no table screen";
  const std::string roomId = core->manager().RoomId;
  EXPECT_TRUE(roomId.starts_with("Tv3_")) << roomId;
  EXPECT_EQ(core->data().roomJoinData.RoomId, roomId);
  EXPECT_EQ(core->manager().gameType, GameType::Freemium);

  ASSERT_TRUE(RunUntil([this] { return Called("cards "); })) << "no cards dealt";
  // The recorded calls accumulate, so a round start that came before the cards is still found
  // here. The prefix is built from the room id at each poll.
  ASSERT_TRUE(RunUntil([this] { return Called("status 3 " + core->manager().RoomId); })) << "no round start";
  // The hand is copied, and checked before leaving, since leaving resets the stored cards to null.
  const Json cards = core->data().myCardsJson.at("Cards");
  ASSERT_EQ(cards.size(), 3U);
  for (const Json& code : cards) EXPECT_TRUE(IsKnownCardCode(code.get<std::string>())) << code;
  // The wanted calls can arrive even when another push was dropped or incomplete, so the log is
  // searched as well.
  EXPECT_THAT(log.lines, Not(Contains(HasSubstr("not this session's table"))));
  EXPECT_THAT(log.lines, Not(Contains(HasSubstr("with no table shown")))) << "a push came before the join's answer";
  EXPECT_THAT(log.lines, Not(Contains(HasSubstr("left out"))));
  EXPECT_THAT(log.lines, Not(Contains(HasSubstr("is missing"))));

  core->tableRequests().EmitLeaveRoom();
  ASSERT_TRUE(RunUntil([this] { return core->scenes().ActiveSceneName() == "HomeScene"; }));
  // After leaving, "-1" stands for no room, and the cards must be gone too.
  EXPECT_EQ(core->manager().RoomId, "-1");
  EXPECT_TRUE(core->data().myCardsJson.is_null());
  EXPECT_THAT(Toasts(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(ServerEntries, ClientTable, ::testing::Values(EntryKind::Encrypted, EntryKind::Plain),
                         EntryKindName);

}  // namespace
}  // namespace tarvolo::testing
