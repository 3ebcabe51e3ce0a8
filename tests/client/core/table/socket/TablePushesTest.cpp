/*
 * Plays server pushes into a client seated at table Tv3_1 and checks what reaches the table
 * screen, what is stored in the session data, which bet sounds play and what is logged. A push
 * travels from the scripted socket through the client's parsing and room check to the
 * RecordingTable on screen, whose lines the tests compare in order. The cases cover good pushes,
 * pushes for another room, malformed fields and a client with no table shown.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/client/core/table/socket/TableSocketFixture.h"

namespace tarvolo {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class TablePushesTest : public testing::TableSocketFixture {
 protected:
  // Each test starts with Tv3_1 as the session's room. Sitting down leaves no line in the
  // recorder, so the expected lists begin with the test's own first push.
  TablePushesTest() { SitAtFreeTable("Tv3_1"); }

  // The acting player is 7, not the fixture's own user 42. Passing another room makes the push one
  // for a table the client is not at.
  void Action(int action, const Json& payload, std::string_view room = "Tv3_1") {
    PushEvent(EventName::ON_PLAYER_ACTION,
              Json{{"RoomId", std::string(room)},
                   {"PlayerAction", {{"Action", action}, {"UserId", 7}, {"SitIndex", 2}, {"ActionPayload", payload}}}});
  }
  // Needs a table scene on screen, since it reads straight through Shown(). The test that loads
  // HomeScene therefore looks at the stored data and the log instead.
  std::vector<std::string>& Calls() { return Shown()->calls; }
};

TEST_F(TablePushesTest, EachPushIsStoredAndHandedOnceToTheTableOnScreen) {
  const Json joined = {{"UserId", 7}, {"RoomId", "Tv3_1"}, {"Name", "Ada"}, {"SitIndex", 2}};
  PushEvent(EventName::ON_JOIN_ROOM, joined);
  Json status = TableContent("Tv3_1", 0);
  // Replaces the numeric status from TableContent with a name, which must come out as number 3
  // both in the recorded call and in the stored room data.
  status["Status"] = "roundstart";
  status["PotAmount"] = 30;
  PushEvent(EventName::ON_GAME_STATUS_CHANGE, status);
  PushEvent(EventName::ON_UPDATE_PLAYER_CARDS, Json{{"RoomId", "Tv3_1"}, {"Cards", {"As", "Kd", "2c"}}});
  PushEvent(EventName::ON_PLAYER_TURN_CHANGE,
            Json{{"RoomId", "Tv3_1"}, {"TurnSitIndex", 2}, {"ChaalAmount", 20}, {"LeftTurnTimeInSeconds", 15}});
  Action(0, Json{{"BetAmount", 20}});
  PushEvent(EventName::ON_SIDE_SHOW_REQUEST_ACCEPTED,
            Json{{"RoomId", "Tv3_1"}, {"Players", {{{"UserId", 7}, {"Cards", {"Qs", "Qh", "3d"}}}}}});
  // The sender id comes as a string here and still has to be read as 7, while the markup in the
  // text is passed on unchanged.
  PushEvent(EventName::ON_RECEIVE_MESSAGE,
            Json{{"RoomId", "Tv3_1"}, {"SenderUserId", "7"}, {"MessagePayload", {{"Text", "<color=red>hi"}}}});
  PushEvent(EventName::ON_LEAVE_ROOM, Json{{"RoomId", "Tv3_1"}, {"UserId", 7}});

  // Eight pushes give nine lines, because a player action first stops the chair timers and then
  // reports the move.
  EXPECT_THAT(Calls(), ElementsAre("join 7", "status 3 Tv3_1", "cards As Kd 2c", "turn 2 20", "timers stopped",
                                   "action 0", "side show 7:QsQh3d", "chat 7 <color=red>hi", "leave 7"));
  EXPECT_EQ(data().newPlayerJoin.Name, "Ada");
  EXPECT_EQ(data().roomJoinData.Status, 3);
  EXPECT_EQ(data().roomJoinData.PotAmount, 30);
  EXPECT_EQ(data().myCardsJson, (Json{{"RoomId", "Tv3_1"}, {"Cards", {"As", "Kd", "2c"}}}));
  EXPECT_THAT(log.lines, Not(Contains(HasSubstr("dropped"))));
}

TEST_F(TablePushesTest, AnExchangeRaisesTheLastBetOnlyWhenItsAmountIsHigherAndEveryMoveButPackPlaysTheBetSound) {
  data().lastBetAmount = 20;
  // An amount equal to the last bet is no raise, so 20 against 20 is recorded without "increased";
  // the 40 that follows is above 20 and becomes the new last bet.
  Action(2, Json{{"BetAmount", 20}, {"Card", "Kh"}});
  EXPECT_EQ(data().lastBetAmount, 20);
  Action(3, Json{{"BetAmount", 40}, {"Card", ""}});
  EXPECT_EQ(data().lastBetAmount, 40);
  Action(0, Json{{"BetAmount", 80}});
  EXPECT_EQ(data().lastBetAmount, 40) << "a chaal leaves it to the next turn change";
  EXPECT_EQ(BetSounds(), 3);
  // Action 7 is the pack: the count stays at 3 here and goes to 4 with the side show answer that
  // follows.
  Action(7, Json::object());
  EXPECT_EQ(BetSounds(), 3);
  Action(5, Json{{"IsAccepted", false}});
  EXPECT_EQ(BetSounds(), 4);
  EXPECT_THAT(Calls(), ElementsAre("timers stopped", "action 2 Kh", "timers stopped", "action 3 increased",
                                   "timers stopped", "action 0", "timers stopped", "action 7", "timers stopped",
                                   "action 5"));
}

// The room check has to come before any effect: no call to the screen, no stored cards, no sound,
// and the session's room id stays as it was.
TEST_F(TablePushesTest, PushesForAnotherTableAreLoggedAndDropped) {
  Action(0, Json{{"BetAmount", 20}}, "Tv3_old");
  PushEvent(EventName::ON_GAME_STATUS_CHANGE, TableContent("Tv3_old", 0));
  PushEvent(EventName::ON_UPDATE_PLAYER_CARDS, Json{{"RoomId", "Tv3_old"}, {"Cards", {"As"}}});
  EXPECT_THAT(Calls(), IsEmpty());
  EXPECT_EQ(manager().RoomId, "Tv3_1");
  EXPECT_TRUE(data().myCardsJson.is_null());
  EXPECT_EQ(BetSounds(), 0);
  EXPECT_THAT(log.lines, Contains(HasSubstr("ON_PLAYER_ACTION for room Tv3_old, not this session's table (Tv3_1)")));
}

TEST_F(TablePushesTest, BadFieldsAreLoggedAndSurvived) {
  // Bad entries are removed one by one instead of failing the whole hand: "Zz" and the number 5
  // go, "As" and "Td" stay, both on screen and in the stored JSON.
  PushEvent(EventName::ON_UPDATE_PLAYER_CARDS, Json{{"RoomId", "Tv3_1"}, {"Cards", {"As", "Zz", 5, "Td"}}});
  // An unknown card does not cancel the move. It is reported with an empty card, and 20 still
  // counts as a raise over the last bet held at this point.
  Action(2, Json{{"BetAmount", 20}, {"Card", "1x"}});
  PushEvent(EventName::ON_RECEIVE_MESSAGE,
            Json{{"RoomId", "Tv3_1"}, {"SenderUserId", "seven"}, {"MessagePayload", {{"Text", "hi"}}}});
  PushEvent(EventName::ON_RECEIVE_MESSAGE,
            Json{{"RoomId", "Tv3_1"}, {"SenderUserId", 8}, {"MessagePayload", {{"Text", "hello"}}}});
  PushEvent(EventName::ON_GAME_STATUS_CHANGE, Json{{"RoomId", "Tv3_1"}, {"Players", Json::array()}});
  PushEvent(EventName::ON_GAME_STATUS_CHANGE, Json{{"RoomId", "Tv3_1"}, {"Status", 42}});
  // A status push without a room is accepted, unlike one that names another room. It reaches the
  // screen with an empty room id, hence the trailing space in "status 4 ".
  PushEvent(EventName::ON_GAME_STATUS_CHANGE, Json{{"Status", 4}});
  Action(99, Json::object());
  PushEvent(EventName::ON_LEAVE_ROOM, Json{{"RoomId", "Tv3_1"}, {"UserId", "x"}});
  PushEvent(EventName::ON_PLAYER_TURN_CHANGE, Json{{"RoomId", "Tv3_1"}});
  // These two frames are written by hand because PushEvent would wrap a proper payload. 42 is the
  // Socket.IO prefix for an event message; the first frame has no payload and the second one has
  // text that is not JSON.
  socket.Receive(R"(42["ON_PLAYER_ACTION"])");
  socket.Receive(R"(42["ON_GAME_STATUS_CHANGE","not json"])");

  EXPECT_THAT(Calls(), ElementsAre("cards As Td", "timers stopped", "action 2 increased", "chat 8 hello", "status 4 "));
  EXPECT_EQ(data().myCardsJson.at("Cards"), (Json{"As", "Td"}));
  EXPECT_EQ(manager().RoomId, "Tv3_1") << "a status without a room keeps the session's";
  EXPECT_THAT(log.lines, Contains(HasSubstr("unknown card code \"Zz\" left out")));
  EXPECT_THAT(log.lines, Contains(HasSubstr("unknown card code \"1x\" left out")));
  EXPECT_THAT(log.lines, Contains(HasSubstr("ON_RECEIVE_MESSAGE: \"SenderUserId\" is no decimal integer")));
  EXPECT_THAT(log.lines, Contains(HasSubstr("ON_GAME_STATUS_CHANGE: \"Status\" is missing or names no status")));
  EXPECT_THAT(log.lines, Contains(HasSubstr("ON_PLAYER_ACTION: \"Action\" is missing or names no move")));
  EXPECT_THAT(log.lines, Contains(HasSubstr("ON_LEAVE_ROOM: \"UserId\" is missing or no number")));
}

TEST_F(TablePushesTest, WithNoTableShownTheCardsAreKeptForTheTableAndTheRestIsLogged) {
  // Leaves the table scene without leaving the room, so the pushes below still match the session's
  // room and fail for lack of a screen. The cards are stored anyway, whereas the move plays no
  // sound.
  ASSERT_THAT(scenes.LoadScene("HomeScene"), IsEmpty());
  PushEvent(EventName::ON_UPDATE_PLAYER_CARDS, Json{{"RoomId", "Tv3_1"}, {"Cards", {"As", "Kd", "2c"}}});
  PushEvent(EventName::ON_PLAYER_TURN_CHANGE, Json{{"RoomId", "Tv3_1"}, {"TurnSitIndex", 1}, {"ChaalAmount", 10}});
  Action(0, Json{{"BetAmount", 20}});
  EXPECT_EQ(data().myCardsJson.at("Cards"), (Json{"As", "Kd", "2c"}));
  EXPECT_EQ(BetSounds(), 0);
  EXPECT_THAT(log.lines, Contains(HasSubstr("ON_PLAYER_TURN_CHANGE with no table shown: dropped")));
}

}  // namespace
}  // namespace tarvolo
