/*
 * Plays rounds on a real table and checks the JSON each player would receive. The host records
 * every event with the user it was told to, and the helpers run those events through
 * WriteTableEvent for that user, so one table yields a separate view for each player. Players 101,
 * 102 and 103 sit on seats 0, 1 and 2, and in a first round 102 moves first. Hands, open card and
 * closed card are stacked where a test depends on them. The host's record outlives a table, so a
 * test that plays on at a second one clears it first.
 */
#include "server/socket/TableEventWriter.h"

#include <set>

#include "common/crypto/Digest.h"
#include "common/wire/EventName.h"
#include "server/game/SeededRandom.h"
#include "tests/server/game/TableFixture.h"

namespace tarvolo::server::testing {
namespace {

using E = EventName;
using Json = nlohmann::ordered_json;

// A real table's events, written for the players who were told them.
class TableEventWriterTest : public TableFixture {
 protected:
  // The last event of that name told to the user, as written for them.
  Json Written(int userId, std::string_view name) const {
    // Goes through the whole record and keeps the last match, so a call after a move shows the
    // state after that move. Without a match the result is null. Frames are written at the time of
    // the call, from the recorded event and not from the table's present state.
    Json last;
    for (const Told& t : host.told) {
      if (t.userId != userId) continue;
      WrittenEvent written = WriteTableEvent(t.event, userId);
      if (written.name == name) last = std::move(written.payload);
    }
    return last;
  }
  // Keeps the order in which the events were told, so back() is the last thing the player heard.
  std::vector<std::string> NamesWrittenFor(int userId) const {
    std::vector<std::string> names;
    for (const Told& t : host.told) {
      if (t.userId == userId) names.emplace_back(WriteTableEvent(t.event, userId).name);
    }
    return names;
  }
  // Returns null for a player who is not in the view. Null differs from an empty array, so a
  // missing player cannot pass for one whose cards are hidden.
  static Json PlayerIn(const Json& view, int userId) {
    for (const Json& player : view["Players"]) {
      if (player["UserId"] == userId) return player;
    }
    return {};
  }
};

TEST_F(TableEventWriterTest, EachPlayerSeesTheirOwnCardsAndHandAndNobodyElses) {
  StartRound({"As Ks Qs", "2d 7h 9c"});
  const Json view = Written(101, E::ON_GAME_STATUS_CHANGE);
  EXPECT_EQ(view["Status"], static_cast<int>(GameStatus::roundstart));
  EXPECT_EQ(view["OpenCard"], "2c");
  EXPECT_EQ(PlayerIn(view, 101)["Cards"], Json(Codes("As Ks Qs")));
  EXPECT_EQ(PlayerIn(view, 101)["Hand"]["Name"], "PureSequence");
  EXPECT_EQ(PlayerIn(view, 102)["Cards"], Json::array());
  // The hand has to be blanked along with the cards, since its name and score would tell an
  // opponent what is held.
  EXPECT_EQ(PlayerIn(view, 102)["Hand"], (Json{{"Name", ""}, {"Score", 0}}));
  EXPECT_EQ(PlayerIn(Written(102, E::ON_GAME_STATUS_CHANGE), 101)["Cards"], Json::array());
  // The cards reach a player by two events. Both must carry the same ones, or the client's picture
  // would depend on which it read last.
  for (int user : {101, 102}) {
    EXPECT_EQ(Written(user, E::ON_UPDATE_PLAYER_CARDS)["Cards"],
              PlayerIn(Written(user, E::ON_GAME_STATUS_CHANGE), user)["Cards"]);
  }
}

TEST_F(TableEventWriterTest, ARoundEndShowsTheCardsOfAShowAndOnlyThem) {
  StartRound({"2d 7h 9c", "As Ks Qs"});
  // With 102 out, 101 wins without a show, so no hand was compared and 102's cards remain hidden
  // even in the frame that ends the round.
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::pack)).Ok());
  EXPECT_EQ(PlayerIn(Written(101, E::ON_GAME_STATUS_CHANGE), 102)["Cards"], Json::array())
      << "nobody showed: the winner's opponent stays hidden";

  TableSettings settings = DefaultSettings();
  // Three boots make 30, and the chaals bring the pot to 40, 50 and 60. At exactly 50 the round
  // still goes on, as 101's move is accepted; that move takes the pot past the limit and forces
  // the show.
  settings.maxPotAmount = 50;
  MakeTable(settings);
  host.told.clear();
  StartRound({"5c 6c 8d", "2d 7h 9c", "4h 4d 8s"});
  for (int user : {102, 103}) ASSERT_TRUE(table->Act(user, MakeMove(PlayerAction::chaal, 10)).Ok());
  ASSERT_TRUE(table->Act(101, MakeMove(PlayerAction::chaal, 10)).Ok()) << "the pot limit: a show of all three";
  const Json end = Written(102, E::ON_GAME_STATUS_CHANGE);
  EXPECT_EQ(end["Status"], static_cast<int>(GameStatus::roundend));
  EXPECT_EQ(PlayerIn(end, 101)["Cards"], Json(Codes("5c 6c 8d")));
  EXPECT_EQ(PlayerIn(end, 103)["Hand"]["Name"], "Pair");
}

TEST_F(TableEventWriterTest, AShowOfEqualHandsNamesBoth) {
  TableSettings settings = DefaultSettings();
  // A boot of 5 makes the pot odd: 5 + 5 and a show for 5 give 15. The equal hands share it in
  // whole chips, and 101's part reads 7.
  settings.bootAmount = 5;
  MakeTable(settings);
  StartRound({"Kh 9d 4c", "Ks 9c 4d"});
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::show, 5)).Ok());
  const Json end = Written(101, E::ON_GAME_STATUS_CHANGE);
  EXPECT_EQ(PlayerIn(end, 102)["Cards"], Json(Codes("Ks 9c 4d")));
  EXPECT_EQ(PlayerIn(end, 102)["Hand"]["Name"], "HighCard");
  EXPECT_EQ(PlayerIn(end, 101)["WonAmount"], 7);
}

TEST_F(TableEventWriterTest, TheClosedCardReachesOnlyThePlayerWhoTakesIt) {
  StartRound({"5c 6c 8d", "2d 7h 9c", "4h 4d 8s"});  // open 2c, closed 3c
  for (int user : {101, 102, 103}) EXPECT_EQ(Written(user, E::ON_GAME_STATUS_CHANGE)["CloseCard"], "") << user;
  // 102 gives up the 7h for the closed 3c. Two things must stay secret from the others: the card
  // taken, and the card given away, which they see as an empty string.
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::exchangecardwithclosecard, 10, "7h")).Ok());
  EXPECT_EQ(Written(102, E::ON_UPDATE_PLAYER_CARDS)["Cards"], Json(Codes("2d 3c 9c"))) << "the taker gets it";
  EXPECT_EQ(Written(102, E::ON_PLAYER_ACTION)["PlayerAction"]["ActionPayload"]["Card"], "7h");
  for (int other : {101, 103}) {
    EXPECT_EQ(Written(other, E::ON_PLAYER_ACTION)["PlayerAction"]["ActionPayload"]["Card"], "") << other;
    // An exchange deals new cards to the taker alone. The last cards told to each other player
    // must still be those of their start frame.
    EXPECT_EQ(Written(other, E::ON_UPDATE_PLAYER_CARDS)["Cards"], PlayerIn(Written(other, E::ON_GAME_STATUS_CHANGE), other)["Cards"])
        << "nobody else's cards change";
  }
  // Both opponents pack, so 102 wins without a show. Even then the closed card is not disclosed in
  // the status frame, not to the player who took it either.
  for (int user : {103, 101}) ASSERT_TRUE(table->Act(user, MakeMove(PlayerAction::pack)).Ok());
  for (int user : {101, 102, 103}) EXPECT_EQ(Written(user, E::ON_GAME_STATUS_CHANGE)["CloseCard"], "") << user;
  EXPECT_EQ(Written(101, E::ON_GAME_STATUS_CHANGE)["Status"], static_cast<int>(GameStatus::roundend));
}

TEST_F(TableEventWriterTest, TheRoundEndRevealsTheDeckWhoseDigestTheStartPromised) {
  StartRound({"5c 6c 8d", "2d 7h 9c", "4h 4d 8s"});  // open 2c, closed 3c
  // Both frames are read before any move, while the deck is still secret. The digest binds the
  // table to a deck that players can check afterwards.
  const std::string commitment = Written(101, E::ON_GAME_STATUS_CHANGE)["DeckCommitment"];
  EXPECT_EQ(commitment.size(), 64u);
  EXPECT_EQ(Written(103, E::ON_GAME_STATUS_CHANGE)["DeckCommitment"], commitment) << "the same promise to all";
  EXPECT_FALSE(Written(101, E::ON_GAME_STATUS_CHANGE).contains("DeckReveal")) << "nothing revealed mid-round";
  for (int user : {102, 103}) ASSERT_TRUE(table->Act(user, MakeMove(PlayerAction::pack)).Ok());

  const Json end = Written(102, E::ON_GAME_STATUS_CHANGE);
  ASSERT_EQ(end["Status"], static_cast<int>(GameStatus::roundend));
  EXPECT_FALSE(end.contains("DeckCommitment"));
  const Json reveal = end["DeckReveal"];
  const std::string salt = reveal["Salt"];
  EXPECT_EQ(salt.size(), 64u);
  EXPECT_EQ(salt.find_first_not_of("0123456789abcdef"), std::string::npos);
  // Rebuilds the text that was hashed: the salt, a colon, then the 52 codes separated by commas.
  // The loop leaves a comma at the end, which must go, because a single extra character gives a
  // different digest.
  std::string text = salt + ":";
  for (const Json& code : reveal["Deck"]) text += code.get<std::string>() + ",";
  text.pop_back();
  EXPECT_EQ(Sha256Hex(text), commitment);

  const std::vector<std::string> deck = reveal["Deck"];
  ASSERT_EQ(deck.size(), 52u);
  // 52 entries and 52 different ones: no card is missing or doubled in the revealed deck.
  EXPECT_EQ(std::set<std::string>(deck.begin(), deck.end()).size(), 52u);
  // Cards go out one at a time, starting with 102: 2d, 4h and 5c are the first cards of 102, 103
  // and 101, then come their second and third cards. The open 2c and the closed 3c follow as the
  // tenth and eleventh.
  EXPECT_EQ(std::vector<std::string>(deck.begin(), deck.begin() + 11),
            Codes("2d 4h 5c 7h 4d 6c 9c 8s 8d 2c 3c"))
      << "deal order: round the table from the dealer's left, then the open and the closed card";
}

TEST_F(TableEventWriterTest, EachRoundSealsItsOwnDeckWithAFreshSalt) {
  // Uses a seeded generator instead of a stacked deck, so that both rounds are really shuffled and
  // salted. Host and clock stay the fixture's, so Written works as before.
  SeededRandom seeded(7);
  table = std::make_unique<Table>(DefaultSettings(), clock, seeded, host);
  SeatPlayers(2);
  clock.AdvanceBy(table->Settings().waitingTime + table->Settings().setupTime);
  const std::string first = Written(101, E::ON_GAME_STATUS_CHANGE)["DeckCommitment"];
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::pack)).Ok());
  // The salt appears only when a round has ended, so the two salts are read at the two round ends,
  // while the digests are read at the two starts.
  const std::string firstSalt = Written(101, E::ON_GAME_STATUS_CHANGE)["DeckReveal"]["Salt"];
  clock.AdvanceBy(table->Settings().nextRoundDelay + table->Settings().setupTime);
  ASSERT_EQ(table->Status(), GameStatus::roundstart);
  EXPECT_NE(Written(101, E::ON_GAME_STATUS_CHANGE)["DeckCommitment"], first);
  // In the second round 101 has the first turn, so this time it is 101 who packs.
  ASSERT_TRUE(table->Act(101, MakeMove(PlayerAction::pack)).Ok());
  EXPECT_NE(Written(101, E::ON_GAME_STATUS_CHANGE)["DeckReveal"]["Salt"], firstSalt);
}

// The ledger fails at three moments in turn: at a stake in the middle of a round, at the payout,
// and at the boots. Each time the table must end in gamecancel, and no win or deal may be shown
// that was not recorded.
TEST_F(TableEventWriterTest, AStakeTheLedgerCannotRecordCallsTheRoundOffWithEveryChipBack) {
  StartRound({"5c 6c 8d", "2d 7h 9c", "4h 4d 8s"});
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::chaal, 10)).Ok());
  // Switched on after 102's chaal was recorded. The refund must therefore cover stakes of
  // different size: 20 for 102, but only the boot of 10 for 101 and 103.
  host.ledgerFails = true;
  const ApiReply refused = table->Act(103, MakeMove(PlayerAction::chaal, 10));
  EXPECT_EQ(refused.statusCode, 503);
  EXPECT_EQ(refused.message, Table::kChipsNotRecorded);
  EXPECT_TRUE(table->IsClosed());
  for (int user : {101, 102, 103}) {
    const Json closed = Written(user, E::ON_GAME_STATUS_CHANGE);
    EXPECT_EQ(closed["Status"], static_cast<int>(GameStatus::gamecancel)) << user;
    EXPECT_EQ(closed["Message"], Table::kChipsNotRecorded) << user;
    EXPECT_EQ(PlayerIn(closed, user)["CurrentBalance"], 1000) << user << ": the stakes are back";
    EXPECT_FALSE(table->IsSeated(user));
  }
  EXPECT_TRUE(host.payouts.empty()) << "no winner is paid what was never recorded";

  MakeTable();
  host.told.clear();
  host.ledgerFails = false;
  StartRound({"5c 6c 8d", "2d 7h 9c"});
  host.ledgerFails = true;  // the payout cannot be recorded
  // The pack leaves 101 as the winner and so triggers the payout that fails. 101 must end with the
  // 1000 chips of the start, not with the pot.
  table->Act(102, MakeMove(PlayerAction::pack));
  const Json called = Written(101, E::ON_GAME_STATUS_CHANGE);
  EXPECT_EQ(called["Status"], static_cast<int>(GameStatus::gamecancel)) << "no round end shows an unrecorded win";
  EXPECT_EQ(called["Message"], Table::kChipsNotRecorded);
  EXPECT_EQ(PlayerIn(called, 101)["CurrentBalance"], 1000);
  EXPECT_EQ(PlayerIn(called, 101)["IsGameWon"], false);

  MakeTable();
  host.told.clear();
  // The ledger still fails from the part before. No round will start here, so the steps are made
  // one by one: stack the deck, seat the players, let the waiting and setup times pass.
  StackFirstRound({"5c 6c 8d", "2d 7h 9c"});
  SeatPlayers(2);
  clock.AdvanceBy(table->Settings().waitingTime + table->Settings().setupTime);
  EXPECT_TRUE(table->IsClosed()) << "a boot that cannot be recorded starts no round";
  EXPECT_EQ(Written(101, E::ON_GAME_STATUS_CHANGE)["Status"], static_cast<int>(GameStatus::gamecancel));
  EXPECT_TRUE(host.Events<CardsDealt>(101).empty()) << "no cards dealt";
}

TEST_F(TableEventWriterTest, AJoinerSeesNoCardsButTheirOwn) {
  StartRound({"5c 6c 8d", "2d 7h 9c"});
  PlayerProfile late;
  late.userId = 300;
  late.name = "Late";
  const JoinOutcome joined = table->Join(late, 1000);
  ASSERT_TRUE(joined.result.Ok());
  // Written from the reply to Join, not from a recorded event, so this path needs its own check
  // that cards are held back. The joiner has no cards in the running round.
  const Json lateView = WriteTableView(joined.table, 300);
  ASSERT_EQ(lateView["Players"].size(), 3u);
  for (const Json& player : lateView["Players"]) EXPECT_EQ(player["Cards"], Json::array());
  EXPECT_EQ(lateView["TurnSitIndex"], 1);
  EXPECT_EQ(Written(101, E::ON_JOIN_ROOM)["UserId"], 300);

  PlayerProfile again;
  again.userId = 101;
  // 101 still has a seat, so joining again returns the running round with 101's own cards. The 0
  // chips given here do not stand in the way.
  const Json rejoin = WriteTableView(table->Join(again, 0).table, 101);
  EXPECT_EQ(PlayerIn(rejoin, 101)["Cards"], Json(Codes("5c 6c 8d")));
  EXPECT_EQ(PlayerIn(rejoin, 102)["Cards"], Json::array());
}

TEST_F(TableEventWriterTest, TheLastStatusCarriesEachPlayersResult) {
  SeatPlayers(1);
  // A single player gets no opponent within the 20 seconds of waiting, so the table is cancelled
  // with nothing won or lost.
  clock.AdvanceBy(20s);
  const Json cancel = Written(101, E::ON_GAME_STATUS_CHANGE);
  EXPECT_EQ(cancel["Status"], static_cast<int>(GameStatus::gamecancel));
  EXPECT_EQ(cancel["Players"][0]["WonLostAmount"], 0);

  TableSettings settings = DefaultSettings();
  settings.type = GameType::RealMoney;
  // With one game to play, the first round end leads on to the end of the whole table, which
  // follows 5 seconds later.
  settings.numberOfGames = 1;
  MakeTable(settings);
  host.told.clear();
  StartRound({"As Ad 5c", "Ks Kd Ac"});
  EXPECT_FALSE(Written(101, E::ON_GAME_STATUS_CHANGE)["Players"][0].contains("WonLostAmount"));
  // Two boots and the show make a pot of 30. 101 wins with the pair of aces, having paid only the
  // boot of 10, so the result is 30 - 10 = 20.
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::show, 10)).Ok());
  clock.AdvanceBy(5s);
  const Json over = Written(102, E::ON_GAME_STATUS_CHANGE);
  EXPECT_EQ(over["Status"], static_cast<int>(GameStatus::gameover));
  EXPECT_EQ(over["NumberOfGamesCompleted"], 1);
  EXPECT_TRUE(PlayerIn(over, 101)["IsPrizePoolWon"]);
  EXPECT_FALSE(PlayerIn(over, 102)["IsPrizePoolWon"]);
  EXPECT_EQ(PlayerIn(over, 101)["WonLostAmount"], 20);
}

TEST_F(TableEventWriterTest, AWildJokerRoundNamesItsJoker) {
  TableSettings settings = DefaultSettings();
  settings.mode = GameMode::TvJ;
  MakeTable(settings);
  // The joker 7d makes every seven wild, so 101's 7c fills the gap beside Kh and Qs. The suits
  // differ, hence Sequence and not PureSequence.
  StackFirstRound({"7c Kh Qs", "As Ad 4c"}, "2c", "3c", "7d");
  SeatPlayers(2);
  clock.AdvanceBy(22s);
  EXPECT_EQ(Written(101, E::ON_GAME_STATUS_CHANGE)["WildJokerCard"], "7d");
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::show, 10)).Ok());
  EXPECT_EQ(PlayerIn(Written(101, E::ON_GAME_STATUS_CHANGE), 101)["Hand"]["Name"], "Sequence");
}

// The frames as the client reads them, key for key and in order.
TEST_F(TableEventWriterTest, EveryEventIsWrittenInTheKeysAndOrderTheClientReads) {
  StackFirstRound({"5c 6c 8d", "2d 7h 9c", "4h 4d 8s"});
  SeatPlayers(2);
  // Comparing the dumped text also catches a key that is moved, added or dropped. Only 101 is
  // listed, because this frame was told when the first player sat down; those who come later are
  // announced by ON_JOIN_ROOM.
  EXPECT_EQ(Written(101, E::ON_GAME_STATUS_CHANGE).dump(),
            R"({"RoomId":"Tv3_1","GameMode":0,"GameType":0,"BootAmount":10,"MaxChaalAmount":80,"MaxPotAmount":1000,)"
            R"("PotAmount":0,"IsPrivate":false,"Status":1,"NumberOfGames":0,"NumberOfGamesCompleted":0,"Players":[)"
            R"({"UserId":101,"RoomId":"Tv3_1","Name":"Player 101","LoginType":0,"ProfileImageType":0,)"
            R"("ProfileImage":0,"SitIndex":0,"CurrentBalance":1000,"Status":0,"Cards":[],"Hand":{"Name":"","Score":0},)"
            R"("IsGameWon":false,"WonAmount":0,"TotalWonAmount":0,"IsPrizePoolWon":false,"WonPrizePoolAmount":0}],)"
            R"("LeftWaitingForOpponentsTimeInSeconds":20})");
  PlayerProfile third;
  third.userId = 103;
  third.name = "Player 103";
  ASSERT_TRUE(table->Join(third, 1000).result.Ok());
  EXPECT_EQ(Written(101, E::ON_JOIN_ROOM).dump(),
            R"({"UserId":103,"RoomId":"Tv3_1","Name":"Player 103","LoginType":0,"ProfileImageType":0,)"
            R"("ProfileImage":0,"SitIndex":2,"CurrentBalance":1000,"Status":0,"Cards":[],"Hand":{"Name":"","Score":0},)"
            R"("IsGameWon":false,"WonAmount":0,"TotalWonAmount":0,"IsPrizePoolWon":false,"WonPrizePoolAmount":0})");
  clock.AdvanceBy(22s);
  const Json start = Written(102, E::ON_GAME_STATUS_CHANGE);
  EXPECT_EQ(PlayerIn(start, 102).dump(),
            R"({"UserId":102,"RoomId":"Tv3_1","Name":"Player 102","LoginType":0,"ProfileImageType":0,)"
            R"("ProfileImage":0,"SitIndex":1,"CurrentBalance":990,"Status":1,"Cards":["2d","7h","9c"],)"
            R"("Hand":{"Name":"HighCard","Score":2418},"IsGameWon":false,"WonAmount":0,"TotalWonAmount":0,)"
            R"("IsPrizePoolWon":false,"WonPrizePoolAmount":0})");
  // The players were compared above, so they are cut out and the rest of the frame is checked by
  // itself. The digest is copied from the frame, which tests its key and its place but not its
  // value.
  Json round = start;
  round.erase("Players");
  EXPECT_EQ(round.dump(),
            R"({"RoomId":"Tv3_1","GameMode":0,"GameType":0,"BootAmount":10,"MaxChaalAmount":80,"MaxPotAmount":1000,)"
            R"("PotAmount":30,"IsPrivate":false,"Status":3,"NumberOfGames":0,"NumberOfGamesCompleted":0,)"
            R"("RoundId":"1","DealSitIndex":0,"OpenCard":"2c","CloseCard":"","TurnTimeInSeconds":30,)"
            R"("ChaalAmount":10,"TurnSitIndex":1,"LeftTurnTimeInSeconds":30,"DeckCommitment":")" +
                start.value("DeckCommitment", "") + R"("})");
  EXPECT_EQ(Written(102, E::ON_UPDATE_PLAYER_CARDS).dump(), R"({"RoomId":"Tv3_1","Cards":["2d","7h","9c"]})");
  EXPECT_EQ(Written(101, E::ON_PLAYER_TURN_CHANGE).dump(),
            R"({"RoomId":"Tv3_1","TurnSitIndex":1,"ChaalAmount":10,"LeftTurnTimeInSeconds":30})");

  // Written anew at each call, so it gives the latest action as 101, who watches from outside,
  // would read it.
  const auto action = [&] { return Written(101, E::ON_PLAYER_ACTION).dump(); };
  // Taking the open card is public, so the card given for it is named to everyone, unlike in an
  // exchange with the closed card.
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::exchangecardwithopencard, 10, "7h")).Ok());
  EXPECT_EQ(action(), R"({"RoomId":"Tv3_1","PlayerAction":{"Action":2,"UserId":102,"SitIndex":1,)"
                      R"("ActionPayload":{"BetAmount":10,"Card":"7h"}}})");
  ASSERT_TRUE(table->Act(103, MakeMove(PlayerAction::sideshowrequest, 10)).Ok());
  EXPECT_EQ(action(), R"({"RoomId":"Tv3_1","PlayerAction":{"Action":4,"UserId":103,"SitIndex":2,)"
                      R"("ActionPayload":{"BetAmount":10,"ResponderUserId":102}}})");
  // Both hands go to 103, and 102's shows the 2c taken for the 7h a moment ago. The pair of fours
  // beats the pair of twos, so 102 is out of the round. What 101 learns is the acceptance, without
  // cards.
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::sideshowresponse, std::nullopt, std::nullopt, true)).Ok());
  EXPECT_EQ(Written(103, E::ON_SIDE_SHOW_REQUEST_ACCEPTED).dump(),
            R"({"RoomId":"Tv3_1","Players":[{"UserId":103,"Cards":["4h","4d","8s"]},)"
            R"({"UserId":102,"Cards":["2d","2c","9c"]}]})");
  EXPECT_EQ(action(), R"({"RoomId":"Tv3_1","PlayerAction":{"Action":7,"UserId":102,"SitIndex":1,)"
                      R"("ActionPayload":{}}})");
  // Twice the current chaal of 10. The turn has come to 101, since the side show is settled.
  ASSERT_TRUE(table->Act(101, MakeMove(PlayerAction::chaal2x, 20)).Ok());
  EXPECT_EQ(action(), R"({"RoomId":"Tv3_1","PlayerAction":{"Action":1,"UserId":101,"SitIndex":0,)"
                      R"("ActionPayload":{"BetAmount":20}}})");
  ASSERT_TRUE(table->Chat(103, "hello there").Ok());
  EXPECT_EQ(Written(101, E::ON_RECEIVE_MESSAGE).dump(),
            R"({"RoomId":"Tv3_1","SenderUserId":103,"MessagePayload":{"Text":"hello there"}})");
  // With 102 out since the side show, this leave puts 101 alone in the round and ends it. 102
  // still sits at the table and hears of that end.
  ASSERT_TRUE(table->Leave(103).result.Ok());
  EXPECT_EQ(Written(101, E::ON_LEAVE_ROOM).dump(), R"({"RoomId":"Tv3_1","UserId":103})");
  EXPECT_EQ(NamesWrittenFor(102).back(), E::ON_GAME_STATUS_CHANGE) << "the leaver's going ended the round";
}

}  // namespace
}  // namespace tarvolo::server::testing
