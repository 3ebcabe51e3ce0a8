/*
 * Checks the requests the client sends for rooms, moves, chat and leaving, and what it does with
 * the replies. One table-driven test compares the exact JSON of each request; the others script
 * whole exchanges, where a room reply triggers a JOIN_ROOM request and the join reply fills the
 * session data and loads the table scene. Each test has to take or answer the requests in the
 * order they are sent, as TakeRequest and Answer report a failure unless exactly one is waiting.
 * Failed replies, unknown modes and a dropped link are covered as well.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/client/core/table/socket/TableSocketFixture.h"

namespace tarvolo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The keys that open each request body, without braces so that a test can append its own keys. The
// number must stay equal to the fixture's kUser.
constexpr std::string_view kDevice = R"("UserId":42,"DeviceId":"TestPhone_0123456789abcdef")";

class TableRequestsTest : public testing::TableSocketFixture {};

// One row of the request table. The send function also receives the session objects, so a row can
// change the mode or the private flag just before it sends.
struct RequestCase {
  std::string name;
  std::function<void(TableRequests&, GameManager&, GameData&)> send;
  std::string event;
  std::string keys;  // the request's keys after "UserId" and "DeviceId", as sent
  bool loading;
};

TEST_F(TableRequestsTest, EveryRequestCarriesItsKeysInOrder) {
  // The moves take a continuation, but no reply is given in this test, so an empty one will do.
  const auto none = [] {};
  const std::vector<RequestCase> cases = {
      {"free room", [](auto& t, auto&, auto&) { t.EmitReqestRoom_Freemium(); }, "FREEMIUM_REQUEST_ROOM",
       R"("GameMode":1)", true},
      {"free room, mode unknown",
       [](auto& t, auto& m, auto&) {
         // Mode 7 is none of the modes that have a table scene here. The free room request then
         // leaves the GameMode key out, while the real-money private room below sends the same 7
         // as it is.
         m.gameMode = static_cast<GameMode>(7);
         t.EmitReqestRoom_Freemium();
       },
       "FREEMIUM_REQUEST_ROOM", "", true},
      {"real-money room", [](auto& t, auto&, auto&) { t.EmitPaidRequstRoom(); }, "REAL_MONEY_REQUEST_ROOM",
       R"("LobbyId":5)", true},
      {"private room", [](auto& t, auto&, auto&) { t.EmitReqestRoom_PrivateRoom(); }, "FREEMIUM_PRIVATE_ROOM_CREATE",
       R"("BootAmount":500,"GameMode":1)", true},
      {"real-money private room",
       [](auto& t, auto& m, auto&) {
         m.gameMode = static_cast<GameMode>(7);
         t.EmitRealMoneyPrivateRoomCreate();
       },
       "REAL_MONEY_PRIVATE_ROOM_CREATE", R"("GameMode":7,"EntryFee":50)", true},
      {"join by room", [](auto& t, auto&, auto&) { t.EmitJoinRoom(false); }, "JOIN_ROOM", R"("RoomId":"Tv4_3")",
       true},
      {"join by code",
       [](auto& t, auto&, auto& d) {
         // The private flag switches the join from the room id to the room code, although both are
         // set in the session.
         d.isPrivateGame = true;
         t.EmitJoinRoom(false);
       },
       "JOIN_ROOM", R"("RoomCode":"ABC123")", true},
      {"leave", [](auto& t, auto&, auto&) { t.EmitLeaveRoom(); }, "LEAVE_ROOM", R"("RoomId":"Tv4_3")", true},
      {"private start", [](auto& t, auto&, auto&) { t.EmitStartGame_PrivateRoom(); }, "PRIVATE_ROOM_START_GAME",
       R"("RoomId":"Tv4_3")", false},
      {"pack", [none](auto& t, auto&, auto&) { t.PlayerActionPack(none); }, "PLAYER_ACTION",
       R"("RoomId":"Tv4_3","Action":7,"ActionPayload":{})", false},
      {"chaal", [none](auto& t, auto&, auto&) { t.PlayerActionChal(20, false, none); }, "PLAYER_ACTION",
       R"("RoomId":"Tv4_3","Action":0,"ActionPayload":{"BetAmount":20})", false},
      {"chaal 2x", [none](auto& t, auto&, auto&) { t.PlayerActionChal(40, true, none); }, "PLAYER_ACTION",
       R"("RoomId":"Tv4_3","Action":1,"ActionPayload":{"BetAmount":40})", false},
      {"side show request", [none](auto& t, auto&, auto&) { t.PlayerActionSideShowRequest(20, none); },
       "PLAYER_ACTION", R"("RoomId":"Tv4_3","Action":4,"ActionPayload":{"BetAmount":20})", false},
      {"side show answer", [none](auto& t, auto&, auto&) { t.PlayerActionSideShowRequestAccpetReject(true, none); },
       "PLAYER_ACTION", R"("RoomId":"Tv4_3","Action":5,"ActionPayload":{"IsAccepted":true})", false},
      {"show", [none](auto& t, auto&, auto&) { t.PlayerActionShowRequest(20, none); }, "PLAYER_ACTION",
       R"("RoomId":"Tv4_3","Action":6,"ActionPayload":{"BetAmount":20})", false},
      {"open exchange", [none](auto& t, auto&, auto&) { t.PlayerActionExchangeCardWithOpenCard(20, "Kh", none); },
       "PLAYER_ACTION", R"("RoomId":"Tv4_3","Action":2,"ActionPayload":{"BetAmount":20,"Card":"Kh"})", false},
      {"closed exchange", [none](auto& t, auto&, auto&) { t.PlayerActionExchangeCardWithCloseCard(40, "2c", none); },
       "PLAYER_ACTION", R"("RoomId":"Tv4_3","Action":3,"ActionPayload":{"BetAmount":40,"Card":"2c"})", false},
      {"chat", [](auto& t, auto&, auto&) { t.SendMessage("hi <b>all</b>"); }, "SEND_MESSAGE",
       R"("RoomId":"Tv4_3","MessagePayload":{"Text":"hi <b>all</b>"})", false},
  };
  // The session is set up afresh for each row, because some rows change the mode or the private
  // flag and would otherwise affect the rows after them.
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared before sending, so that the check at the end of the loop shows what this row's
    // request did to the loading view.
    general->setLoadingView(false);
    manager().gameMode = GameMode::Tv4;
    manager().RoomId = "Tv4_3";
    manager().PrivateRoomCode = "ABC123";
    data().isPrivateGame = false;
    data().realMoneyLobbyId = 5;
    data().privateRoomBootAmount = 500;
    data().realMoneyPrivateLobbyBootAmount = 50;
    c.send(table(), manager(), data());
    const testing::SentRequest sent = TakeRequest();
    EXPECT_EQ(sent.event, c.event);
    // Compares the dumped text, so key order counts as well as content. The comma is added only
    // when the row has keys of its own; the unknown mode row expects just the user and device ids
    // in braces.
    EXPECT_EQ(sent.request.dump(), "{" + std::string(kDevice) + (c.keys.empty() ? "" : ",") + c.keys + "}");
    EXPECT_EQ(LoadingOn(), c.loading);
  }
}

// The parameter pairs a game mode number with the scene that has to be loaded for it.
class EachVariant : public testing::TableSocketFixture, public ::testing::WithParamInterface<std::pair<int, std::string>> {};

// Follows the full path into a table: the room reply carries an id, the client sends the join for
// that id by itself, and the join reply decides the scene and fills the session data.
TEST_P(EachVariant, AFreeRoomIsJoinedAndItsVariantsTableSceneLoaded) {
  const auto& [mode, scene] = GetParam();
  manager().gameMode = static_cast<GameMode>(mode);
  table().EmitReqestRoom_Freemium();
  Answer(200, "ok", Json{{"RoomId", "R_1"}});
  // Taken apart from its acknowledgement, unlike with Answer, so that the join can be checked
  // before the client sees a reply. The ack id ties the later reply to this request.
  const testing::SentRequest join = TakeRequest();
  EXPECT_EQ(join.event, "JOIN_ROOM");
  EXPECT_EQ(join.request.value("RoomId", ""), "R_1");
  Json content = TableContent("R_1", mode);
  // Differs from the 10 that TableContent gives, so the stored boot amount is known to come from
  // this reply.
  content["BootAmount"] = 25;
  testing::Acknowledge(socket, join.ackId, Json::array({ReplyObject(200, "ok", content)}));

  EXPECT_EQ(scenes.ActiveSceneName(), scene);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(manager().RoomId, "R_1");
  EXPECT_EQ(manager().gameMode, static_cast<GameMode>(mode));
  EXPECT_EQ(data().lastBootAmount, 25);
  EXPECT_EQ(data().roomJoinJsonData, content);
  EXPECT_EQ(data().roomJoinData.Players.at(0).UserId, kUser);
  EXPECT_TRUE(LoadingOn()) << "the table takes the loading view down once laid out";
}

// A further mode needs a row here and also its scene in the fixture's list, where the layout and
// the recording screen are registered.
INSTANTIATE_TEST_SUITE_P(Variants, EachVariant,
                         ::testing::Values(std::pair{0, std::string("GameScene")},
                                           std::pair{1, std::string("TV4GameScene")},
                                           std::pair{2, std::string("TVJGameScene")}));

TEST_F(TableRequestsTest, APrivateRoomKeepsItsCodeCreatorAndMinimum) {
  table().EmitReqestRoom_PrivateRoom();
  Answer(200, "ok", Json{{"RoomId", "Tv3_9"}, {"RoomCode", "Q7K2"}});
  // Checked before the join is answered, which shows that the code is taken from the create reply
  // and not from the join content.
  EXPECT_EQ(manager().PrivateRoomCode, "Q7K2");
  Json content = TableContent("Tv3_9", 0);
  content["IsPrivate"] = true;
  content["MinPlayers"] = 3;
  content["CreatorUserId"] = kUser;
  content["RoomCode"] = "Q7K2";
  // Answer returns the request it has just answered, so the join's room id can be checked after
  // the reply has taken effect.
  const testing::SentRequest join = Answer(200, "ok", content);
  EXPECT_EQ(join.request.value("RoomId", ""), "Tv3_9");
  EXPECT_TRUE(data().isPrivateGame);
  EXPECT_EQ(data().minPlayers, 3);
  EXPECT_EQ(data().createrUserId, kUser);
  EXPECT_EQ(scenes.ActiveSceneName(), "GameScene");
}

TEST_F(TableRequestsTest, ARealMoneyJoinKeepsItsLobby) {
  // The lobby asked for is 2 and the join reply names 8; the value from the reply has to replace
  // the requested one.
  data().realMoneyLobbyId = 2;
  table().EmitPaidRequstRoom();
  Answer(200, "ok", Json{{"RoomId", "Tv3_4"}});
  Json content = TableContent("Tv3_4", 0, 1);
  content["LobbyId"] = 8;
  Answer(200, "ok", content);
  EXPECT_EQ(manager().gameType, GameType::RealMoney);
  EXPECT_EQ(data().realMoneyLobbyId, 8);
}

TEST_F(TableRequestsTest, AFailedRoomRequestShowsTheMessageAndARealMoneyOneFromATableGoesHome) {
  table().EmitReqestRoom_Freemium();
  Answer(409, "No free seat");
  EXPECT_THAT(Toasts(), ElementsAre("No free seat"));
  EXPECT_FALSE(LoadingOn());
  EXPECT_THAT(TakeRequests(), IsEmpty()) << "nothing is joined or retried";

  // The second half needs a table on screen, because a failed real-money request made from there
  // has to end on the home scene, not back at the table.
  SitAtFreeTable("Tv3_1");
  table().EmitPaidRequstRoom();
  Answer(402, "Not enough cash");
  EXPECT_EQ(scenes.ActiveSceneName(), "HomeScene");
  EXPECT_FALSE(LoadingOn());
}

TEST_F(TableRequestsTest, AJoinOfAModeNoTableShowsIsLeftWithAToast) {
  table().EmitReqestRoom_Freemium();
  Answer(200, "ok", Json{{"RoomId", "X_1"}});
  // The server accepts the join, but no scene belongs to mode 9. The player would keep the seat
  // without a screen, so the client shows a toast and sends a leave, and the home scene follows
  // once that leave is answered.
  Answer(200, "ok", TableContent("X_1", 9));
  EXPECT_EQ(scenes.ActiveSceneName(), "");
  EXPECT_THAT(Toasts(), ElementsAre("This table cannot be shown"));
  EXPECT_EQ(Answer(200, "ok", Json{{"WonLostAmount", 0}}).event, "LEAVE_ROOM");
  EXPECT_EQ(scenes.ActiveSceneName(), "HomeScene");
}

// The continuation stands for work that must wait for the server's consent, such as a debit. The
// counter goes to 1 on the 200 and stays there after the 400, which gives a toast instead; a
// refused chat message gives one too.
TEST_F(TableRequestsTest, AMoveRunsItsContinuationOnlyAfterA200) {
  SitAtFreeTable("Tv3_1");
  int debits = 0;
  table().PlayerActionChal(20, false, [&] { ++debits; });
  Answer(200, "ok");
  EXPECT_EQ(debits, 1);
  table().PlayerActionChal(20, false, [&] { ++debits; });
  Answer(400, "Not your turn");
  EXPECT_EQ(debits, 1);
  EXPECT_THAT(Toasts(), ElementsAre("Something went wrongNot your turn"));
  EXPECT_FALSE(LoadingOn());
  table().SendMessage("hello");
  Answer(400, "Too long");
  EXPECT_THAT(Toasts(), ElementsAre("Something went wrongNot your turn", "Something went wrongToo long"));
}

// SendMove and SendChat pass the status and message to their callback for failures as well as for
// a 200, so the caller decides what to show. The bodies match those of the methods that show
// toasts.
TEST_F(TableRequestsTest, TheModelsPathSendsTheSameRequestsAndHandsBackEveryAnswerWithoutAToast) {
  SitAtFreeTable("Tv3_1");
  std::vector<std::string> answers;
  const auto record = [&](int status, const std::string& message) {
    answers.push_back(std::to_string(status) + " " + message);
  };
  table::MoveRequest exchange;
  exchange.action = PlayerAction::exchangecardwithclosecard;
  exchange.betAmount = 40;
  exchange.card = "2c";
  table().SendMove(exchange, record);
  const testing::SentRequest move = Answer(400, "Not your turn");
  EXPECT_EQ(move.request.dump(), "{" + std::string(kDevice) +
                                     R"(,"RoomId":"Tv3_1","Action":3,"ActionPayload":{"BetAmount":40,"Card":"2c"}})");
  // The action decides which fields are sent: a side show answer puts just IsAccepted in the
  // payload, with no bet amount or card.
  table::MoveRequest answer;
  answer.action = PlayerAction::sideshowresponse;
  answer.isAccepted = false;
  table().SendMove(answer, record);
  EXPECT_EQ(Answer(200, "ok").request.at("ActionPayload").dump(), R"({"IsAccepted":false})");
  table().SendChat("hi", record);
  EXPECT_EQ(Answer(413, "Too long").request.dump(),
            "{" + std::string(kDevice) + R"(,"RoomId":"Tv3_1","MessagePayload":{"Text":"hi"}})");
  EXPECT_THAT(answers, ElementsAre("400 Not your turn", "200 ok", "413 Too long"));
  EXPECT_THAT(Toasts(), IsEmpty()) << "the table model shows its own";
}

TEST_F(TableRequestsTest, LeavingAFreeTableKeepsTheResultForgetsTheTableAndGoesHome) {
  SitAtFreeTable("Tv3_1");
  // Puts cards in the store first, so that the null check after leaving proves they were cleared
  // and not merely never set.
  PushEvent(EventName::ON_UPDATE_PLAYER_CARDS, Json{{"RoomId", "Tv3_1"}, {"Cards", {"As", "Kd", "2c"}}});
  table().EmitLeaveRoom();
  Answer(200, "ok", Json{{"WonLostAmount", -1200}});
  EXPECT_EQ(data().userData.Content.WonLostAmount, -1200);
  // The room id "-1" stands for being at no table.
  EXPECT_EQ(manager().RoomId, "-1");
  EXPECT_TRUE(data().myCardsJson.is_null());
  EXPECT_TRUE(data().roomJoinJsonData.is_null());
  EXPECT_EQ(scenes.ActiveSceneName(), "HomeScene");
  EXPECT_FALSE(LoadingOn());
}

TEST_F(TableRequestsTest, AfterADroppedLinkTheLoginRejoinsTheTableAndRebuildsItsScreen) {
  SitAtFreeTable("Tv3_1");
  // Kept for the address comparison at the end and not to be dereferenced later, since the scene
  // load replaces this screen.
  const testing::RecordingTable* before = Shown();

  socket.EndFromPeer();
  // Moves the virtual clock far enough for the client to open a new connection, which the next
  // line accepts under a new session id.
  AdvanceSeconds(6.0);
  testing::AcceptConnection(socket, "S2");
  // The login reply names an unfinished room, and that is what starts the rejoin. The pending side
  // show's requester is stored at once, before the join is sent.
  EXPECT_EQ(Answer(200, "ok",
                   Json{{"UserId", kUser},
                        {"UnfinishedGameRoom", {{"RoomId", "Tv3_1"}, {"SideShow", {{"RequesterUserId", 77}}}}}})
                .event,
            "LOGIN");
  EXPECT_EQ(data().SideShowRequestUserId, 77);
  const testing::SentRequest rejoin = TakeRequest();
  EXPECT_EQ(rejoin.event, "JOIN_ROOM");
  EXPECT_EQ(rejoin.request.dump(), "{" + std::string(kDevice) + R"(,"RoomId":"Tv3_1"})");
  testing::Acknowledge(socket, rejoin.ackId, Json::array({ReplyObject(200, "ok", TableContent("Tv3_1", 0))}));
  EXPECT_EQ(scenes.ActiveSceneName(), "GameScene");
  ASSERT_NE(Shown(), nullptr);
  // The scene has the same name before and after, so the name alone could not show that the screen
  // was rebuilt.
  EXPECT_NE(Shown(), before) << "the table screen is built anew";
}

}  // namespace
}  // namespace tarvolo
