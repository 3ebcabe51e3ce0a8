#include "server/game/Table.h"

#include "tests/server/game/TableFixture.h"

namespace tarvolo::server::testing {
namespace {

using E = EventName;

TEST_F(TableFixture, RunsFromWaitingToRoundStartAndShowsEachPlayerOnlyTheirOwnCards) {
  StackFirstRound({"As Ks Qs", "2d 7h 9c"});
  SeatPlayers(2);
  EXPECT_EQ(host.Last(101, E::ON_GAME_STATUS_CHANGE)["LeftWaitingForOpponentsTimeInSeconds"], 20);
  EXPECT_EQ(host.Last(101, E::ON_JOIN_ROOM)["SitIndex"], 1);

  clock.AdvanceBy(20s - 1ms);
  EXPECT_EQ(table->Status(), GameStatus::waitingforopponents);
  clock.AdvanceBy(1ms);
  EXPECT_EQ(host.Last(102, E::ON_GAME_STATUS_CHANGE)["Status"], static_cast<int>(GameStatus::roundsetup));
  clock.AdvanceBy(2s);

  const Json view = host.Last(101, E::ON_GAME_STATUS_CHANGE);
  EXPECT_EQ(view["Status"], static_cast<int>(GameStatus::roundstart));
  EXPECT_EQ(view["PotAmount"], 20);
  EXPECT_EQ(view["DealSitIndex"], 0);
  EXPECT_EQ(view["TurnSitIndex"], 1);
  EXPECT_EQ(view["ChaalAmount"], 10);
  EXPECT_EQ(view["OpenCard"], "2c");
  EXPECT_EQ(PlayerIn(view, 101)["Cards"], Json(Codes("As Ks Qs")));
  EXPECT_EQ(PlayerIn(view, 101)["Hand"]["Name"], "PureSequence");
  EXPECT_EQ(PlayerIn(view, 101)["CurrentBalance"], 990);
  EXPECT_EQ(PlayerIn(view, 102)["Cards"], Json::array());
  EXPECT_EQ(PlayerIn(view, 102)["Hand"]["Name"], "");
  EXPECT_EQ(PlayerIn(host.Last(102, E::ON_GAME_STATUS_CHANGE), 101)["Cards"], Json::array());
  EXPECT_EQ(host.Last(102, E::ON_UPDATE_PLAYER_CARDS)["Cards"], Json(Codes("2d 7h 9c")));
  EXPECT_EQ(host.Last(101, E::ON_PLAYER_TURN_CHANGE)["TurnSitIndex"], 1);
  for (const Sent& s : host.sent) {
    if (s.event == E::ON_UPDATE_PLAYER_CARDS) {
      EXPECT_EQ(s.payload["Cards"], PlayerIn(host.Last(s.userId, E::ON_GAME_STATUS_CHANGE), s.userId)["Cards"]);
    }
  }
}

TEST_F(TableFixture, CancelsTheGameWhenNobodyComes) {
  SeatPlayers(1);
  clock.AdvanceBy(20s);
  EXPECT_EQ(host.waitingTimeUps, 1);
  const Json cancel = host.Last(101, E::ON_GAME_STATUS_CHANGE);
  EXPECT_EQ(cancel["Status"], static_cast<int>(GameStatus::gamecancel));
  EXPECT_EQ(cancel["Players"][0]["WonLostAmount"], 0);
  EXPECT_EQ(host.freed, std::vector<int>{101});
  EXPECT_TRUE(host.emptied);
  EXPECT_FALSE(table->Join(PlayerProfile{.userId = 7, .name = "Late", .loginType = 0, .profileImageType = 0,
                                         .profileImage = 0, .isBot = false},
                           1000)
                   .result.Ok());
}

TEST_F(TableFixture, RejectsMovesTheRulesDoNotAllowWithoutChangingAnything) {
  StartRound({"As Ks Qs", "2d 7h 9c", "4h 4d 8s"});  // the turn is seat 1, user 102
  struct Case {
    int user;
    Move move;
  };
  const std::vector<Case> cases = {
      {101, MakeMove(PlayerAction::chaal, 10)},                                  // out of turn
      {102, MakeMove(PlayerAction::chaal, 20)},                                  // not the chaal amount
      {102, MakeMove(PlayerAction::chaal)},                                      // no amount
      {102, MakeMove(PlayerAction::chaal2x, 10)},                                // a chaal 2x pays double
      {102, MakeMove(PlayerAction::exchangecardwithopencard, 10, "As")},         // a card not held
      {102, MakeMove(PlayerAction::exchangecardwithclosecard, 10, "bad")},       // no card at all
      {102, MakeMove(PlayerAction::exchangecardwithopencard, 30, "2d")},         // neither chaal nor double
      {102, MakeMove(PlayerAction::show, 10)},                                   // three still in
      {102, MakeMove(PlayerAction::sideshowresponse, std::nullopt, std::nullopt, true)},  // nobody asked
      {999, MakeMove(PlayerAction::pack)},                                       // not seated
  };
  const std::size_t eventsBefore = host.sent.size();
  const Chips chipsBefore = table->ChipsOnTable();
  for (const Case& c : cases) {
    const RequestResult result = table->Act(c.user, c.move);
    EXPECT_EQ(result.statusCode, 422) << static_cast<int>(c.move.action);
    EXPECT_FALSE(result.message.empty());
  }
  EXPECT_EQ(host.sent.size(), eventsBefore);
  EXPECT_EQ(table->ChipsOnTable(), chipsBefore);
  EXPECT_EQ(table->SightOf(102).chips, 990);
  EXPECT_TRUE(table->SightOf(102).myTurn);

  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::pack)).Ok());
  EXPECT_EQ(table->Act(102, MakeMove(PlayerAction::chaal, 10)).message, "You have packed this round");
}

TEST_F(TableFixture, ATurnNotPlayedInTimePacksAndTheLastPlayerInTakesThePot) {
  StartRound({"2d 7h 9c", "As Ks Qs"});
  clock.AdvanceBy(30s - 1ms);
  EXPECT_EQ(table->Status(), GameStatus::roundstart);
  clock.AdvanceBy(1ms);
  const Json pack = host.Last(101, E::ON_PLAYER_ACTION)["PlayerAction"];
  EXPECT_EQ(pack["Action"], static_cast<int>(PlayerAction::pack));
  EXPECT_EQ(pack["UserId"], 102);

  const Json end = host.Last(101, E::ON_GAME_STATUS_CHANGE);
  EXPECT_EQ(end["Status"], static_cast<int>(GameStatus::roundend));
  EXPECT_EQ(end["PotAmount"], 20);
  EXPECT_TRUE(PlayerIn(end, 101)["IsGameWon"]);
  EXPECT_EQ(PlayerIn(end, 101)["WonAmount"], 20);
  EXPECT_EQ(PlayerIn(end, 101)["CurrentBalance"], 1010);
  EXPECT_EQ(PlayerIn(end, 102)["Cards"], Json::array()) << "nobody showed: the winner's opponent stays hidden";
  EXPECT_EQ(host.settled, (std::map<int, Chips>{{101, 10}, {102, -10}}));
  ASSERT_EQ(host.rounds.size(), 1u);
  EXPECT_EQ(host.rounds[0].seats[1].handName, "") << "a packed hand is not named";

  clock.AdvanceBy(15s - 1ms);
  EXPECT_EQ(table->Status(), GameStatus::roundend);
  clock.AdvanceBy(1ms);
  EXPECT_EQ(table->Status(), GameStatus::roundsetup);
  clock.AdvanceBy(2s);
  EXPECT_EQ(host.Last(101, E::ON_GAME_STATUS_CHANGE)["DealSitIndex"], 1) << "the dealer moves on";
  EXPECT_EQ(host.Last(101, E::ON_GAME_STATUS_CHANGE)["TurnSitIndex"], 0);
}

struct SideShowCase {
  const char* name;
  std::string asked;      // seat 1, user 102, the previous player still in
  std::string requester;  // seat 2, user 103
  std::optional<bool> answer;
  std::optional<int> packs;
};

// Test names and failures show the case's name, not the bytes of the record.
void PrintTo(const SideShowCase& c, std::ostream* os) { *os << c.name; }

class SideShowTest : public TableFixture, public ::testing::WithParamInterface<SideShowCase> {};

TEST_P(SideShowTest, ComparesOnlyWhenAcceptedAndThenPlayGoesOn) {
  const SideShowCase& c = GetParam();
  StartRound({"5c 6c 8d", c.asked, c.requester});
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::chaal, 10)).Ok());
  ASSERT_TRUE(table->Act(103, MakeMove(PlayerAction::sideshowrequest, 10)).Ok());
  EXPECT_EQ(host.Last(101, E::ON_PLAYER_ACTION)["PlayerAction"]["ActionPayload"]["ResponderUserId"], 102);
  EXPECT_EQ(table->SideShowRequesterAsking(102), 103);
  EXPECT_EQ(table->Act(101, MakeMove(PlayerAction::pack)).message, "A side show waits for an answer");

  if (c.answer) {
    ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::sideshowresponse, std::nullopt, std::nullopt, *c.answer)).Ok());
  } else {
    clock.AdvanceBy(10s - 1ms);
    EXPECT_FALSE(host.Last(101, E::ON_PLAYER_TURN_CHANGE)["TurnSitIndex"] == 0);
    clock.AdvanceBy(1ms);
  }
  const auto revealedTo = host.Recipients(E::ON_SIDE_SHOW_REQUEST_ACCEPTED);
  if (c.answer == true) {
    EXPECT_EQ(revealedTo, (std::vector<int>{103, 102}));
    EXPECT_EQ(host.Last(102, E::ON_SIDE_SHOW_REQUEST_ACCEPTED)["Players"][1]["Cards"], Json(Codes(c.asked)));
  } else {
    EXPECT_TRUE(revealedTo.empty());
  }
  const Json last = host.Last(101, E::ON_PLAYER_ACTION)["PlayerAction"];
  if (c.packs) {
    EXPECT_EQ(last["Action"], static_cast<int>(PlayerAction::pack));
    EXPECT_EQ(last["UserId"], *c.packs);
  } else {
    EXPECT_NE(last["Action"], static_cast<int>(PlayerAction::pack));
  }
  EXPECT_EQ(host.Last(101, E::ON_PLAYER_TURN_CHANGE)["TurnSitIndex"], 0) << "the turn passes on from the requester";
  EXPECT_EQ(table->ChipsOnTable(), 3000);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SideShowTest,
    ::testing::Values(SideShowCase{"AcceptedLowerAskedPacks", "2d 7h 9c", "4h 4d 8s", true, 102},
                      SideShowCase{"AcceptedLowerRequesterPacks", "4h 4d 8s", "2d 7h 9c", true, 103},
                      SideShowCase{"AcceptedEqualRequesterPacks", "Kh 9d 4c", "Ks 9c 4d", true, 103},
                      SideShowCase{"Rejected", "2d 7h 9c", "4h 4d 8s", false, std::nullopt},
                      SideShowCase{"Unanswered", "2d 7h 9c", "4h 4d 8s", std::nullopt, std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(TableFixture, AShowRevealsBothHandsAndEqualHandsShareWithTheOddChipAfterTheDealer) {
  TableSettings settings = DefaultSettings();
  settings.bootAmount = 5;
  MakeTable(settings);
  StartRound({"Kh 9d 4c", "Ks 9c 4d"});
  ASSERT_EQ(table->Act(102, MakeMove(PlayerAction::chaal, 10)).statusCode, 422);
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::show, 5)).Ok());
  const Json end = host.Last(101, E::ON_GAME_STATUS_CHANGE);
  EXPECT_EQ(end["PotAmount"], 15);
  EXPECT_EQ(PlayerIn(end, 102)["WonAmount"], 8) << "seat 1 is the first after the dealer";
  EXPECT_EQ(PlayerIn(end, 101)["WonAmount"], 7);
  EXPECT_EQ(PlayerIn(end, 102)["Cards"], Json(Codes("Ks 9c 4d")));
  EXPECT_EQ(PlayerIn(end, 102)["Hand"]["Name"], "HighCard");
  EXPECT_EQ(host.settled[101] + host.settled[102], 0);
}

TEST_F(TableFixture, AShowGoesToTheBetterHand) {
  StartRound({"As Ad 5c", "Ks Kd Ac"});
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::show, 10)).Ok());
  const Json end = host.Last(102, E::ON_GAME_STATUS_CHANGE);
  EXPECT_TRUE(PlayerIn(end, 101)["IsGameWon"]);
  EXPECT_FALSE(PlayerIn(end, 102)["IsGameWon"]);
  EXPECT_EQ(PlayerIn(end, 101)["WonAmount"], 30);
  EXPECT_EQ(PlayerIn(end, 101)["Hand"]["Name"], "Pair");
  ASSERT_EQ(host.rounds.size(), 1u);
  const RoundRecord& record = host.rounds[0];
  EXPECT_EQ(record.potAmount, 30);
  ASSERT_EQ(record.seats.size(), 2u);
  EXPECT_TRUE(record.seats[0].won);
  EXPECT_EQ(record.seats[0].wonAmount, 30);
  EXPECT_EQ(record.seats[1].betAmount, 20);
  EXPECT_EQ(record.seats[1].handName, "Pair");
}

TEST_F(TableFixture, ThePotLimitEndsTheRoundInAShowOfEveryoneStillIn) {
  TableSettings settings = DefaultSettings();
  settings.maxPotAmount = 60;
  MakeTable(settings);
  StartRound({"5c 6c 8d", "2d 7h 9c", "4h 4d 8s"});
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::chaal, 10)).Ok());
  ASSERT_TRUE(table->Act(103, MakeMove(PlayerAction::chaal, 10)).Ok());
  EXPECT_EQ(table->Status(), GameStatus::roundstart) << "a pot of 50 is under the limit";
  ASSERT_TRUE(table->Act(101, MakeMove(PlayerAction::chaal, 10)).Ok());
  const Json end = host.Last(102, E::ON_GAME_STATUS_CHANGE);
  EXPECT_EQ(end["Status"], static_cast<int>(GameStatus::roundend));
  EXPECT_EQ(end["PotAmount"], 60);
  EXPECT_TRUE(PlayerIn(end, 103)["IsGameWon"]);
  EXPECT_EQ(PlayerIn(end, 101)["Cards"], Json(Codes("5c 6c 8d")));
  EXPECT_EQ(PlayerIn(end, 103)["Hand"]["Name"], "Pair");
}

TEST_F(TableFixture, ExchangesSwapWithTheMiddleCardsOncePerRoundAndADoubledBetRaisesTheChaal) {
  StartRound({"5c 6c 8d", "2d 7h 9c", "4h 4d 8s"});  // open 2c, closed 3c
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::exchangecardwithopencard, 20, "7h")).Ok());
  const Json payload = host.Last(101, E::ON_PLAYER_ACTION)["PlayerAction"]["ActionPayload"];
  EXPECT_EQ(payload, (Json{{"BetAmount", 20}, {"Card", "7h"}}));
  EXPECT_EQ(host.Last(101, E::ON_PLAYER_TURN_CHANGE)["ChaalAmount"], 20);
  EXPECT_EQ(table->SightOf(102).cards, (std::vector<Card>{{2, 'd'}, {2, 'c'}, {9, 'c'}}));
  EXPECT_EQ(table->SightOf(101).openCard, (Card{7, 'h'}));

  ASSERT_TRUE(table->Act(103, MakeMove(PlayerAction::exchangecardwithclosecard, 20, "8s")).Ok());
  EXPECT_EQ(table->SightOf(103).cards, (std::vector<Card>{{4, 'h'}, {4, 'd'}, {3, 'c'}}));
  ASSERT_TRUE(table->Act(101, MakeMove(PlayerAction::chaal, 20)).Ok());
  EXPECT_EQ(table->Act(102, MakeMove(PlayerAction::exchangecardwithopencard, 20, "2c")).message,
            "You have already exchanged a card this round");
}

TEST_F(TableFixture, ChaalTwiceDoublesUpToTheChaalLimit) {
  StartRound({"5c 6c 8d", "2d 7h 9c"});
  const std::vector<std::pair<int, Chips>> raises = {{102, 20}, {101, 40}, {102, 80}, {101, 80}};
  for (const auto& [user, bet] : raises) {
    ASSERT_TRUE(table->Act(user, MakeMove(PlayerAction::chaal2x, bet)).Ok()) << bet;
  }
  EXPECT_EQ(host.Last(101, E::ON_PLAYER_TURN_CHANGE)["ChaalAmount"], 80);
}

TEST_F(TableFixture, APlayerJoiningMidRoundSeesNoCardsButTheirOwnAndPlaysFromTheNextRound) {
  StartRound({"5c 6c 8d", "2d 7h 9c"});
  clock.AdvanceBy(10s);
  PlayerProfile late;
  late.userId = 300;
  late.name = "Late";
  const JoinOutcome joined = table->Join(late, 1000);
  ASSERT_TRUE(joined.result.Ok());
  for (const Json& player : joined.content["Players"]) EXPECT_EQ(player["Cards"], Json::array());
  EXPECT_EQ(PlayerIn(joined.content, 300)["Status"], static_cast<int>(PlayerStatus::idle));
  EXPECT_EQ(joined.content["TurnSitIndex"], 1);
  EXPECT_EQ(joined.content["LeftTurnTimeInSeconds"], 20);
  EXPECT_EQ(host.Last(101, E::ON_JOIN_ROOM)["UserId"], 300);
  EXPECT_TRUE(host.Events(300, E::ON_UPDATE_PLAYER_CARDS).empty());
  EXPECT_EQ(table->Act(300, MakeMove(PlayerAction::pack)).message, "You are not playing this round");

  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::pack)).Ok());
  clock.AdvanceBy(17s);  // the next-round delay and the setup
  EXPECT_EQ(host.Events(300, E::ON_UPDATE_PLAYER_CARDS).size(), 1u);
  EXPECT_EQ(table->SightOf(300).cards.size(), 3u);
}

TEST_F(TableFixture, AReturningPlayerGetsTheirSeatAndCardsAgain) {
  StartRound({"5c 6c 8d", "2d 7h 9c"});
  PlayerProfile again;
  again.userId = 101;
  const JoinOutcome rejoin = table->Join(again, 0);
  ASSERT_TRUE(rejoin.result.Ok());
  EXPECT_EQ(table->SeatedCount(), 2);
  EXPECT_EQ(PlayerIn(rejoin.content, 101)["Cards"], Json(Codes("5c 6c 8d")));
  EXPECT_EQ(host.Events(101, E::ON_UPDATE_PLAYER_CARDS).size(), 2u);
}

TEST_F(TableFixture, LeavingMidRoundLeavesTheBetsInThePot) {
  StartRound({"5c 6c 8d", "2d 7h 9c", "4h 4d 8s"});
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::chaal, 10)).Ok());
  const LeaveOutcome left = table->Leave(102);
  ASSERT_TRUE(left.result.Ok());
  EXPECT_EQ(left.wonLostAmount, -20);
  EXPECT_EQ(host.Last(101, E::ON_LEAVE_ROOM)["UserId"], 102);
  EXPECT_TRUE(host.Events(102, E::ON_LEAVE_ROOM).empty());
  EXPECT_EQ(table->SightOf(101).pot, 40);
  EXPECT_TRUE(table->SightOf(103).myTurn);

  const LeaveOutcome second = table->Leave(103);  // in turn: 101 is the last one in
  EXPECT_EQ(second.wonLostAmount, -10);
  EXPECT_EQ(PlayerIn(host.Last(101, E::ON_GAME_STATUS_CHANGE), 101)["WonAmount"], 40);
  EXPECT_EQ(host.settled, (std::map<int, Chips>{{101, 30}, {102, -20}, {103, -10}}));
  EXPECT_EQ(table->Leave(103).result.statusCode, 422);
}

TEST_F(TableFixture, APlayerWithoutChipsForTheBootLeavesBeforeTheNextRound) {
  StartRound({"As Ad Ah", "2d 7h 9c", "3d 5h 9s"}, 20);
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::chaal, 10)).Ok());   // 102 now has 0 chips
  ASSERT_TRUE(table->Act(103, MakeMove(PlayerAction::pack)).Ok());
  ASSERT_TRUE(table->Act(101, MakeMove(PlayerAction::show, 10)).Ok());
  clock.AdvanceBy(15s);
  EXPECT_EQ(host.Last(102, E::ON_LEAVE_ROOM)["UserId"], 102) << "the player is told too";
  EXPECT_EQ(host.Last(101, E::ON_LEAVE_ROOM)["UserId"], 102);
  EXPECT_EQ(host.freed, std::vector<int>{102});
  EXPECT_EQ(table->Status(), GameStatus::roundsetup);
  EXPECT_EQ(table->SeatedCount(), 2);
}

TEST_F(TableFixture, ChatIsEchoedToEverySeatedPlayerTheSenderIncluded) {
  SeatPlayers(3);
  ASSERT_TRUE(table->Chat(102, "hello there").Ok());
  EXPECT_EQ(host.Recipients(E::ON_RECEIVE_MESSAGE), (std::vector<int>{101, 102, 103}));
  EXPECT_EQ(host.Last(101, E::ON_RECEIVE_MESSAGE),
            (Json{{"RoomId", "Tv3_1"}, {"SenderUserId", 102}, {"MessagePayload", {{"Text", "hello there"}}}}));
  EXPECT_EQ(table->Chat(102, "  \t").statusCode, 422);
  EXPECT_EQ(table->Chat(102, std::string(501, 'x')).statusCode, 422);
  EXPECT_EQ(table->Chat(999, "hi").statusCode, 422);
  EXPECT_EQ(host.Recipients(E::ON_RECEIVE_MESSAGE).size(), 3u);
}

TEST_F(TableFixture, WildJokerRoundsNameTheJokerAndJudgeWithIt) {
  TableSettings settings = DefaultSettings();
  settings.mode = GameMode::TvJ;
  MakeTable(settings);
  StackFirstRound({"7c Kh Qs", "As Ad 4c"}, "2c", "3c", "7d");
  SeatPlayers(2);
  clock.AdvanceBy(22s);
  EXPECT_EQ(host.Last(101, E::ON_GAME_STATUS_CHANGE)["WildJokerCard"], "7d");
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::show, 10)).Ok());
  const Json end = host.Last(101, E::ON_GAME_STATUS_CHANGE);
  EXPECT_TRUE(PlayerIn(end, 101)["IsGameWon"]) << "the seven makes A-K-Q";
  EXPECT_EQ(PlayerIn(end, 101)["Hand"]["Name"], "Sequence");
}


TEST_F(TableFixture, TheLastGameOfABundleEndsInGameOverAndFreesEverySeat) {
  TableSettings settings = DefaultSettings();
  settings.type = GameType::RealMoney;
  settings.numberOfGames = 1;
  MakeTable(settings);
  StartRound({"As Ad 5c", "Ks Kd Ac"});
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::show, 10)).Ok());
  clock.AdvanceBy(5s - 1ms);
  EXPECT_EQ(table->Status(), GameStatus::roundend);
  clock.AdvanceBy(1ms);
  const Json over = host.Last(102, E::ON_GAME_STATUS_CHANGE);
  EXPECT_EQ(over["Status"], static_cast<int>(GameStatus::gameover));
  EXPECT_EQ(over["NumberOfGamesCompleted"], 1);
  EXPECT_TRUE(PlayerIn(over, 101)["IsPrizePoolWon"]);
  EXPECT_FALSE(PlayerIn(over, 102)["IsPrizePoolWon"]);
  EXPECT_EQ(host.freed, (std::vector<int>{101, 102}));
  EXPECT_TRUE(host.emptied);
  EXPECT_TRUE(table->IsClosed());
}


TEST_F(TableFixture, TheSideShowAsksThePreviousPlayerStillInAndSurvivesTheirLeaving) {
  StartRound({"5c 6c 8d", "2d 7h 9c", "4h 4d 8s", "Kd Jc 9s"});  // turns: seats 1, 2, 3, 0
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::chaal, 10)).Ok());
  ASSERT_TRUE(table->Act(103, MakeMove(PlayerAction::pack)).Ok());
  ASSERT_TRUE(table->Act(104, MakeMove(PlayerAction::sideshowrequest, 10)).Ok());
  EXPECT_EQ(table->SideShowRequesterAsking(102), 104) << "seat 2 has packed, so seat 1 is asked";

  ASSERT_TRUE(table->Leave(102).result.Ok());
  EXPECT_FALSE(table->SideShowRequesterAsking(102));
  EXPECT_EQ(host.Last(101, E::ON_PLAYER_TURN_CHANGE)["TurnSitIndex"], 0) << "play goes on after the requester";
  EXPECT_TRUE(table->Act(101, MakeMove(PlayerAction::show, 10)).Ok());
  EXPECT_EQ(table->Status(), GameStatus::roundend);
}

}  // namespace
}  // namespace tarvolo::server::testing
