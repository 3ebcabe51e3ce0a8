// The round from the join to the next game: statuses, boot, deal, winners, countdowns, cancel and game over.

#include <gmock/gmock.h>

#include "tests/client/core/table/model/TableModelFixture.h"

namespace tarvolo::table::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Drives the round model through server statuses on a virtual clock and checks what it shows.
// Tests seat players and set table fields in JSON, open the model in a first status, then push
// further statuses and advance time. Two things are compared afterwards: the recorded beats, which
// carry an order and a time, and the model's own state, such as seats, cards, bar and pot. JSON
// edits have to come before the Open or Push that is meant to carry them. Here the user sits at
// seat 0, so seats 1 and 2 fall on the panels of the same numbers.
class TableRoundTest : public TableModelFixture {
 protected:
  void SeatThree() {
    Seat(kMe, 0, "Me");
    Seat(202, 1, "Bo");
    Seat(203, 2, "Cy");
  }
};

TEST_F(TableRoundTest, AWholeRoundRunsFromSetupToTheNextGameCountdown) {
  SeatThree();
  Open(GameStatus::roundsetup);
  EXPECT_TRUE(beats.Of<TableDetailsShown>().front().open) << "the details show when the screen opens";
  // Drops the beats of the opening, so the lists read below hold only what the round start and
  // later steps add.
  beats.Clear();

  Push(GameStatus::roundstart, RoundStartFields(0, 1, 10));
  EXPECT_THAT(beats.Of<ChipsToPot>(), ElementsAre(ChipsToPot{0, 10}, ChipsToPot{1, 10}, ChipsToPot{2, 10}));
  EXPECT_EQ(round->Bar().Pot(), 30);
  EXPECT_EQ(round->Seats().OwnPlayer()->CurrentBalance, 1000) << "the boot is already off the server's balance";
  EXPECT_TRUE(round->Seats().Panel(kOwnPanel).dealer);
  // The hand is shown from the highest rank down, not in the order the server sent it.
  OwnCards({"2d", "As", "Kh"});
  EXPECT_THAT(round->Cards().Cards(), ElementsAre("As", "Kh", "2d"));

  // Taken after the push and before any time passes, so the offsets below count from the moment
  // the round start arrived.
  const Duration start = runtime.clock().Time();
  Advance(1s);
  EXPECT_EQ(beats.Last<TurnTimerStarted>()->panel, 1);
  Advance(1s);
  EXPECT_THAT(beats.Of<SeatDealt>(), ElementsAre(SeatDealt{0}, SeatDealt{1}, SeatDealt{2})) << "seat 0 is dealt first";
  // Seats are dealt 300 ms apart from the first second on: 1.0, 1.3 and 1.6 s for three players.
  // The middle cards take the next step at 1.9 s, so another dealt player would move them by 300
  // ms.
  EXPECT_THAT(beats.TimesOf<SeatDealt>(), ElementsAre(start + 1s, start + 1300ms, start + 1600ms));
  EXPECT_THAT(beats.TimesOf<MiddleCardsShown>(), ElementsAre(start + 1900ms));
  EXPECT_THAT(beats.TimesOf<MenuUsable>(), ElementsAre(start + 2s)) << "when the first dealt cards land";

  // The result is written into the players' JSON first, because the round end is what reveals the
  // winner, the hand's name and the opponents' cards.
  PlayerOf(202)["IsGameWon"] = true;
  PlayerOf(202)["Hand"]["Name"] = "Pair";
  PlayerOf(202)["Cards"] = {"4h", "Qd", "4s"};
  PlayerOf(203)["Cards"] = {"5h", "7d", "9s"};
  Push(GameStatus::roundend, {{"RoundId", "R1"}, {"DealSitIndex", 0}, {"PotAmount", 60}});
  const Duration end = runtime.clock().Time();
  EXPECT_EQ(round->Bar().Pot(), 60);
  EXPECT_FALSE(round->Bar().State().chaal);
  EXPECT_TRUE(round->Seats().Panel(1).winner);
  EXPECT_TRUE(round->Seats().Panel(kOwnPanel).loser);
  EXPECT_TRUE(round->Seats().Panel(2).loser);
  // Ranks go from high to low, so the queen stands before the pair, and between the equal fours
  // the spade comes before the heart.
  EXPECT_THAT(round->Seats().Panel(1).faces, ElementsAre("Qd", "4s", "4h")) << "in display order";
  EXPECT_EQ(round->Seats().Panel(2).cards, SeatCards::Faces);
  EXPECT_EQ(beats.StatusTexts().back(), "Bo has won the game with a Pair.");
  EXPECT_FALSE(round->TurnPanel());

  Advance(16s);
  const auto texts = beats.StatusTexts();
  // Takes only the last five texts, since the winner line and earlier statuses come before them.
  // With "5" shown 10 s after the end and one step a second, "1" shows at 14 s and the line closes
  // at 15 s, inside the 16 s advanced.
  const std::vector<std::string> countdown(texts.end() - 5, texts.end());
  EXPECT_THAT(countdown, ElementsAre("Next Game Begins in  5", "Next Game Begins in  4", "Next Game Begins in  3",
                                     "Next Game Begins in  2", "Next Game Begins in  1"));
  EXPECT_EQ(beats.TimesOf<StatusShown>().back(), end + 14s);
  EXPECT_EQ(beats.TimesOf<StatusClosed>().back(), end + 15s);
  EXPECT_FALSE(round->Line().IsOpen());
}

// A join into a running round has to restore the picture without replaying it: no chips fly and no
// seat is dealt, but the cards, pot and ring must match the moment of joining.
TEST_F(TableRoundTest, JoiningInRoundStartShowsEveryCardAtOnceAndResumesTheRingFromTheJoinData) {
  SeatThree();
  // The own hand comes from what was stored with the opening data here; no card update is pushed
  // in this test.
  opening.storedOwnCards = {{"Ts", "Jd", "2c"}};
  Json fields = RoundStartFields(0, 1, 20);
  fields["LeftTurnTimeInSeconds"] = 15;
  fields["PotAmount"] = 70;
  Open(GameStatus::roundstart, fields);
  EXPECT_THAT(round->Cards().Cards(), ElementsAre("Jd", "Ts", "2c"));
  Advance(1s);
  EXPECT_TRUE(beats.Of<ChipsToPot>().empty()) << "no boot is collected after a join";
  EXPECT_TRUE(beats.Of<SeatDealt>().empty()) << "no deal after a join";
  EXPECT_EQ(round->Seats().Panel(kOwnPanel).cards, SeatCards::Faces);
  EXPECT_EQ(round->Seats().Panel(1).cards, SeatCards::Backs);
  EXPECT_EQ(round->Seats().Panel(2).cards, SeatCards::Backs);
  EXPECT_EQ(beats.Of<MiddleCardsShown>().size(), 1u);
  EXPECT_EQ(round->Bar().Pot(), 70);
  const auto ring = beats.Last<TurnTimerStarted>();
  ASSERT_TRUE(ring);
  EXPECT_EQ(ring->panel, 1);
  EXPECT_DOUBLE_EQ(ring->startFill, 15.0 / 29.0);
  EXPECT_EQ(ring->duration, 15s);
  // The ring starts one second after opening, so at this instant none of its 15 s has run off. The
  // full ring stands for 29 s, the turn less one second, which gives 15/29.
  EXPECT_NEAR(round->TurnFill(), 15.0 / 29.0, 1e-9);
}

TEST_F(TableRoundTest, TheOwnSeatIsDealtLastUnlessItIsSeatZero) {
  // A panel is the seat's distance from the own seat, modulo six. With the user at seat 3, seat 5
  // gives panel 2 and seat 0 gives panel 3, so Cy is dealt before Bo although Bo's seat number is
  // lower.
  Seat(kMe, 3, "Me");
  Seat(202, 0, "Bo");
  Seat(203, 5, "Cy");
  Seat(204, 4, "Di", 1000, PlayerStatus::idle);
  StartRound(0);
  Advance(1s);
  // Opponent panels stand for seats 4, 5, 0, 1, 2; the idle player at seat 4 is not dealt.
  EXPECT_THAT(beats.Of<SeatDealt>(), ElementsAre(SeatDealt{2}, SeatDealt{3}, SeatDealt{kOwnPanel}));
}

// The countdown takes whole seconds off the starting value and stops before zero. From 3.5 it goes
// 3.5, 2.5, 1.5, 0.5 and never equals 1, so no menu beat is sent; from 3 it lands on 1 and sends
// one.
TEST_F(TableRoundTest, TheWaitingCountdownCountsWholeStepsAndClosesTheMenuOnlyAtOne) {
  struct Case {
    double from;
    std::vector<std::string> texts;
    bool menuClosed;
  };
  const std::vector<Case> cases = {
      {3.5,
       {"Waiting for opponents 3.5", "Waiting for opponents 2.5", "Waiting for opponents 1.5",
        "Waiting for opponents 0.5"},
       false},
      {3, {"Waiting for opponents 3", "Waiting for opponents 2", "Waiting for opponents 1"}, true},
  };
  Seat(kMe, 0, "Me");
  for (const Case& c : cases) {
    // Starts each case with a new model and empty beats. The seat added before the loop stays in
    // the table's JSON, so it is not added again.
    Renew();
    Open(GameStatus::waitingforopponents, {{"LeftWaitingForOpponentsTimeInSeconds", c.from}});
    Advance(5s);
    auto texts = beats.StatusTexts();
    // Removes the plain line without a number, which is not a step of the countdown. Only exact
    // matches go, so the numbered texts stay.
    std::erase(texts, "Waiting for opponents");
    EXPECT_EQ(texts, c.texts) << c.from;
    EXPECT_EQ(!beats.Of<MenuUsable>().empty(), c.menuClosed) << c.from;
  }
}

TEST_F(TableRoundTest, AtThePotLimitTheWinnersWaitTwoSecondsAndTheNextGameStillCountsDownTenSecondsAfterTheEnd) {
  table["MaxPotAmount"] = 25;
  SeatThree();
  StartRound();
  // Three boots of 10 make 30, which is over the limit of 25, so the round ends in the pot limit's
  // slower way.
  EXPECT_TRUE(round->Bar().ReachedMaxPot()) << "the boot of three passes 25";
  PlayerOf(kMe)["IsGameWon"] = true;
  Push(GameStatus::roundend, {{"RoundId", "R1"}, {"DealSitIndex", 0}, {"PotAmount", 30}});
  const Duration end = runtime.clock().Time();
  EXPECT_FALSE(round->Seats().Panel(kOwnPanel).winner);
  Advance(2s);
  EXPECT_TRUE(round->Seats().Panel(kOwnPanel).winner);
  EXPECT_EQ(beats.Last<SeatWon>()->panel, kOwnPanel);
  // The two seconds already spent on the winners count towards the ten: 2 + 8 brings the clock to
  // the countdown's first step, so the wait is not added on top.
  Advance(8s);
  EXPECT_EQ(beats.TimesOf<StatusShown>().back(), end + 10s);
  EXPECT_EQ(beats.StatusTexts().back(), "Next Game Begins in  5");
}

TEST_F(TableRoundTest, ARealMoneyBundleDoublesItsBootAndEndsWithTheWinnerPopupInsteadOfACountdown) {
  table["GameType"] = static_cast<int>(GameType::RealMoney);
  table["NumberOfGames"] = 2;
  SeatThree();
  StartRound();
  // The first round has no earlier boot to compare with, so it must not announce a doubling.
  EXPECT_THAT(beats.StatusTexts(), Not(Contains("Boot Amount Double")));
  Push(GameStatus::roundend, {{"NumberOfGamesCompleted", 1}, {"PotAmount", 30}});
  Push(GameStatus::roundsetup);
  // The boot goes from 10 to 20 between the two games of the bundle; the toast comes with the
  // round start that carries the new amount.
  table["BootAmount"] = 20;
  Push(GameStatus::roundstart, RoundStartFields());
  EXPECT_EQ(beats.StatusTexts().back(), "Boot Amount Double");
  Advance(1s);

  beats.Clear();
  PlayerOf(203)["IsPrizePoolWon"] = true;
  PlayerOf(203)["WonPrizePoolAmount"] = 540;
  Push(GameStatus::roundend, {{"NumberOfGamesCompleted", 2}, {"PotAmount", 60}});
  // Twice the ten seconds after which a countdown would begin, so its absence is not a matter of
  // timing.
  Advance(20s);
  EXPECT_THAT(beats.StatusTexts(), Not(Contains("Next Game Begins in  5")))
      << "the bundle's last game has no next game";
  Push(GameStatus::gameover);
  EXPECT_EQ(beats.Last<WinnerPopup>(), (WinnerPopup{203, "Cy", 203 % 64, 540, false, true}));
}

// The same change from 10 to 20 as in the real money bundle, but silent. The model still keeps the
// new amount as its last boot.
TEST_F(TableRoundTest, AFreeTableShowsNoBootDoubleToast) {
  SeatThree();
  StartRound();
  Push(GameStatus::roundsetup);
  table["BootAmount"] = 20;
  Push(GameStatus::roundstart, RoundStartFields());
  EXPECT_THAT(beats.StatusTexts(), Not(Contains("Boot Amount Double")));
  EXPECT_EQ(round->LastBootAmount(), 20);
}

TEST_F(TableRoundTest, ACancelledGameTakesTheUserHomeWithTheirWonLostAmount) {
  Seat(kMe, 0, "Me");
  Open(GameStatus::waitingforopponents, {{"LeftWaitingForOpponentsTimeInSeconds", 20}});
  // The user's entry is second on purpose: the amount must be found by user id, so taking the
  // first entry would give 5 instead of -40.
  Push(GameStatus::gamecancel,
       {{"Players", Json::array({{{"UserId", 7}, {"WonLostAmount", 5}}, {{"UserId", kMe}, {"WonLostAmount", -40}}})}});
  EXPECT_EQ(beats.Last<TakeHome>(),
            (TakeHome{HomeReason::GameCancelled, "Opponent not found, Game has been canceled", -40}));
  const auto before = beats.recorded.size();
  // Outlasts the 20 s of waiting that were left, so a countdown still running after the cancel
  // would add beats and break the count.
  Advance(30s);
  Push(GameStatus::roundsetup);
  EXPECT_EQ(beats.recorded.size(), before) << "a table taken home says nothing more";
}

TEST_F(TableRoundTest, ATournamentGameOverTakesTheUserHome) {
  table["GameType"] = static_cast<int>(GameType::Tourny);
  SeatThree();
  StartRound();
  Push(GameStatus::gameover);
  EXPECT_EQ(beats.Last<TakeHome>(), (TakeHome{HomeReason::TourneyOver, "Tourney Game Over", std::nullopt}));
}

TEST_F(TableRoundTest, ATableThatCannotBeShownTakesTheUserHomeWithAToast) {
  struct Case {
    const char* what;
    int mode;
    int ownSeat;
    bool ownListed;
  };
  for (const Case& c :
       {Case{"game mode 5", 5, 0, true}, Case{"own seat 7", 0, 7, true}, Case{"own player missing", 0, 0, false}}) {
    Renew();
    table["GameMode"] = c.mode;
    // Replaces the whole player list, so nothing from the previous case remains. Bo is listed in
    // all three cases, which leaves the mode, the own seat or the missing own player as the only
    // cause.
    table["Players"] = Json::array({PlayerJson(202, 1, "Bo")});
    if (c.ownListed) table["Players"].push_back(PlayerJson(kMe, c.ownSeat, "Me"));
    Open(GameStatus::roundsetup);
    EXPECT_EQ(beats.Last<TakeHome>(), (TakeHome{HomeReason::TableUnusable, "Something went wrong", std::nullopt}))
        << c.what;
    EXPECT_FALSE(log.lines.empty()) << c.what;
  }
}

TEST_F(TableRoundTest, PlayersWhoJoinMidGameSitOnTheFirstFreePanelUntilTheNextFillingAndLeaversEmptyTheirPanel) {
  Seat(kMe, 0, "Me");
  Seat(202, 1, "Bo");
  StartRound();
  round->OnPlayerJoined(ReadJoiningPlayer(PlayerJson(205, 4, "Ed", 500, PlayerStatus::idle)));
  // Seat 4 belongs to panel 4 for a user at seat 0, yet panel 2 is taken because Bo holds panel 1.
  // Shown seats are not moved until the next setup.
  EXPECT_EQ(round->Seats().Panel(2).player->UserId, 205) << "the first free panel, whatever its seat";
  EXPECT_EQ(beats.StatusTexts().back(), "Ed has now joined the table");
  const auto before = beats.recorded.size();
  round->OnPlayerJoined(ReadJoiningPlayer(PlayerJson(205, 4, "Ed")));
  EXPECT_EQ(beats.recorded.size(), before) << "a player already shown is not added twice";

  // Adds Ed to the table's JSON as well, so that the setup pushed next lists him and fills the
  // panels by seat.
  Seat(205, 4, "Ed", 500, PlayerStatus::idle);
  Push(GameStatus::roundsetup);
  EXPECT_FALSE(round->Seats().Panel(2).Occupied());
  EXPECT_EQ(round->Seats().Panel(4).player->UserId, 205) << "seat 4's own panel at the next filling";

  round->OnPlayerLeft(202);
  EXPECT_FALSE(round->Seats().Panel(1).Occupied());
  EXPECT_EQ(beats.StatusTexts().back(), "Bo has now left the table");
  EXPECT_EQ(round->Table().Players.size(), 2u);
  round->OnPlayerLeft(kMe);
  EXPECT_EQ(beats.Last<TakeHome>()->reason, HomeReason::LeftTable);
}

TEST_F(TableRoundTest, APrivateTableLetsItsCreatorStartOnceEnoughPlayersSit) {
  table["IsPrivate"] = true;
  Seat(kMe, 0, "Me");
  Seat(202, 1, "Bo");
  opening.privateRoomCode = "ABC123";
  opening.creatorUserId = kMe;
  // Two players sit at first, one short of the minimum. Cy's joining makes three, and the start
  // button follows as time advances, hence the two seconds before each check.
  opening.minPlayers = 3;
  Open(GameStatus::waitingforopponents, {{"LeftWaitingForOpponentsTimeInSeconds", 60}});
  EXPECT_EQ(beats.Last<PrivatePopupShown>(), (PrivatePopupShown{"ABC123", true, true}));
  EXPECT_FALSE(round->Bar().State().shown);
  Advance(2s);
  EXPECT_EQ(beats.Last<PrivateStartUsable>(), PrivateStartUsable{false});
  round->OnPlayerJoined(ReadJoiningPlayer(PlayerJson(203, 2, "Cy")));
  Advance(2s);
  EXPECT_EQ(beats.Last<PrivateStartUsable>(), PrivateStartUsable{true});
  Push(GameStatus::roundsetup);
  Push(GameStatus::roundstart, RoundStartFields());
  EXPECT_TRUE(round->Bar().State().shown);
  EXPECT_FALSE(beats.Of<PrivatePopupClosed>().empty());
}

TEST_F(TableRoundTest, TheTableDetailsNameTheRoomNumberAndTheVariant) {
  table["GameMode"] = static_cast<int>(GameMode::TvJ);
  Seat(kMe, 0, "Me");
  Open(GameStatus::idle);
  EXPECT_EQ(
      beats.Last<TableDetailsShown>(),
      (TableDetailsShown{"#1042", "TVJ", "Boot Amount : 10", "Max Chal Amount : 80", "Pot Limit Amount : 1000", true}));
  Advance(3s);
  EXPECT_EQ(beats.Of<TableDetailsClosed>().size(), 1u);
}

// The own player is idle while the round runs, so the user watches this round and is told to wait
// for the next.
TEST_F(TableRoundTest, AUserWhoSitsDownDuringARoundSeesTheWaitingBanner) {
  Seat(kMe, 0, "Me", 1000, PlayerStatus::idle);
  Seat(202, 1, "Bo");
  Open(GameStatus::roundstart, RoundStartFields());
  EXPECT_EQ(beats.Last<WaitingBanner>(), WaitingBanner{true});
}

}  // namespace
}  // namespace tarvolo::table::testing
