// Card codes no deck holds, in a status change or a join: logged and left out, the rest of the table read.

#include <gmock/gmock.h>

#include "client/core/table/model/TableEvents.h"
#include "tests/client/core/model/LogCapture.h"

namespace tarvolo::table {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

TEST(StatusCardCodesTest, UnknownMiddleCardsAndShownCardsAreLeftOutOfAStatusAndAJoin) {
  ::tarvolo::testing::LogCapture log;
  // Holds one fault of each kind: a wrong suit in Qx, a wrong rank in 1h, a code wrong in both
  // letters, and a number among a player's cards. The empty CloseCard is valid and simply means no
  // card.
  const Json status = {{"RoomId", "TvJ_1"},
                       {"GameMode", 2},
                       {"Status", "roundend"},
                       {"RoundId", "3"},
                       {"DealSitIndex", 0},
                       {"PotAmount", 40},
                       {"OpenCard", "Qx"},
                       {"CloseCard", ""},
                       {"WildJokerCard", "Zz"},
                       {"Players", {{{"UserId", 7}, {"SitIndex", 0}, {"Cards", {"As", "1h", "Kd", 5}}}}}};
  // The same data goes through both readers, since a join carries the same table fields as a
  // status change.
  for (const auto& read : {ReadStatusChange(status), ReadJoinContent(status)}) {
    ASSERT_TRUE(read);
    EXPECT_EQ(read->roundId, "3");
    EXPECT_EQ(read->openCard, "");
    EXPECT_EQ(read->closeCard, "");
    EXPECT_EQ(read->wildJokerCard, "");
    ASSERT_EQ(read->table.Players.size(), 1U);
    // The good cards keep their order when the bad ones between them are dropped.
    EXPECT_THAT(read->table.Players[0].Cards, ElementsAre("As", "Kd"));
  }
  EXPECT_THAT(log.lines, Contains("ON_GAME_STATUS_CHANGE: unknown card code \"Qx\" in OpenCard left out"));
  // Each line starts with the name of the event, which shows that both readers reported the fault.
  EXPECT_THAT(log.lines, Contains("JOIN_ROOM: unknown card code \"Zz\" in WildJokerCard left out"));
  EXPECT_THAT(log.lines, Contains("JOIN_ROOM: unknown card code \"1h\" in a player's Cards left out"));
}

}  // namespace
}  // namespace tarvolo::table
