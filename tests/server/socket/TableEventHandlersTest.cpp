/*
 * Sends socket events to the table handlers as bound players would and follows the chips through
 * the real ledger. The fixture supplies players, seating, the manual clock and a recording sender;
 * a test advances the clock into a round, reads the start frame to learn whose turn it is, and
 * acts for that player. Balances and the open pot are then read from the store, not from the
 * frames, so what players are told and what is recorded are checked separately. Other tests cover
 * a restart, a ledger that cannot write, refused requests, an absent player and the reading of
 * moves.
 */
#include "server/socket/TableEventHandlers.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "common/wire/EventName.h"
#include "server/socket/MoveRequest.h"
#include "tests/server/socket/TableHandlersFixture.h"

namespace tarvolo::server {
namespace {

using namespace std::chrono_literals;
using testing::Answer;

// Two players at a free table, humans only, so that every chip is theirs.
DirectorySettings TwoPlayersOnly() {
  DirectorySettings settings;
  settings.freemiumTable.bootAmount = 10;
  settings.freemiumTable.maxChaalAmount = 80;
  // Far above the 20 to 40 chips staked in these tests, so no round ends because of the pot limit.
  settings.freemiumTable.maxPotAmount = 1000;
  settings.botFillTarget = 0;
  return settings;
}

class TableEventHandlersTest : public testing::TableHandlersFixture {
 protected:
  TableEventHandlersTest() : TableHandlersFixture(TwoPlayersOnly(), 42) {}
};

// The chips in numbers: both pay a boot of 10, the mover adds a chaal of 10 and leaves, which
// makes 1000 - 20 = 980. The pot of 30 goes to the other player, 1000 - 10 + 30 = 1020.
TEST_F(TableEventHandlersTest, PlaysARoundOverTheSocketEventsAndSettlesChipsInTheLedger) {
  const int ana = Player("Ana", 1000);
  const int ben = Player("Ben", 1000);
  const std::string roomId = SeatTwo(ana, ben);
  // Ana is seated already. Joining again returns the room as it stands and takes no second seat,
  // so there are still two players.
  const Answer joined = Request(ana, EventName::JOIN_ROOM, {{"RoomId", roomId}});
  EXPECT_EQ(joined.content["RoomId"], roomId);
  EXPECT_EQ(joined.content["Players"].size(), 2u);
  EXPECT_EQ(handlers_->Find(ana)->roomId, roomId);

  clock_.AdvanceBy(22s);
  const Json start = sender_.To(ana, EventName::ON_GAME_STATUS_CHANGE).back();
  ASSERT_EQ(start["Status"], static_cast<int>(GameStatus::roundstart));
  ASSERT_EQ(sender_.To(ana, EventName::ON_UPDATE_PLAYER_CARDS).size(), 1u);
  for (const Json& player : start["Players"]) {
    // One comparison checks both directions: Ana's entry must have cards, and the other entry must
    // have none.
    EXPECT_EQ(player["Cards"].empty(), player["UserId"] != ana) << "only the own cards travel to a link";
  }

  // Ana sits on seat 0 and Ben on seat 1. The mover is taken from the frame, so the test holds
  // whichever of them begins.
  const int mover = start["TurnSitIndex"] == 1 ? ben : ana;
  const int other = mover == ana ? ben : ana;
  const Answer outOfTurn = Request(other, EventName::PLAYER_ACTION,
                                   {{"RoomId", roomId}, {"Action", 0}, {"ActionPayload", {{"BetAmount", 10}}}});
  EXPECT_EQ(outOfTurn.statusCode, 422);
  EXPECT_EQ(outOfTurn.message, "It is not your turn");
  // A refused move must not use up the turn: the same player's chaal right after this one is
  // accepted.
  EXPECT_EQ(Request(mover, EventName::PLAYER_ACTION, {{"RoomId", roomId}, {"Action", 9}}).message, "Unknown action");
  const Answer chaal = Request(mover, EventName::PLAYER_ACTION,
                               {{"RoomId", roomId}, {"Action", 0}, {"ActionPayload", {{"BetAmount", 10}}}});
  EXPECT_EQ(chaal.statusCode, 200) << chaal.message;
  EXPECT_EQ(sender_.To(other, EventName::ON_PLAYER_ACTION).back()["PlayerAction"]["UserId"], mover);

  const Answer left = Request(mover, EventName::LEAVE_ROOM, {{"RoomId", roomId}});
  EXPECT_EQ(left.statusCode, 200);
  EXPECT_EQ(left.content["WonLostAmount"], -20);
  EXPECT_EQ(store_->Chips().Balance(mover, Currency::VCoins), 980);
  EXPECT_EQ(store_->Chips().Balance(other, Currency::VCoins), 1020) << "the last one in took the pot";
  EXPECT_FALSE(handlers_->Find(mover));
  const PlayerStatistics winner = store_->Games().StatisticsFor(other, GameType::Freemium);
  EXPECT_EQ(winner.gamesPlayed, 1);
  EXPECT_EQ(winner.gamesWon, 1);
}

// Three players, so that the round goes on when one of them leaves and the pot stays open. The
// leaver's 20 chips are still in it when the handlers are replaced.
TEST_F(TableEventHandlersTest, ARoundsStakesWaitInTheLedgersPotAndARestartGivesThemBack) {
  const int ana = Player("Ana", 1000);
  const int ben = Player("Ben", 1000);
  const int cai = Player("Cai", 1000);
  const std::string roomId = SeatTwo(ana, ben);
  ASSERT_EQ(Request(cai, EventName::JOIN_ROOM, {{"RoomId", roomId}}).statusCode, 200);
  clock_.AdvanceBy(22s);
  ChipLedger& chips = store_->Chips();
  // All chips in existence, in the pot or in a balance. Stakes only move between the two, so the
  // sum stays 3000; after the leave it is 40 + 980 + 990 + 990.
  const auto held = [&] {
    return chips.OpenPotTotal() + chips.Balance(ana, Currency::VCoins) + chips.Balance(ben, Currency::VCoins) +
           chips.Balance(cai, Currency::VCoins);
  };
  EXPECT_EQ(chips.OpenPotTotal(), 30) << "the boots";
  EXPECT_EQ(chips.Balance(ana, Currency::VCoins), 990);
  const Json start = sender_.To(ana, EventName::ON_GAME_STATUS_CHANGE).back();
  const int seat = start["TurnSitIndex"];
  // Indexing Players by seat works because seats 0, 1 and 2 are filled without a gap; with an
  // empty seat in between, list position and seat number would differ.
  const int mover = start["Players"][seat]["UserId"];
  ASSERT_EQ(Request(mover, EventName::PLAYER_ACTION,
                    {{"RoomId", roomId}, {"Action", 0}, {"ActionPayload", {{"BetAmount", 10}}}}).statusCode, 200);
  ASSERT_EQ(Request(mover, EventName::LEAVE_ROOM, {{"RoomId", roomId}}).content["WonLostAmount"], -20);
  EXPECT_EQ(chips.OpenPotTotal(), 40) << "the leaver's chips stay in the pot";
  EXPECT_EQ(chips.Balance(mover, Currency::VCoins), 980);
  EXPECT_EQ(held(), 3000);

  // The old handlers must be gone before the new ones are built. Assigning make_unique directly
  // would construct the second set while the first was still alive on the same ledger.
  handlers_.reset();  // the server stops in the middle of the round
  handlers_ = std::make_unique<TableEventHandlers>(*store_, links_, clock_, random_, nullptr, nullptr);
  // Nothing ran between building the handlers and this check, so the refund is part of their
  // construction. The leaver gets back 20 chips and the other two 10 each.
  EXPECT_EQ(chips.OpenPotTotal(), 0);
  for (int user : {ana, ben, cai}) EXPECT_EQ(chips.Balance(user, Currency::VCoins), 1000) << user;
}

TEST_F(TableEventHandlersTest, ALedgerThatCannotWriteCallsTheRoundOffAndOpensNoNewRoom) {
  const int ana = Player("Ana", 1000);
  const int ben = Player("Ben", 1000);
  // As on a full disk: past the two boots every stake fails, and so does any other write of the ledger's own.
  handlers_.reset();
  // Closes the store, after the handlers that use it, before a second connection changes the
  // schema. The file stays, so Ana's and Ben's accounts are still there when Start opens it again.
  store_.reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
  // The triggers are stored in the database itself and so apply to the store's connection later.
  // Each one runs before the insert: the two boots find 0 and 1 stakes and pass, while the third
  // stake finds 2 and is aborted.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER full_stakes BEFORE INSERT ON pot_stakes "
                         "WHEN (SELECT COUNT(*) FROM pot_stakes) >= 2 BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
                         "CREATE TRIGGER full_probe BEFORE INSERT ON ledger_probe BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  Start();

  const std::string roomId = SeatTwo(ana, ben);
  clock_.AdvanceBy(22s);
  const Json start = sender_.To(ana, EventName::ON_GAME_STATUS_CHANGE).back();
  ASSERT_EQ(start["Status"], static_cast<int>(GameStatus::roundstart));
  EXPECT_EQ(store_->Chips().OpenPotTotal(), 20);
  // Whoever has the turn places the third stake, so that chaal is the first write to fail.
  const int mover = start["Players"][start["TurnSitIndex"].get<int>()]["UserId"];
  const Answer chaal = Request(mover, EventName::PLAYER_ACTION,
                               {{"RoomId", roomId}, {"Action", 0}, {"ActionPayload", {{"BetAmount", 10}}}});
  EXPECT_EQ(chaal.statusCode, 503);
  for (int user : {ana, ben}) {
    const Json closed = sender_.To(user, EventName::ON_GAME_STATUS_CHANGE).back();
    EXPECT_EQ(closed["Status"], static_cast<int>(GameStatus::gamecancel)) << user;
    EXPECT_EQ(closed["Message"], chaal.message) << user;
    EXPECT_EQ(store_->Chips().Balance(user, Currency::VCoins), 1000) << user << ": the boot is back";
  }
  EXPECT_EQ(store_->Chips().OpenPotTotal(), 0);
  // After the failure the directory turns away a request for a new room with the same message, so
  // no player is seated where stakes cannot be recorded.
  const Answer refused = Request(ana, EventName::FREEMIUM_REQUEST_ROOM, {{"GameMode", 0}});
  EXPECT_EQ(refused.statusCode, 503);
  EXPECT_EQ(refused.message, chaal.message);
}

TEST_F(TableEventHandlersTest, RefusesRequestsItCannotServe) {
  const int poor = Player("Poor", 5);
  const int rich = Player("Rich", 1000);
  struct Case {
    int user;
    std::string_view event;
    Json fields;
    int status;
  };
  // 4294967296 is 2^32 and would become 0, the number of Tv3, if it were cut to 32 bits. It has to
  // be refused as out of range. Poor has 5 chips against a boot of 10.
  const std::vector<Case> cases = {
      {rich, EventName::FREEMIUM_REQUEST_ROOM, Json::object(), 422},                   // no variant
      {rich, EventName::FREEMIUM_REQUEST_ROOM, {{"GameMode", 7}}, 422},                // no such variant
      {rich, EventName::FREEMIUM_REQUEST_ROOM, {{"GameMode", 4294967296LL}}, 422},     // past int, not Tv3
      {poor, EventName::FREEMIUM_REQUEST_ROOM, {{"GameMode", 1}}, 422},                // chips below the boot
      {rich, EventName::JOIN_ROOM, {{"RoomId", "Tv3_404"}}, 404},                      // no such room
      {rich, EventName::JOIN_ROOM, Json::object(), 404},                               // no room named
      {rich, EventName::LEAVE_ROOM, {{"RoomId", "Tv3_404"}}, 404},
      {rich, EventName::PLAYER_ACTION, {{"RoomId", "Tv3_404"}, {"Action", 7}}, 404},
      {rich, EventName::SEND_MESSAGE, {{"RoomId", "Tv3_404"}, {"MessagePayload", {{"Text", "hi"}}}}, 404},
  };
  for (const Case& c : cases) {
    const Answer answer = Request(c.user, c.event, c.fields);
    EXPECT_EQ(answer.statusCode, c.status) << c.event << " " << c.fields.dump();
    EXPECT_FALSE(answer.message.empty());
  }
  TableSettings hidden;
  hidden.isPrivate = true;
  const std::string privateRoom = handlers_->Tables().OpenTable(hidden, "PR");
  EXPECT_EQ(Request(rich, EventName::JOIN_ROOM, {{"RoomId", privateRoom}}).statusCode, 403);
  // The block is set only after the private room was tried, so that each 403 has a single cause.
  store_->Accounts().SetGameBlocked(rich, true);
  EXPECT_EQ(Request(rich, EventName::FREEMIUM_REQUEST_ROOM, {{"GameMode", 0}}).statusCode, 403);
  // The room is private and would give 403, so a 401 shows that the account is looked up before
  // the room's own rules are applied.
  EXPECT_EQ(Request(999, EventName::JOIN_ROOM, {{"RoomId", privateRoom}}).statusCode, 401) << "no such account";
}

TEST_F(TableEventHandlersTest, ChatReachesEverySeatedLinkAndAnAbsentPlayerIsStoodUp) {
  const int ana = Player("Ana", 1000);
  const int ben = Player("Ben", 1000);
  const std::string roomId = SeatTwo(ana, ben);
  EXPECT_EQ(Request(ana, EventName::SEND_MESSAGE, {{"RoomId", roomId}, {"MessagePayload", {{"Text", "hi"}}}}).statusCode,
            200);
  for (int user : {ana, ben}) {
    ASSERT_EQ(sender_.To(user, EventName::ON_RECEIVE_MESSAGE).size(), 1u);
    EXPECT_EQ(sender_.To(user, EventName::ON_RECEIVE_MESSAGE)[0]["SenderUserId"], ana);
  }

  // The same order as at the router: the handlers hear of the lost link while it is still bound
  // and can be traced to Ben, and only then is it unbound.
  handlers_->LinkGone(static_cast<LinkId>(ben));
  links_.Unbind(static_cast<LinkId>(ben));
  // Tests the limit from both sides: one millisecond before it Ben still has his seat, and at the
  // limit itself he loses it.
  clock_.AdvanceBy(TableEventHandlers::kAbsenceLimit - 1ms);
  EXPECT_TRUE(handlers_->Find(ben));
  clock_.AdvanceBy(1ms);
  EXPECT_FALSE(handlers_->Find(ben));
  EXPECT_EQ(sender_.To(ana, EventName::ON_LEAVE_ROOM).back()["UserId"], ben);
}

TEST(MoveRequestTest, ReadsTheActionByNumberOrNameAndItsPayload) {
  const auto exchange = ReadMove(Json{{"Action", "exchangecardwithopencard"},
                                      {"ActionPayload", {{"BetAmount", 20}, {"Card", "Th"}}}});
  ASSERT_TRUE(exchange);
  EXPECT_EQ(exchange->action, PlayerAction::exchangecardwithopencard);
  EXPECT_EQ(exchange->betAmount, 20);
  EXPECT_EQ(exchange->card, "Th");
  const auto answer = ReadMove(Json{{"Action", 5}, {"ActionPayload", {{"IsAccepted", true}, {"BetAmount", "20"}}}});
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->isAccepted, true);
  EXPECT_FALSE(answer->betAmount) << "a bet given as text is no bet";
  // 4294967296 is 2^32: read as int it would wrap onto chaal.
  for (const Json& bad : {Json{{"Action", 8}}, Json{{"Action", -1}}, Json{{"Action", "fold"}}, Json::object(),
                          Json{{"Action", 4294967296LL}}, Json{{"Action", "4294967296"}}}) {
    EXPECT_FALSE(ReadMove(bad)) << bad.dump();
  }
}

}  // namespace
}  // namespace tarvolo::server
