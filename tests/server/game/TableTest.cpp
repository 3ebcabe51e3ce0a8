/*
 * Plays rounds of a three-card betting game on one table and checks what the players are told, who
 * pays and who wins. A test stacks the cards, seats users numbered from 101 in seat 0, then makes
 * moves or advances the clock, and reads the results from the table and from the events and
 * settlements the host recorded. Deadlines are probed 1 ms early and then exactly on time. Unless
 * a test sets other amounts, a player starts with 1000 chips and the boot is 10. Seat 0 deals the
 * first round and seat 1 opens it.
 */
#include "server/game/Table.h"

#include "tests/server/game/TableFixture.h"

namespace tarvolo::server::testing {
namespace {

TEST_F(TableFixture, RunsFromWaitingToRoundStartAndDealsEachPlayerTheirOwnCards) {
  StackFirstRound({"As Ks Qs", "2d 7h 9c"});
  SeatPlayers(2);
  EXPECT_EQ(host.LastTable(101).waitingSecondsLeft, 20);
  EXPECT_EQ(host.Last<PlayerJoined>(101).Player().seat, 1);

  // Stopping 1 ms short proves that the wait lasts the full 20 s: nothing may change at 19.999 s,
  // and the setup stage must begin at 20 s. Setup takes another 2 s before the round starts.
  clock.AdvanceBy(20s - 1ms);
  EXPECT_EQ(table->Status(), GameStatus::waitingforopponents);
  clock.AdvanceBy(1ms);
  EXPECT_EQ(host.LastTable(102).status, GameStatus::roundsetup);
  clock.AdvanceBy(2s);

  const TableState start = host.LastTable(101);
  EXPECT_EQ(start.status, GameStatus::roundstart);
  // Two boots of 10 make the pot 20 and leave each player 1000 - 10 = 990 chips.
  EXPECT_EQ(start.pot, 20);
  EXPECT_EQ(start.dealerSeat, 0);
  EXPECT_EQ(start.turnSeat, 1);
  EXPECT_EQ(start.chaalAmount, 10);
  EXPECT_EQ(start.openCard, (Card{2, 'c'}));
  EXPECT_EQ(SeatIn(start, 101).cards, Cards("As Ks Qs"));
  EXPECT_EQ(SeatIn(start, 101).hand->kind, HandKind::PureSequence);
  EXPECT_EQ(SeatIn(start, 101).chips, 990);
  EXPECT_EQ(host.Last<CardsDealt>(102).cards, Cards("2d 7h 9c"));
  EXPECT_EQ(host.Recipients<CardsDealt>(), (std::vector<int>{101, 102})) << "each player's cards go to them alone";
  EXPECT_EQ(host.Last<TurnChanged>(101).seat, 1);
  // Compares each private deal with the last table sent to the same user, so the event and that
  // player's own view of their seat cannot drift apart. Other kinds of event yield a null pointer
  // and are skipped.
  for (const Told& t : host.told) {
    if (const auto* dealt = std::get_if<CardsDealt>(&t.event.what)) {
      EXPECT_EQ(dealt->cards, SeatIn(host.LastTable(t.userId), t.userId).cards);
    }
  }
}

// A lone player waits the same 20 s, but the table then closes instead of starting a round: the
// seat is freed, nothing is won or lost, and a later Join is refused.
TEST_F(TableFixture, CancelsTheGameWhenNobodyComes) {
  SeatPlayers(1);
  clock.AdvanceBy(20s);
  EXPECT_EQ(host.waitingTimeUps, 1);
  const TableState cancel = host.Last<GameClosed>(101).table;
  EXPECT_EQ(cancel.status, GameStatus::gamecancel);
  EXPECT_EQ(cancel.seats.at(0).wonLost, 0);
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
  // Each entry breaks a rule in the state StartRound leaves: three players in, user 102 to move, a
  // chaal amount of 10 and no side show pending. A change to the stacked cards or the boot can
  // make an entry fail for another reason, or even become legal.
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
  // Events and chips are noted before the moves, because a refusal must neither tell anyone
  // anything nor move a chip. A refused move also leaves the turn where it was, which is why one
  // unchanged state serves the whole list.
  const std::size_t eventsBefore = host.told.size();
  const Chips chipsBefore = table->ChipsOnTable();
  for (const Case& c : cases) {
    const ApiReply result = table->Act(c.user, c.move);
    EXPECT_EQ(result.statusCode, 422) << static_cast<int>(c.move.action);
    EXPECT_FALSE(result.message.empty());
  }
  EXPECT_EQ(host.told.size(), eventsBefore);
  EXPECT_EQ(table->ChipsOnTable(), chipsBefore);
  EXPECT_EQ(table->SightOf(102).chips, 990);
  EXPECT_TRUE(table->SightOf(102).myTurn);

  // The turn has moved on after this pack, so the next move is both out of turn and from a packed
  // player. The expected message shows that the packed state is reported first.
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::pack)).Ok());
  EXPECT_EQ(table->Act(102, MakeMove(PlayerAction::chaal, 10)).message, "You have packed this round");
}

// A turn lasts 30 s. When it runs out the table packs for the player, and with two players that
// leaves one, who takes the pot without a show.
TEST_F(TableFixture, ATurnNotPlayedInTimePacksAndTheLastPlayerInTakesThePot) {
  StartRound({"2d 7h 9c", "As Ks Qs"});
  clock.AdvanceBy(30s - 1ms);
  EXPECT_EQ(table->Status(), GameStatus::roundstart);
  clock.AdvanceBy(1ms);
  const PlayerActed pack = host.Last<PlayerActed>(101);
  EXPECT_EQ(pack.action, PlayerAction::pack);
  EXPECT_EQ(pack.userId, 102);

  const TableState end = host.LastTable(101);
  EXPECT_EQ(end.status, GameStatus::roundend);
  EXPECT_EQ(end.pot, 20);
  EXPECT_TRUE(SeatIn(end, 101).isGameWon);
  EXPECT_EQ(SeatIn(end, 101).wonThisRound, 20);
  // 1000 less the boot of 10 plus the pot of 20. The settlement below carries the net amounts
  // instead, +10 and -10, which cancel out.
  EXPECT_EQ(SeatIn(end, 101).chips, 1010);
  EXPECT_FALSE(SeatIn(end, 102).revealed) << "nobody showed: the winner's opponent stays hidden";
  EXPECT_EQ(host.settled, (std::map<int, Chips>{{101, 10}, {102, -10}}));
  ASSERT_EQ(host.rounds.size(), 1u);
  EXPECT_EQ(host.rounds[0].seats[1].handName, "") << "a packed hand is not named";

  // The finished round stays on view for 15 s before the next setup, which again takes 2 s. The
  // deal then passes from seat 0 to seat 1, so the first turn wraps round to seat 0.
  clock.AdvanceBy(15s - 1ms);
  EXPECT_EQ(table->Status(), GameStatus::roundend);
  clock.AdvanceBy(1ms);
  EXPECT_EQ(table->Status(), GameStatus::roundsetup);
  clock.AdvanceBy(2s);
  EXPECT_EQ(host.LastTable(101).dealerSeat, 1) << "the dealer moves on";
  EXPECT_EQ(host.LastTable(101).turnSeat, 0);
}

// One outcome of a side show among three players, where user 103 asks user 102 to compare hands.
// The third player, user 101, holds the same cards in each case and only looks on.
struct SideShowCase {
  const char* name;
  std::string asked;      // seat 1, user 102, the previous player still in
  std::string requester;  // seat 2, user 103
  // True accepts, false rejects, and an empty value lets the answer time run out.
  std::optional<bool> answer;
  // The user who must pack after the comparison, or empty when nobody packs.
  std::optional<int> packs;
};

// Test names and failures show the case's name, not the bytes of the record.
void PrintTo(const SideShowCase& c, std::ostream* os) { *os << c.name; }

class SideShowTest : public TableFixture, public ::testing::WithParamInterface<SideShowCase> {};

TEST_P(SideShowTest, ComparesOnlyWhenAcceptedAndThenPlayGoesOn) {
  const SideShowCase& c = GetParam();
  // Seat 1 has to bet first so that the turn reaches seat 2, the requester. The player before the
  // requester is then user 102.
  StartRound({"5c 6c 8d", c.asked, c.requester});
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::chaal, 10)).Ok());
  ASSERT_TRUE(table->Act(103, MakeMove(PlayerAction::sideshowrequest, 10)).Ok());
  EXPECT_EQ(host.Last<PlayerActed>(101).responderUserId, 102);
  EXPECT_EQ(table->SideShowRequesterAsking(102), 103);
  // User 101 is still in the round, yet may not even pack while the request is open.
  EXPECT_EQ(table->Act(101, MakeMove(PlayerAction::pack)).message, "A side show waits for an answer");

  // Tests whether there is an answer at all, not whether it is yes; a rejection takes this branch
  // too.
  if (c.answer) {
    ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::sideshowresponse, std::nullopt, std::nullopt, *c.answer)).Ok());
  } else {
    // The table waits for the 10 s window plus the grace period. One millisecond before that total
    // the turn must not have reached seat 0; at the total the request lapses.
    clock.AdvanceBy(10s + Table::kSideShowAnswerGrace - 1ms);
    EXPECT_NE(host.Last<TurnChanged>(101).seat, 0) << "an answer sent at the window's end is still on its way";
    clock.AdvanceBy(1ms);
  }
  const auto revealedTo = host.Recipients<SideShowHands>();
  // An empty optional is not equal to true, so rejected and unanswered cases share the other
  // branch, where no cards may be shown to anyone.
  if (c.answer == true) {
    // The requester is told first and the asked player second, and the hands inside the event come
    // in the same order, hence index 1 for the asked cards below.
    EXPECT_EQ(revealedTo, (std::vector<int>{103, 102}));
    EXPECT_EQ(host.Last<SideShowHands>(102).players.at(1).cards, Cards(c.asked));
  } else {
    EXPECT_TRUE(revealedTo.empty());
  }
  const PlayerActed last = host.Last<PlayerActed>(101);
  if (c.packs) {
    EXPECT_EQ(last.action, PlayerAction::pack);
    EXPECT_EQ(last.userId, *c.packs);
  } else {
    EXPECT_NE(last.action, PlayerAction::pack);
  }
  EXPECT_EQ(host.Last<TurnChanged>(101).seat, 0) << "the turn passes on from the requester";
  // The total counts the pot as well as the seats, so three stakes of 1000 stay 3000 whatever has
  // been bet.
  EXPECT_EQ(table->ChipsOnTable(), 3000);
}

// A pair of fours beats nine high in either direction. In the equal case both hands are K-9-4
// without a flush, and the tie goes against the requester, who packs.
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
  // The settings are a local copy, so a change reaches the table only through MakeTable, which has
  // to run before the players are seated.
  MakeTable(settings);
  StartRound({"Kh 9d 4c", "Ks 9c 4d"});
  ASSERT_EQ(table->Act(102, MakeMove(PlayerAction::chaal, 10)).statusCode, 422);
  // With a boot of 5 the chaal amount is 5, which is why 10 was refused above. The show adds 5 to
  // the two boots, for a pot of 15, and equal hands split that into 7 each with one chip over.
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::show, 5)).Ok());
  const TableState end = host.LastTable(101);
  EXPECT_EQ(end.pot, 15);
  EXPECT_EQ(SeatIn(end, 102).wonThisRound, 8) << "seat 1 is the first after the dealer";
  EXPECT_EQ(SeatIn(end, 101).wonThisRound, 7);
  EXPECT_TRUE(SeatIn(end, 101).revealed && SeatIn(end, 102).revealed);
  EXPECT_EQ(SeatIn(end, 102).cards, Cards("Ks 9c 4d"));
  EXPECT_EQ(SeatIn(end, 102).hand->kind, HandKind::HighCard);
  // User 102 put in 10 and got 8 back, user 101 put in 5 and got 7: -2 and +2.
  EXPECT_EQ(host.settled[101] + host.settled[102], 0);
}

TEST_F(TableFixture, AShowGoesToTheBetterHand) {
  StartRound({"As Ad 5c", "Ks Kd Ac"});
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::show, 10)).Ok());
  const TableState end = host.LastTable(102);
  EXPECT_TRUE(SeatIn(end, 101).isGameWon);
  EXPECT_FALSE(SeatIn(end, 102).isGameWon);
  // Two boots of 10 and the 10 paid for the show. User 102 therefore bet 20 in all and loses with
  // kings against aces; having been shown, the losing hand is named in the round record.
  EXPECT_EQ(SeatIn(end, 101).wonThisRound, 30);
  EXPECT_EQ(SeatIn(end, 101).hand->kind, HandKind::Pair);
  ASSERT_EQ(host.rounds.size(), 1u);
  const RoundRecord& record = host.rounds[0];
  EXPECT_EQ(record.potAmount, 30);
  ASSERT_EQ(record.seats.size(), 2u);
  EXPECT_TRUE(record.seats[0].won);
  EXPECT_EQ(record.seats[0].wonAmount, 30);
  EXPECT_EQ(record.seats[1].betAmount, 20);
  EXPECT_EQ(record.seats[1].handName, "Pair");
}

TEST_F(TableFixture, APotOverTheLimitEndsTheRoundInAShowOfEveryoneStillIn) {
  TableSettings settings = DefaultSettings();
  settings.maxPotAmount = 50;
  MakeTable(settings);
  StartRound({"5c 6c 8d", "2d 7h 9c", "4h 4d 8s"});
  // Three boots give 30, and two bets of 10 bring the pot to exactly 50. Only the third bet, to
  // 60, goes over the limit and forces the show, which the pair of fours wins.
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::chaal, 10)).Ok());
  ASSERT_TRUE(table->Act(103, MakeMove(PlayerAction::chaal, 10)).Ok());
  EXPECT_EQ(table->Status(), GameStatus::roundstart) << "a pot of 50 is at the limit, not over it";
  ASSERT_TRUE(table->Act(101, MakeMove(PlayerAction::chaal, 10)).Ok());
  const TableState end = host.LastTable(102);
  EXPECT_EQ(end.status, GameStatus::roundend);
  EXPECT_EQ(end.pot, 60);
  EXPECT_TRUE(SeatIn(end, 103).isGameWon);
  EXPECT_TRUE(SeatIn(end, 101).revealed && SeatIn(end, 102).revealed && SeatIn(end, 103).revealed);
  EXPECT_EQ(SeatIn(end, 101).cards, Cards("5c 6c 8d"));
  EXPECT_EQ(SeatIn(end, 103).hand->kind, HandKind::Pair);
}

TEST_F(TableFixture, ExchangesSwapWithTheMiddleCardsOncePerRoundAndADoubledBetRaisesTheChaal) {
  StartRound({"5c 6c 8d", "2d 7h 9c", "4h 4d 8s"});  // open 2c, closed 3c
  // Paying 20, double the chaal amount of 10, is allowed with an exchange and raises the amount
  // for the players after. The card taken goes into the place of the card given, and the card
  // given becomes the new open card.
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::exchangecardwithopencard, 20, "7h")).Ok());
  const PlayerActed exchange = host.Last<PlayerActed>(101);
  EXPECT_EQ(exchange.betAmount, 20);
  EXPECT_EQ(exchange.card, (Card{7, 'h'}));
  // These optional fields belong to side shows and stay empty for other moves.
  EXPECT_FALSE(exchange.responderUserId || exchange.isAccepted);
  EXPECT_EQ(host.Last<TurnChanged>(101).chaalAmount, 20);
  EXPECT_EQ(table->SightOf(102).cards, (std::vector<Card>{{2, 'd'}, {2, 'c'}, {9, 'c'}}));
  EXPECT_EQ(table->SightOf(101).openCard, (Card{7, 'h'}));

  // The closed card 3c replaces 8s. User 103 must now pay at least 20, since the exchange before
  // raised the chaal amount.
  ASSERT_TRUE(table->Act(103, MakeMove(PlayerAction::exchangecardwithclosecard, 20, "8s")).Ok());
  EXPECT_EQ(table->SightOf(103).cards, (std::vector<Card>{{4, 'h'}, {4, 'd'}, {3, 'c'}}));
  ASSERT_TRUE(table->Act(101, MakeMove(PlayerAction::chaal, 20)).Ok());
  // The bet matches the chaal amount and 2c is in this player's hand since the first exchange, so
  // only the once-a-round rule can refuse the move.
  EXPECT_EQ(table->Act(102, MakeMove(PlayerAction::exchangecardwithopencard, 20, "2c")).message,
            "You have already exchanged a card this round");
}

TEST_F(TableFixture, ChaalTwiceDoublesUpToTheChaalLimit) {
  StartRound({"5c 6c 8d", "2d 7h 9c"});
  // From a chaal amount of 10 the doubled bets are 20, 40 and 80. The fourth would be 160 but is
  // held at the limit of 80, and is still accepted at that price.
  const std::vector<std::pair<int, Chips>> raises = {{102, 20}, {101, 40}, {102, 80}, {101, 80}};
  for (const auto& [user, bet] : raises) {
    ASSERT_TRUE(table->Act(user, MakeMove(PlayerAction::chaal2x, bet)).Ok()) << bet;
  }
  EXPECT_EQ(host.Last<TurnChanged>(101).chaalAmount, 80);
}

TEST_F(TableFixture, APlayerJoiningMidRoundSeesNoCardsButTheirOwnAndPlaysFromTheNextRound) {
  StartRound({"5c 6c 8d", "2d 7h 9c"});
  // Ten seconds of the 30 s turn pass before the join, so the newcomer's table must show 20 s left
  // rather than a fresh turn.
  clock.AdvanceBy(10s);
  PlayerProfile late;
  late.userId = 300;
  late.name = "Late";
  const JoinOutcome joined = table->Join(late, 1000);
  ASSERT_TRUE(joined.result.Ok());
  EXPECT_TRUE(SeatIn(joined.table, 300).cards.empty());
  EXPECT_EQ(SeatIn(joined.table, 300).status, PlayerStatus::idle);
  EXPECT_EQ(joined.table.turnSeat, 1);
  EXPECT_EQ(joined.table.turnSecondsLeft, 20);
  EXPECT_EQ(host.Last<PlayerJoined>(101).userId, 300);
  EXPECT_TRUE(host.Events<CardsDealt>(300).empty());
  EXPECT_EQ(table->Act(300, MakeMove(PlayerAction::pack)).message, "You are not playing this round");

  // With two players in the round this pack ends it, and the 17 s are the 15 s delay plus 2 s of
  // setup. Only now is the late player dealt in.
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::pack)).Ok());
  clock.AdvanceBy(17s);  // the next-round delay and the setup
  EXPECT_EQ(host.Events<CardsDealt>(300).size(), 1u);
  EXPECT_EQ(table->SightOf(300).cards.size(), 3u);
}

TEST_F(TableFixture, AReturningPlayerGetsTheirSeatAndCardsAgain) {
  StartRound({"5c 6c 8d", "2d 7h 9c"});
  PlayerProfile again;
  again.userId = 101;
  // The profile carries nothing but the user id, so that alone finds the seat again. No second
  // seat is taken, and the cards of the running round are sent a second time.
  const JoinOutcome rejoin = table->Join(again, 0);
  ASSERT_TRUE(rejoin.result.Ok());
  EXPECT_EQ(table->SeatedCount(), 2);
  EXPECT_EQ(SeatIn(rejoin.table, 101).cards, Cards("5c 6c 8d"));
  EXPECT_EQ(host.Events<CardsDealt>(101).size(), 2u);
  EXPECT_EQ(host.Last<CardsDealt>(101).cards, Cards("5c 6c 8d"));
}

TEST_F(TableFixture, LeavingMidRoundLeavesTheBetsInThePot) {
  StartRound({"5c 6c 8d", "2d 7h 9c", "4h 4d 8s"});
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::chaal, 10)).Ok());
  const LeaveOutcome left = table->Leave(102);
  ASSERT_TRUE(left.result.Ok());
  // The boot of 10 and the chaal of 10 are lost. Both stay in the pot, which holds three boots and
  // one bet: 40.
  EXPECT_EQ(left.wonLostAmount, -20);
  EXPECT_EQ(host.Last<PlayerLeft>(101).userId, 102);
  // A player who leaves by their own call gets the outcome as the return value, not as an event.
  EXPECT_TRUE(host.Events<PlayerLeft>(102).empty());
  EXPECT_EQ(table->SightOf(101).pot, 40);
  EXPECT_TRUE(table->SightOf(103).myTurn);

  const LeaveOutcome second = table->Leave(103);  // in turn: 101 is the last one in
  EXPECT_EQ(second.wonLostAmount, -10);
  EXPECT_EQ(SeatIn(host.LastTable(101), 101).wonThisRound, 40);
  // User 101 wins 40 after putting in 10, and the three net amounts add up to 0.
  EXPECT_EQ(host.settled, (std::map<int, Chips>{{101, 30}, {102, -20}, {103, -10}}));
  EXPECT_EQ(table->Leave(103).result.statusCode, 422);
}

TEST_F(TableFixture, APlayerWithoutChipsForTheBootLeavesBeforeTheNextRound) {
  // Everyone starts with 20 chips. User 102 pays the boot and one chaal and is left with 0, while
  // user 103 packs with 10, exactly the next boot, and keeps the seat.
  StartRound({"As Ad Ah", "2d 7h 9c", "3d 5h 9s"}, 20);
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::chaal, 10)).Ok());   // 102 now has 0 chips
  ASSERT_TRUE(table->Act(103, MakeMove(PlayerAction::pack)).Ok());
  ASSERT_TRUE(table->Act(101, MakeMove(PlayerAction::show, 10)).Ok());
  clock.AdvanceBy(15s);
  EXPECT_EQ(host.Last<PlayerLeft>(102).userId, 102) << "the player is told too";
  EXPECT_EQ(host.Last<PlayerLeft>(101).userId, 102);
  EXPECT_EQ(host.freed, std::vector<int>{102});
  EXPECT_EQ(table->Status(), GameStatus::roundsetup);
  EXPECT_EQ(table->SeatedCount(), 2);
}

TEST_F(TableFixture, ChatIsEchoedToEverySeatedPlayerTheSenderIncluded) {
  SeatPlayers(3);
  // No round has started, so chat works while the table is still waiting. Blank text, 501
  // characters and a user without a seat are each refused, and the recipient count at the end
  // shows that none of them was sent on.
  ASSERT_TRUE(table->Chat(102, "hello there").Ok());
  EXPECT_EQ(host.Recipients<ChatSaid>(), (std::vector<int>{101, 102, 103}));
  EXPECT_EQ(host.Last<ChatSaid>(101).userId, 102);
  EXPECT_EQ(host.Last<ChatSaid>(101).text, "hello there");
  EXPECT_EQ(table->Chat(102, "  \t").statusCode, 422);
  EXPECT_EQ(table->Chat(102, std::string(501, 'x')).statusCode, 422);
  EXPECT_EQ(table->Chat(999, "hi").statusCode, 422);
  EXPECT_EQ(host.Recipients<ChatSaid>().size(), 3u);
}

TEST_F(TableFixture, WildJokerRoundsNameTheJokerAndJudgeWithIt) {
  TableSettings settings = DefaultSettings();
  settings.mode = GameMode::TvJ;
  MakeTable(settings);
  // After the hands come the open card, the closed card and the joker. The joker 7d makes every
  // seven wild, so 7c stands in for an ace beside Kh and Qs. The suits differ, which makes it a
  // Sequence and not a PureSequence, still enough to beat a pair of aces.
  StackFirstRound({"7c Kh Qs", "As Ad 4c"}, "2c", "3c", "7d");
  SeatPlayers(2);
  clock.AdvanceBy(22s);
  EXPECT_EQ(host.LastTable(101).wildJoker, (Card{7, 'd'}));
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::show, 10)).Ok());
  const TableState end = host.LastTable(101);
  EXPECT_TRUE(SeatIn(end, 101).isGameWon) << "the seven makes A-K-Q";
  EXPECT_EQ(SeatIn(end, 101).hand->kind, HandKind::Sequence);
}


TEST_F(TableFixture, TheLastGameOfABundleEndsInGameOverAndFreesEverySeat) {
  TableSettings settings = DefaultSettings();
  settings.type = GameType::RealMoney;
  // With a bundle of one game the first round is also the last. The table then closes 5 s after
  // the round ends instead of setting up another round after 15 s.
  settings.numberOfGames = 1;
  MakeTable(settings);
  StartRound({"As Ad 5c", "Ks Kd Ac"});
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::show, 10)).Ok());
  clock.AdvanceBy(5s - 1ms);
  EXPECT_EQ(table->Status(), GameStatus::roundend);
  clock.AdvanceBy(1ms);
  const TableState over = host.Last<GameClosed>(102).table;
  EXPECT_EQ(over.status, GameStatus::gameover);
  EXPECT_EQ(over.gamesCompleted, 1);
  EXPECT_TRUE(SeatIn(over, 101).isPrizePoolWon);
  EXPECT_FALSE(SeatIn(over, 102).isPrizePoolWon);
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

  // Leaving withdraws the open request, since nobody is left to answer it. The turn passes on from
  // seat 3 to seat 0 rather than back to the requester.
  ASSERT_TRUE(table->Leave(102).result.Ok());
  EXPECT_FALSE(table->SideShowRequesterAsking(102));
  EXPECT_EQ(host.Last<TurnChanged>(101).seat, 0) << "play goes on after the requester";
  // User 103 has packed and user 102 has left, so two players remain and a show is allowed.
  EXPECT_TRUE(table->Act(101, MakeMove(PlayerAction::show, 10)).Ok());
  EXPECT_EQ(table->Status(), GameStatus::roundend);
}

}  // namespace
}  // namespace tarvolo::server::testing
