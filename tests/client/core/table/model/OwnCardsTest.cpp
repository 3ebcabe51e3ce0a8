// The own cards: their order, the choice by tap and by drop, exchanges of the user and of others, joker marks.

#include <gmock/gmock.h>

#include "tests/client/core/table/model/TableModelFixture.h"

namespace tarvolo::table::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class OwnCardsTest : public TableModelFixture {
 protected:
  // Brings the round to the user's turn with a known hand. StartRound gives the first turn to seat
  // 1, so Turn(0, chaal) is what hands it to the user. The chaal limit is raised from the
  // fixture's 80 to 1000 to leave room for a doubled bet of 2 × 50 = 100. Beats are cleared last,
  // so tests see only their own.
  void MyTurnWith(const std::vector<std::string>& cards, int chaal = 50) {
    Seat(kMe, 0, "Me");
    Seat(202, 1, "Bo");
    Seat(203, 2, "Cy");
    table["MaxChaalAmount"] = 1000;
    StartRound();
    OwnCards(cards);
    Turn(0, chaal);
    beats.Clear();
  }
  // Gives the position in display order, which is what TapOwnCard takes. For a code not in the
  // hand it returns the number of cards, one past the last position.
  int IndexOf(const std::string& code) const {
    const auto& cards = round->Cards().Cards();
    return static_cast<int>(std::find(cards.begin(), cards.end(), code) - cards.begin());
  }
};

TEST_F(OwnCardsTest, OwnCardsArriveInDisplayOrderAndUnknownCodesAreLoggedAndKept) {
  MyTurnWith({"3h", "Qs", "9d"});
  EXPECT_THAT(round->Cards().Cards(), ElementsAre("Qs", "9d", "3h"));
  OwnCards({"Zz", "Ah", "2s"});
  // The ace sorts high, and a code that is no card goes behind the real ones instead of being
  // dropped.
  EXPECT_THAT(round->Cards().Cards(), ElementsAre("Ah", "2s", "Zz"));
  EXPECT_THAT(log.lines, Contains("Table: own card Zz is no card"));
}

TEST_F(OwnCardsTest, ATapChoosesACardAndASecondTapOnItClearsTheChoice) {
  MyTurnWith({"Qs", "9d", "3h"});
  // Positions count in the sorted hand, here Qs, 9d, 3h, so 1 is the 9d.
  round->TapOwnCard(1);
  EXPECT_EQ(round->Cards().ChosenCard(), "9d");
  round->TapOwnCard(2);
  EXPECT_EQ(round->Cards().ChosenCard(), "3h");
  round->TapOwnCard(2);
  EXPECT_FALSE(round->Cards().Choice());
  // The turn passes to seat 1, after which a tap on an own card is ignored.
  Turn(1, 50);
  round->TapOwnCard(0);
  EXPECT_FALSE(round->Cards().Choice()) << "nothing is chosen outside the turn";
}

TEST_F(OwnCardsTest, ADropAwayFromTheTargetsClearsTheChoiceAMomentLaterAndADropOnOneExchangesAtOnce) {
  MyTurnWith({"Qs", "9d", "3h"});
  round->TapOwnCard(0);
  round->DropChosenCard(std::nullopt);
  // The choice outlives a drop on nothing by exactly 200ms: it still stands at 199ms and is gone
  // one millisecond later.
  Advance(199ms);
  EXPECT_TRUE(round->Cards().Choice());
  Advance(1ms);
  EXPECT_FALSE(round->Cards().Choice());

  round->TapOwnCard(2);
  round->DropChosenCard(ExchangeTarget::OpenCard);
  // The request carries the current chaal of 50 as its bet. The last field is empty because no
  // answer has come yet.
  EXPECT_THAT(beats.Moves(), ElementsAre(MoveRequest{PlayerAction::exchangecardwithopencard, 50, "3h", {}}));
  // Sending uses up the choice and switches the chaal button off at once, before the server
  // answers.
  EXPECT_FALSE(round->Cards().Choice());
  EXPECT_FALSE(round->Bar().State().chaal);
}

TEST_F(OwnCardsTest, TheIncreaseToggleDoublesTheExchangeBet) {
  MyTurnWith({"Qs", "9d", "3h"});
  // The increase doubles the chaal of 50, so the exchange is sent with a bet of 100.
  round->TapPlus();
  round->TapOwnCard(0);
  round->TapCloseCard();
  EXPECT_THAT(beats.Moves(), ElementsAre(MoveRequest{PlayerAction::exchangecardwithclosecard, 100, "Qs", {}}));
}

TEST_F(OwnCardsTest, AnExchangeIsCheckedLikeAChaal) {
  // Set before MyTurnWith, because Open hands the opening to the round. 30 chips do not cover the
  // bet of 50.
  opening.freeChips = 30;
  MyTurnWith({"Qs", "9d", "3h"});
  round->TapOwnCard(0);
  round->TapOpenCard();
  EXPECT_THAT(beats.Moves(), IsEmpty());
  EXPECT_THAT(beats.Toasts(), ElementsAre("Not enough chips."));
  // A refused exchange sends nothing and leaves the bar usable, so the user can still act in this
  // turn.
  EXPECT_TRUE(round->Bar().State().chaal);
}

TEST_F(OwnCardsTest, NoExchangeIsSentWithoutAChosenCardOrAfterPacking) {
  MyTurnWith({"Qs", "9d", "3h"});
  round->TapOpenCard();
  EXPECT_THAT(beats.Moves(), IsEmpty());
  // Once the user has packed, even a tap on a card followed by a tap on the open card sends
  // nothing.
  Action(PlayerAction::pack, kMe, 0);
  round->TapOwnCard(0);
  round->TapOpenCard();
  EXPECT_THAT(beats.Moves(), IsEmpty());
}

TEST_F(OwnCardsTest, TheOwnExchangePutsTheOldOpenCardInTheGivenCardsPlaceAndResortsAfterTheLanding) {
  MyTurnWith({"Qs", "9d", "3h"});
  round->TapOwnCard(IndexOf("Qs"));
  round->TapOpenCard();
  // The answer only settles the request. The cards change with the server's action event on the
  // next line, which is the same event the other players get.
  Answer(beats.Moves().back());
  Action(PlayerAction::exchangecardwithopencard, kMe, 0, {{"BetAmount", 50}, {"Card", "Qs"}});
  EXPECT_EQ(beats.Last<OwnExchange>(), (OwnExchange{ExchangeTarget::OpenCard, 0, "2c", "Qs"}));
  // The old open card 2c first takes the place of the given Qs, so the hand is out of order while
  // the exchange is being shown.
  EXPECT_THAT(round->Cards().Cards(), ElementsAre("2c", "9d", "3h"));
  EXPECT_EQ(round->Cards().OpenCard(), "Qs");
  EXPECT_EQ(beats.Last<ChipsToPot>(), (ChipsToPot{kOwnPanel, 50}));
  Advance(1299ms);
  EXPECT_THAT(round->Cards().Cards(), ElementsAre("2c", "9d", "3h"));
  // The hand is sorted 1300ms after the action and not earlier; 2c then moves from the first place
  // to the last.
  Advance(1ms);
  EXPECT_THAT(round->Cards().Cards(), ElementsAre("9d", "3h", "2c"));
}

TEST_F(OwnCardsTest, AGivenCardMissingFromTheOwnCardsNeverReplacesTheFirstCard) {
  MyTurnWith({"Qs", "9d", "3h"});
  Action(PlayerAction::exchangecardwithopencard, kMe, 0, {{"BetAmount", 50}, {"Card", "Kd"}});
  // Kd is not in the hand, so the exchange has no position. Were a failed search read as position
  // 0, Qs would be overwritten by 2c.
  EXPECT_EQ(beats.Last<OwnExchange>(), (OwnExchange{ExchangeTarget::OpenCard, std::nullopt, "2c", "Kd"}));
  EXPECT_THAT(round->Cards().Cards(), ElementsAre("Qs", "9d", "3h"));
  EXPECT_THAT(log.lines, Contains("Table: the card given in the exchange, Kd, is not among the own cards"));
  OwnCards({"2c", "9d", "3h"});
  EXPECT_THAT(round->Cards().Cards(), ElementsAre("9d", "3h", "2c")) << "the server's update sets the hand";
}

TEST_F(OwnCardsTest, AClosedCardExchangeTravelsEmptyAndTheTakenCardArrivesWithTheOwnCards) {
  MyTurnWith({"Qs", "9d", "3h"});
  round->TapOwnCard(IndexOf("9d"));
  round->TapCloseCard();
  // The server does not name the card in a closed card exchange, so the given card is known only
  // from the request the user sent before.
  Action(PlayerAction::exchangecardwithclosecard, kMe, 0, {{"BetAmount", 50}, {"Card", ""}});
  EXPECT_EQ(beats.Last<OwnExchange>()->position, 1) << "the card sent is the one given";
  EXPECT_EQ(round->Cards().CloseCard(), "9d");
  // The drawn 8c is learned only from this update; the exchange event itself never tells the user
  // what was taken.
  OwnCards({"Qs", "8c", "3h"});
  EXPECT_THAT(round->Cards().Cards(), ElementsAre("Qs", "8c", "3h"));
}

TEST_F(OwnCardsTest, AnOpponentsExchangeMovesTheMiddleCardAndShowsTheIncreaseWhenTheBetGrew) {
  MyTurnWith({"Qs", "9d", "3h"});
  Turn(1, 50);
  Action(PlayerAction::exchangecardwithopencard, 202, 1, {{"BetAmount", 100}, {"Card", "Jh"}});
  EXPECT_EQ(beats.Last<OpponentExchange>(), (OpponentExchange{1, ExchangeTarget::OpenCard, "Jh"}));
  EXPECT_EQ(round->Cards().OpenCard(), "Jh");
  // The bet is compared with the last one: 100 against 50 is an increase. Cy's 100 against 100
  // right after is none, so the status text stays Bo's.
  EXPECT_EQ(beats.StatusTexts().back(), "Bo has increased chaal amount to 100");
  EXPECT_EQ(round->LastBetAmount(), 100);
  Action(PlayerAction::exchangecardwithclosecard, 203, 2, {{"BetAmount", 100}, {"Card", ""}});
  EXPECT_EQ(beats.StatusTexts().back(), "Bo has increased chaal amount to 100") << "an equal bet is no increase";
}

TEST_F(OwnCardsTest, AtAJokerTableEveryCardOfTheJokersRankIsMarkedAndTheOwnCardsAreOrderedForIt) {
  // The mode has to be set before Open, since the join carries it to the round.
  table["GameMode"] = static_cast<int>(GameMode::TvJ);
  Seat(kMe, 0, "Me");
  Seat(202, 1, "Bo");
  Open(GameStatus::roundsetup);
  Json fields = RoundStartFields();
  fields["WildJokerCard"] = "7h";
  Push(GameStatus::roundstart, fields);
  OwnCards({"Kh", "7c", "Qs"});
  // 7c shares the joker's rank 7 and so comes before the higher Kh. Without the joker the order
  // would be Kh, Qs, 7c.
  EXPECT_THAT(round->Cards().Cards(), ElementsAre("7c", "Kh", "Qs"))
      << "the cards that come right after the round start are ordered for its joker";
  EXPECT_TRUE(round->Cards().IsWildJoker("7s"));
  EXPECT_TRUE(round->Cards().IsWildJoker("7d"));
  EXPECT_FALSE(round->Cards().IsWildJoker("8d"));
  EXPECT_EQ(round->Cards().WildJokerCard(), "7h");
}

TEST_F(OwnCardsTest, ASideShowRevealTurnsTheOpponentsCardsUpForFiveSeconds) {
  MyTurnWith({"Qs", "9d", "3h"});
  // The event names both players of the side show. Only the opponent's entry is applied; the one
  // for the user, with a single card, must not replace the three in hand.
  round->OnSideShowRevealed(ReadSideShowPlayers(
      {{"Players",
        Json::array({{{"UserId", 202}, {"Cards", {"2h", "Ah", "Kh"}}}, {{"UserId", kMe}, {"Cards", {"Qs"}}}})}}));
  // Revealed faces are put in display order too, whatever order the server sent them in.
  EXPECT_THAT(round->Seats().Panel(1).faces, ElementsAre("Ah", "Kh", "2h"));
  EXPECT_THAT(round->Cards().Cards(), ElementsAre("Qs", "9d", "3h")) << "the own cards are not touched";
  Advance(5s);
  EXPECT_EQ(round->Seats().Panel(1).cards, SeatCards::Backs);
}

}  // namespace
}  // namespace tarvolo::table::testing
