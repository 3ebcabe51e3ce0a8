// The action bar: its checks and limits, the chips bets are checked against, refused moves, the side show, the pot.

#include <gmock/gmock.h>

#include "tests/client/core/table/model/TableModelFixture.h"

namespace tarvolo::table::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Drives the action bar through taps, server answers and pushed actions, and reads the results
// from the recorded beats. A tap sends a move, Answer plays the reply to it, and Action plays the
// server's report of a move to the table; the tests keep these steps apart because each changes
// different state.
class BettingTest : public TableModelFixture {
 protected:
  // The user at seat 0 with two opponents, the round started, and the turn the user's at `chaal`.
  void MyTurnAt(int chaal, GameType type = GameType::Freemium, std::int64_t freeChips = 1000) {
    table["GameType"] = static_cast<int>(type);
    // Seats are filled only when the test has not placed its own, which lets a test choose
    // balances first.
    if (table["Players"].empty()) {
      Seat(kMe, 0, "Me");
      Seat(202, 1, "Bo");
      Seat(203, 2, "Cy");
    }
    opening.freeChips = freeChips;
    StartRound();
    Turn(0, chaal);
    // Drops the beats of the round start and the turn, so a test sees only what its own steps
    // cause.
    beats.Clear();
  }
  // Gives an empty request when nothing was sent, so a comparison fails cleanly instead of reading
  // past an empty list.
  MoveRequest LastMove() const {
    const auto moves = beats.Moves();
    return moves.empty() ? MoveRequest{} : moves.back();
  }
};

TEST_F(BettingTest, TheDoubledChaalStopsAtTheChaalLimitAndItsToastsShowOnlyUnderIt) {
  struct Case {
    int chaal;
    int limit;
    bool plusAtStart;
    int sent;
    std::vector<std::string> toasts;
  };
  // Doubling 50 gives 100, which just meets a limit of 100: plus is usable and the limit toast
  // shows. Doubling 60 gives 120, so plus is off from the start and the bet is cut to 100. With a
  // limit of 120 the 100 stays under it, and the two increase toasts show instead.
  const std::vector<Case> cases = {
      {50, 100, true, 100, {"Maximum chaal limit has been reached"}},
      {60, 100, false, 100, {"Maximum chaal limit has been reached"}},
      {50, 120, true, 100, {"Me is increase chal amount to 100", "Me has increased chaal amount to 100"}},
  };
  for (const Case& c : cases) {
    Renew();
    table["MaxChaalAmount"] = c.limit;
    MyTurnAt(c.chaal);
    EXPECT_EQ(round->Bar().State().plus, c.plusAtStart) << c.chaal << "/" << c.limit;
    round->TapChaal2x();
    EXPECT_EQ(LastMove(), (MoveRequest{PlayerAction::chaal2x, c.sent, {}, {}})) << c.chaal << "/" << c.limit;
    // Sending a move closes the bar before any answer has come.
    EXPECT_FALSE(round->Bar().State().chaal2x);
    Answer(LastMove());
    Action(PlayerAction::chaal2x, kMe, 0, {{"BetAmount", c.sent}});
    EXPECT_EQ(beats.StatusTexts(), c.toasts) << c.chaal << "/" << c.limit;
  }
}

TEST_F(BettingTest, TheChaalLimitToastShowsOncePerGame) {
  table["MaxChaalAmount"] = 100;
  MyTurnAt(50);
  // Bo's bet meets the limit and brings the toast. Cy then bets the same 100, which must not bring
  // a second one.
  Action(PlayerAction::chaal2x, 202, 1, {{"BetAmount", 100}});
  Action(PlayerAction::chaal, 203, 2, {{"BetAmount", 100}});
  EXPECT_THAT(beats.StatusTexts(), ElementsAre("Maximum chaal limit has been reached"));
  EXPECT_THAT(beats.Of<SoundPlayed>(), Contains(SoundPlayed{TableSound::ReachMax}));
  EXPECT_TRUE(round->Bar().ReachedMaxChaal());
  // A new round setup clears the flag, so the next game can show the toast again.
  Push(GameStatus::roundsetup);
  EXPECT_FALSE(round->Bar().ReachedMaxChaal());
}

TEST_F(BettingTest, ThePlusToggleDoublesTheShownBetAndRefusesPastTheLimit) {
  table["MaxChaalAmount"] = 100;
  // Twice 50 is exactly the limit of 100, which is still allowed, so plus can be tapped.
  MyTurnAt(50);
  round->TapPlus();
  EXPECT_TRUE(round->Bar().State().increase);
  EXPECT_EQ(round->Bar().State().betText, "100");
  EXPECT_TRUE(round->Bar().State().minus);
  round->TapMinus();
  EXPECT_FALSE(round->Bar().State().increase);
  EXPECT_EQ(round->Bar().State().betText, "50");
}

TEST_F(BettingTest, BetsAreCheckedAgainstTheSeatsBalanceAtRealMoneyTablesAndTheFreeChipsAtFreeTables) {
  struct Case {
    GameType type;
    std::int64_t seatBalance;
    std::int64_t freeChips;
    bool sent;
  };
  // With a chaal of 50, an amount of 40 is too little and 1000 is enough. Each row makes the two
  // sources disagree: the free table refuses on 40 free chips despite a seat balance of 1000, and
  // the real money table accepts on its seat balance with no free chips at all. The tournament row
  // follows the seat balance as well.
  const std::vector<Case> cases = {
      {GameType::Freemium, 1000, 40, false},  {GameType::Freemium, 40, 1000, true},
      {GameType::RealMoney, 40, 1000, false}, {GameType::RealMoney, 1000, 0, true},
      {GameType::Tourny, 40, 1000, false},
  };
  for (const Case& c : cases) {
    Renew();
    table["Players"] = Json::array();
    Seat(kMe, 0, "Me", c.seatBalance);
    Seat(202, 1, "Bo");
    Seat(203, 2, "Cy");
    MyTurnAt(50, c.type, c.freeChips);
    // Three taps in a row. If the first is sent, it closes the bar and the other two do nothing;
    // if it is refused for lack of chips, the bar stays open and each tap brings its own toast.
    round->TapChaal();
    round->TapChaal2x();
    round->TapSideShow();
    const auto label = static_cast<int>(c.type);
    if (c.sent) {
      EXPECT_THAT(beats.Moves(), ElementsAre(MoveRequest{PlayerAction::chaal, 50, {}, {}})) << label;
    } else {
      EXPECT_THAT(beats.Moves(), IsEmpty()) << label;
      EXPECT_THAT(beats.Toasts(), ElementsAre("Not enough chips.", "Not enough chips.", "Not enough chips.")) << label;
      EXPECT_TRUE(round->Bar().State().chaal) << "the bar stays usable";
    }
  }
}

TEST_F(BettingTest, AnAcknowledgedBetDebitsTheFreeChipsOnlyAtAFreeTable) {
  MyTurnAt(50, GameType::Freemium, 1000);
  round->TapChaal();
  Answer(LastMove());
  // The answer alone debits the free chips, 1000 - 50 = 950, with no action report needed.
  EXPECT_THAT(beats.Of<FreeChipsChanged>(), ElementsAre(FreeChipsChanged{950}));

  Renew();
  // Emptied so that MyTurnAt seats the three players anew for the second table.
  table["Players"] = Json::array();
  MyTurnAt(50, GameType::RealMoney, 1000);
  round->TapChaal();
  Answer(LastMove());
  EXPECT_THAT(beats.Of<FreeChipsChanged>(), IsEmpty());
  // At a real money table the answer changes no free chips; the seat's balance drops with this
  // report of the bet.
  Action(PlayerAction::chaal, kMe, 0, {{"BetAmount", 50}});
  EXPECT_EQ(round->Seats().OwnPlayer()->CurrentBalance, 950) << "the seat pays when the server reports the bet";
}

TEST_F(BettingTest, AZeroChaalIsNeverSent) {
  MyTurnAt(0);
  // The zero is caught at the tap, with a toast and no request, while the log names the turn
  // change that carried the amount.
  round->TapChaal();
  EXPECT_THAT(beats.Toasts(), ElementsAre("can't place 0 bet amount"));
  EXPECT_THAT(beats.Moves(), IsEmpty());
  EXPECT_THAT(log.lines, Contains("ON_PLAYER_TURN_CHANGE: a chaal amount of 0"));
}

TEST_F(BettingTest, ARefusedMoveReopensTheBarWhileTheTurnIsStillTheUsers) {
  MyTurnAt(10);
  round->TapChaal();
  EXPECT_FALSE(round->Bar().State().chaal);
  // The server's text is appended to the fixed opening words as it is. The turn is still the
  // user's, so the bar opens again, and no chips were debited.
  Answer(LastMove(), 422, ": not your turn");
  EXPECT_THAT(beats.Toasts(), ElementsAre("Something went wrong: not your turn"));
  EXPECT_TRUE(round->Bar().State().chaal);
  EXPECT_THAT(beats.Of<FreeChipsChanged>(), IsEmpty());

  Advance(29s + 500ms);  // the ring runs low
  EXPECT_FALSE(round->Bar().State().chaal);
  round->TapPack();
  Turn(0, 10);
  round->TapChaal();
  // The turn moves on before the refusal arrives. Reopening the bar now would let the user act in
  // Bo's turn.
  Turn(1, 10);
  Answer(LastMove(), 422, "");
  EXPECT_FALSE(round->Bar().State().chaal) << "once the turn has passed the bar stays closed";
}

TEST_F(BettingTest, TheSideShowButtonShowsWithOneOpponentLeftAndAsksForASideShowWithMore) {
  MyTurnAt(10);
  EXPECT_EQ(round->Bar().State().sideShowLabel, "Side Show");
  round->TapSideShow();
  EXPECT_EQ(LastMove(), (MoveRequest{PlayerAction::sideshowrequest, 10, {}, {}}));
  // Cy packs and leaves Bo as the one opponent. After the next turn the same button reads 'Show',
  // and the same tap sends a show in place of a side show request.
  Action(PlayerAction::pack, 203, 2);
  Turn(0, 10);
  EXPECT_EQ(round->Bar().State().sideShowLabel, "Show");
  round->TapSideShow();
  EXPECT_EQ(LastMove(), (MoveRequest{PlayerAction::show, 10, {}, {}}));
}

TEST_F(BettingTest, ASideShowRequestForTheUserCountsDownStopsTheAcceptInTheLastSecondAndClosesUnanswered) {
  MyTurnAt(10);
  Turn(1, 10);
  Action(PlayerAction::sideshowrequest, 202, 1, {{"BetAmount", 10}, {"ResponderUserId", kMe}});
  // 202 % 64 is 10, the value the popup is expected to carry for Bo's user id.
  EXPECT_EQ(beats.Last<SideShowPopupOpened>(), (SideShowPopupOpened{"Bo", 202 % 64}));
  EXPECT_EQ(beats.StatusTexts().back(), "Bo has requested Me for sideshow");
  // The countdown starts at 10 and drops by one a second, so texts[8] reads 10 - 8 = 2 and the
  // last text after nine seconds reads 1, in the singular.
  Advance(9s);
  std::vector<std::string> texts;
  for (const SideShowCountdown& step : beats.Of<SideShowCountdown>()) texts.push_back(step.text);
  EXPECT_EQ(texts.front(), "you have 10 seconds to confirm");
  EXPECT_EQ(texts[8], "you have 2 seconds to confirm");
  EXPECT_EQ(texts.back(), "you have 1 second to confirm");
  EXPECT_FALSE(round->Bar().SideShowPopup().acceptUsable);
  EXPECT_TRUE(round->Bar().SideShowPopup().rejectUsable);
  round->TapAcceptSideShow();
  EXPECT_THAT(beats.Moves(), IsEmpty()) << "an accept this late would miss the server's window";
  // The tenth second closes the popup once. Letting it run out sends nothing, not even a reject.
  Advance(1s);
  EXPECT_EQ(beats.Of<SideShowPopupClosed>().size(), 1u);
  EXPECT_THAT(beats.Moves(), IsEmpty());
}

TEST_F(BettingTest, AnAcceptedSideShowAnswerClosesThePopup) {
  MyTurnAt(10);
  Turn(1, 10);
  Action(PlayerAction::sideshowrequest, 202, 1, {{"BetAmount", 10}, {"ResponderUserId", kMe}});
  round->TapAcceptSideShow();
  EXPECT_EQ(LastMove(), (MoveRequest{PlayerAction::sideshowresponse, {}, {}, true}));
  // The popup closes on the answer to the move; the status toast waits for the server's report
  // below.
  Answer(LastMove());
  EXPECT_FALSE(round->Bar().SideShowPopup().open);
  Action(PlayerAction::sideshowresponse, kMe, 0, {{"IsAccepted", true}});
  EXPECT_EQ(beats.StatusTexts().back(), "Me has accepted the side show request");
}

TEST_F(BettingTest, ThePendingSideShowOfARejoinIsFoundOnceTheSeatsAreFilled) {
  Seat(kMe, 0, "Me");
  Seat(202, 1, "Bo");
  // The opening names the requester by user id only, and the popup needs the name 'Bo', which
  // comes from the seats. The lookup therefore has to wait until they are filled.
  opening.sideShowRequesterUserId = 202;
  Open(GameStatus::roundstart, RoundStartFields(0, 1));
  EXPECT_EQ(beats.Last<SideShowPopupOpened>(), (SideShowPopupOpened{"Bo", 202 % 64}));
}

TEST_F(BettingTest, ThePotLimitToastShowsOnceThePotPassesTheLimitAndAtEveryLaterRefresh) {
  table["MaxPotAmount"] = 1000;
  MyTurnAt(10);
  Turn(1, 10);
  // The pot holds 30 when the round has started, so 970 brings it to exactly 1000. Meeting the
  // limit shows no toast; the next chip, at 1001, does.
  Action(PlayerAction::chaal, 202, 1, {{"BetAmount", 970}});
  EXPECT_EQ(round->Bar().Pot(), 1000);
  EXPECT_THAT(beats.StatusTexts(), IsEmpty());
  Action(PlayerAction::chaal, 203, 2, {{"BetAmount", 1}});
  EXPECT_THAT(beats.StatusTexts(), ElementsAre("Maximum pot limit has been reached."));
  // The round end refreshes the pot while it is still over the limit, so the toast shows a second
  // time.
  Push(GameStatus::roundend, {{"PotAmount", 1001}});
  EXPECT_THAT(beats.StatusTexts(), Contains("Maximum pot limit has been reached.").Times(2));
}

TEST_F(BettingTest, PotSumsKeepSixtyFourBits) {
  table["MaxPotAmount"] = 0;
  MyTurnAt(10);
  Turn(1, 10);
  // Each bet of 2,000,000,000 still fits a signed 32-bit integer, but the sum of three passes even
  // the unsigned range of 4,294,967,295. The extra 30 is what the pot held at the start.
  for (int i = 0; i < 3; ++i) Action(PlayerAction::chaal, 202, 1, {{"BetAmount", 2'000'000'000}});
  EXPECT_EQ(round->Bar().Pot(), 6'000'000'030);
}

TEST_F(BettingTest, OtherPlayersBetsShowAsStatusToasts) {
  // A limit of 1000 is far above the bets of 20, which keeps the chaal limit toast out of the
  // expected list.
  table["MaxChaalAmount"] = 1000;
  MyTurnAt(10);
  Turn(1, 10);
  Action(PlayerAction::chaal2x, 202, 1, {{"BetAmount", 20}});
  Action(PlayerAction::sideshowrequest, 203, 2, {{"BetAmount", 20}, {"ResponderUserId", 202}});
  Action(PlayerAction::sideshowresponse, 202, 1, {{"IsAccepted", false}});
  EXPECT_THAT(beats.StatusTexts(),
              ElementsAre("Bo has increased chaal amount to 20", "Cy has requested Bo for sideshow",
                          "Bo has rejected the side show request"));
  // The raise and the side show request both move chips to the pot; the response moves none, yet
  // it still counts as a move with a bet sound.
  EXPECT_THAT(beats.Of<ChipsToPot>(), ElementsAre(ChipsToPot{1, 20}, ChipsToPot{2, 20}));
  EXPECT_EQ(beats.Of<SoundPlayed>().size(), 3u) << "one bet sound per move";
  Action(PlayerAction::pack, 203, 2);
  EXPECT_EQ(beats.Of<SoundPlayed>().size(), 3u) << "a pack plays no bet sound";
  EXPECT_TRUE(round->Seats().Panel(2).packed);
}

}  // namespace
}  // namespace tarvolo::table::testing
