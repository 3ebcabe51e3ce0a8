// The table's flights on the virtual clock: the deal, chips to the pot and both exchanges, with what each holds
// back until it lands, and the beats that arrive while they are in the air.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/Image.h"
#include "common/wire/EventName.h"
#include "tests/client/core/table/screen/TableScreenFixture.h"

namespace tarvolo::testing {
namespace {

// The same id as the default room of the fixture's Join, so the events pushed below belong to the
// joined table.
constexpr const char* kRoom = "Tv3_1";

// Adds helpers that push the server's events and look at the flight layer, where the copies in the
// air are children. The tests step the virtual clock to moments just before and after a landing,
// so their figures depend on the flight times.
class TableAnimationTest : public TableScreenFixture {
 protected:
  // A new round at the joined table: the boot is collected and, a second later, the cards are dealt.
  void StartNextRound() {
    // Both events are pushed before the clock moves, so the times in the tests count from here.
    // The second keeps the status "roundstart" from RoundUnderWay but has its own round id, since
    // the joined round is already "r1".
    Json setup = RoundUnderWay();
    setup["Status"] = "roundsetup";
    PushEvent(EventName::ON_GAME_STATUS_CHANGE, setup);
    Json start = RoundUnderWay();
    start["RoundId"] = "r2";
    start["OpenCard"] = "5d";
    // Six players at 10 each make the 60 that the pot must reach once the boot has landed.
    start["PotAmount"] = 60;
    PushEvent(EventName::ON_GAME_STATUS_CHANGE, start);
  }
  void OwnCards(const std::vector<std::string>& cards) {
    PushEvent(EventName::ON_UPDATE_PLAYER_CARDS, Json{{"RoomId", kRoom}, {"Cards", cards}});
  }
  void TurnTo(int seat) {
    PushEvent(EventName::ON_PLAYER_TURN_CHANGE, Json{{"RoomId", kRoom}, {"TurnSitIndex", seat}, {"ChaalAmount", 10}});
    runtime.AdvanceSeconds(0.05);
  }
  // The tests pass action 2 for the open card and 3 for the closed one. The card is the one given
  // away, not the one taken.
  void Exchanged(int user, int seat, int action, const std::string& card) {
    PushEvent(EventName::ON_PLAYER_ACTION,
              Json{{"RoomId", kRoom},
                   {"PlayerAction",
                    {{"UserId", user}, {"SitIndex", seat}, {"Action", action},
                     {"ActionPayload", {{"BetAmount", 10}, {"Card", card}}}}}});
  }

  // Places count from 1 to 3 from the left of the hand. The face and the back of a place are
  // separate nodes, so a test can tell a hidden card from an empty place.
  runtime::Node& OwnFace(int i) const { return Widget("myPlayer", "Card" + std::to_string(i)); }
  runtime::Node& OwnBack(int i) const { return Widget("myPlayer", "CardBack" + std::to_string(i)); }
  std::string Sprite(const runtime::Node& node) const { return node.GetComponent<runtime::Image>()->sprite; }
  runtime::Node& Layer() const { return *runtime.stage().Find("cardFlightLayer"); }
  // The cards in the air (chips stacks left out).
  std::vector<std::string> FlyingCards() const {
    std::vector<std::string> sprites;
    for (const auto& copy : Layer().Children()) {
      const auto* image = copy->GetComponent<runtime::Image>();
      // Finding the prefix at position 0 means the sprite starts with it: "Chips/..." gives 0 and
      // is left out, "Cards/As" gives npos and is kept. The order of the layer's children is kept,
      // and the exchange tests rely on it.
      if (image && image->sprite.rfind("Chips/", 0) != 0) sprites.push_back(image->sprite);
    }
    return sprites;
  }
  std::string Pot() const { return TextOf("tableCentre", "potAmountText"); }

  static runtime::Vec2 Centre(const runtime::Node& node) {
    const runtime::Rect box = node.WorldRect();
    return {box.x + box.width / 2, box.y + box.height / 2};
  }
  void DragOwnCard(int i, const runtime::Node& onto) {
    runtime::Input& input = runtime.input();
    // Looked up before the drag starts and used only in the failure message, to name what covers
    // the card. A failed assertion ends this helper but not the test that called it.
    const runtime::Node* hit = runtime.stage().HitTest(Centre(OwnFace(i)));
    ASSERT_TRUE(input.BeginDrag(Centre(OwnFace(i)))) << (hit ? hit->Path() : "nothing");
    input.Drag(Centre(onto));
    input.EndDrag(Centre(onto));
  }
  int SentAction() {
    const SentRequest move = TakeRequest();
    EXPECT_EQ(move.event, EventName::PLAYER_ACTION);
    // A request without an action gives -1, which matches none of the moves the tests expect.
    return move.request.value("Action", -1);
  }
};

TEST_F(TableAnimationTest, TheBootFliesToThePotWhichCountsEachStackAsItLands) {
  Join();
  StartNextRound();
  runtime.AdvanceSeconds(0.1);
  EXPECT_EQ(Pot(), "0");
  // One stack for each of the six players, and none has landed after 0.1 s, so the pot still reads
  // 0.
  EXPECT_EQ(Layer().ChildCount(), 6U);

  // At 0.55 s all six stacks have been counted, and by 0.75 s their copies are gone from the layer
  // too.
  runtime.AdvanceSeconds(0.45);
  EXPECT_EQ(Pot(), "60");
  runtime.AdvanceSeconds(0.2);
  EXPECT_EQ(Layer().ChildCount(), 0U) << "each stack goes a moment after it lands";
}

TEST_F(TableAnimationTest, TheDealShowsASeatsCardsWhenTheyLandAndTheOwnFacesOnlyAfterTheirs) {
  Join();
  StartNextRound();
  OwnCards({"As", "Kd", "2c"});
  // The cards are dealt 1 s after the round starts, so this is 0.1 s into the deal.
  runtime.AdvanceSeconds(1.1);
  // The own seat (2) is not seat 0: the opponents are dealt first, in screen order, the own seat last.
  EXPECT_FALSE(Widget("Opponent1", "CardBack1").ActiveSelf()) << "still in the air";
  EXPECT_FALSE(OwnFace(1).ActiveSelf()) << "own cards that came early wait for their deal";

  // Now 2.05 s in all, 1.05 s into the deal: the first opponent's cards are down, while the own
  // seat's have not even started.
  runtime.AdvanceSeconds(0.95);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(Widget("Opponent1", "CardBack" + std::to_string(i)).ActiveSelf());
  EXPECT_FALSE(OwnFace(1).ActiveSelf());

  // The own seat's deal starts 1.5 s into the deal and lands a second later.
  runtime.AdvanceSeconds(1.5);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(OwnFace(i).ActiveSelf()) << i;
  EXPECT_EQ(Sprite(OwnFace(1)), "Cards/As");
  EXPECT_EQ(Layer().ChildCount(), 0U);
  EXPECT_TRUE(Widget("tableCentre", "openCard").ActiveSelf()) << "the middle cards show after the deal";
}

TEST_F(TableAnimationTest, ASeatLeftDuringItsDealLosesItsFlyingCardsAndTheOthersLandAsPlanned) {
  Join();
  StartNextRound();
  runtime.AdvanceSeconds(1.2);
  // Makes sure the seat is left in the middle of the deal; without cards in the air the checks
  // below would prove nothing.
  ASSERT_FALSE(FlyingCards().empty());
  PushEvent(EventName::ON_LEAVE_ROOM, Json{{"RoomId", kRoom}, {"UserId", 103}});  // seat 3, Opponent1
  // Long enough for the left seat's cards to have landed had they not been dropped, and for the
  // next opponent's to land as usual.
  runtime.AdvanceSeconds(2.0);
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(Widget("Opponent1", "CardBack" + std::to_string(i)).ActiveSelf());
  EXPECT_TRUE(Widget("Opponent1", "inviteFriendGo").ActiveSelf());
  EXPECT_TRUE(Widget("Opponent2", "CardBack3").ActiveSelf());
}

TEST_F(TableAnimationTest, ANewGameSetUpWhileChipsFlyDropsEverythingInTheAir) {
  Join();
  StartNextRound();
  runtime.AdvanceSeconds(1.3);
  ASSERT_GT(Layer().ChildCount(), 0U);
  // A second setup arrives while the first round is still being dealt; it has to clear both the
  // layer and the pot.
  Json setup = RoundUnderWay();
  setup["Status"] = "roundsetup";
  PushEvent(EventName::ON_GAME_STATUS_CHANGE, setup);
  runtime.AdvanceSeconds(0.05);
  EXPECT_EQ(Layer().ChildCount(), 0U);
  EXPECT_EQ(Pot(), "0");
  // The whole deal ends 3.5 s after the round starts and 1.35 s have passed, so three more seconds
  // outlast any landing still planned. One that was not cancelled would show a card back here.
  runtime.AdvanceSeconds(3);
  for (int panel = 1; panel <= 5; ++panel) {
    EXPECT_FALSE(Widget("Opponent" + std::to_string(panel), "CardBack1").ActiveSelf()) << panel;
  }
}

TEST_F(TableAnimationTest, DroppingAnOwnCardOnTheOpenCardExchangesItAndTheHandIsSortedAgainAfterLanding) {
  Join();
  runtime.AdvanceSeconds(3);  // the table details shown on opening cover the table until then
  OwnCards({"As", "Kd", "2c"});
  TurnTo(kOwnSeat);
  TakeRequests();
  // The drop only sends the request. The cards fly when the server's answer is pushed by
  // Exchanged, so the times below count from there.
  DragOwnCard(1, Widget("tableCentre", "openCardBtn"));
  EXPECT_EQ(SentAction(), 2);

  Exchanged(kUser, kOwnSeat, 2, "As");
  runtime.AdvanceSeconds(0.25);
  EXPECT_FALSE(OwnFace(1).ActiveSelf()) << "the open card is still flying into its place";
  EXPECT_FALSE(Widget("tableCentre", "openCard").ActiveSelf()) << "the given card is still flying onto it";
  // The given card comes first and the taken one second.
  EXPECT_EQ(FlyingCards(), (std::vector<std::string>{"Cards/As", "Cards/Qh"}));

  runtime.AdvanceSeconds(0.3);
  EXPECT_TRUE(OwnFace(1).ActiveSelf());
  EXPECT_EQ(Sprite(OwnFace(1)), "Cards/Qh") << "the taken card lands where the given one was";
  EXPECT_EQ(Sprite(Widget("tableCentre", "openCard")), "Cards/As");
  EXPECT_TRUE(Widget("tableCentre", "openCard").ActiveSelf());

  // The first place's resting position, taken before the hand is sorted, so that the slide can be
  // measured against it.
  const runtime::Vec3 rest = OwnFace(1).LocalPosition();
  // After landing the hand is Qh, Kd, 2c. At 1.35 s it has been sorted to Kd, Qh, 2c, and the king
  // is drawn in the first place's node while still on its way from the second.
  runtime.AdvanceSeconds(0.8);
  EXPECT_EQ(Sprite(OwnFace(1)), "Cards/Kd");
  EXPECT_EQ(Sprite(OwnFace(2)), "Cards/Qh");
  EXPECT_GT(OwnFace(1).LocalPosition().x, rest.x) << "the king slides over from the second place";
  runtime.AdvanceSeconds(0.25);
  EXPECT_EQ(OwnFace(1).LocalPosition(), rest);
}

TEST_F(TableAnimationTest, ACopyDroppedAwayFromBothTargetsSendsNothingAndTheChoiceClears) {
  Join();
  runtime.AdvanceSeconds(3);  // the table details shown on opening cover the table until then
  OwnCards({"As", "Kd", "2c"});
  TurnTo(kOwnSeat);
  TakeRequests();
  const float rest = OwnFace(2).LocalPosition().y;
  // The third own card is no exchange target, so the drop counts merely as choosing card 2, and
  // that choice lapses by itself.
  DragOwnCard(2, OwnFace(3));
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_TRUE(OwnFace(2).FindDescendant("higlightRing")->ActiveSelf());
  runtime.AdvanceSeconds(0.1);
  EXPECT_GT(OwnFace(2).LocalPosition().y, rest) << "the chosen card rises";
  runtime.AdvanceSeconds(0.15);
  EXPECT_FALSE(OwnFace(2).FindDescendant("higlightRing")->ActiveSelf());
  // By 0.45 s the card must be back at exactly its old height, since the comparison allows no
  // tolerance.
  runtime.AdvanceSeconds(0.2);
  EXPECT_EQ(OwnFace(2).LocalPosition().y, rest);
  EXPECT_EQ(Layer().ChildCount(), 0U);
}

TEST_F(TableAnimationTest, TheDraggedCopyGoesWhenTheTurnRunsOutAndItsDropAsksForNothing) {
  Join();
  runtime.AdvanceSeconds(3);  // the table details shown on opening cover the table until then
  OwnCards({"As", "Kd", "2c"});
  TurnTo(kOwnSeat);
  TakeRequests();
  runtime::Input& input = runtime.input();
  ASSERT_TRUE(input.BeginDrag(Centre(OwnFace(1))));
  input.Drag(Centre(Widget("tableCentre", "openCardBtn")));
  ASSERT_EQ(Layer().ChildCount(), 1U);
  // TurnTo has already used 0.05 s, so 14.85 s are gone and 0.15 s remain, which is 0.01 of the
  // turn.
  runtime.AdvanceSeconds(14.8);  // under 0.02 of the 15 s turn is left
  EXPECT_EQ(Layer().ChildCount(), 0U);
  // The release is over a valid target, so only the lost copy explains why nothing is sent.
  input.EndDrag(Centre(Widget("tableCentre", "openCardBtn")));
  EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(TableAnimationTest, TheClosedCardTakenFliesFaceDownAndShowsWhenItsCodeComesWithTheOwnCards) {
  Json content = RoundUnderWay();
  content["CloseCard"] = "9s";  // known here or not, it travels face down
  Join(content);
  OwnCards({"As", "Kd", "2c"});
  TurnTo(kOwnSeat);
  TakeRequests();
  // Clicks go straight to the button, so this test need not wait for the table details to clear as
  // the drag tests do.
  OwnFace(3).GetComponent<runtime::Button>()->Click();
  Widget("tableCentre", "closeCardBtn").GetComponent<runtime::Button>()->Click();
  EXPECT_EQ(SentAction(), 3);

  Exchanged(kUser, kOwnSeat, 3, "");
  runtime.AdvanceSeconds(0.2);
  const std::vector<std::string> flying = FlyingCards();
  // Asserted because the next line reads the second entry, the card taken; the first is the one
  // given.
  ASSERT_EQ(flying.size(), 2U);
  EXPECT_EQ(flying[1].rfind("CardBack/", 0), 0U) << flying[1];
  // The own cards come while the card is still in the air: its place stays empty until it lands.
  OwnCards({"As", "Kd", "9s"});
  runtime.AdvanceSeconds(0.05);
  EXPECT_FALSE(OwnFace(3).ActiveSelf());
  EXPECT_FALSE(OwnBack(3).ActiveSelf());

  // At 0.55 s the card has landed, and the code that came during the flight decides its face.
  runtime.AdvanceSeconds(0.3);
  EXPECT_TRUE(OwnFace(3).ActiveSelf());
  EXPECT_EQ(Sprite(OwnFace(3)), "Cards/9s");
}

TEST_F(TableAnimationTest, AClosedCardTakenWhoseCodeIsLateShowsItsBackInItsPlace) {
  Join();
  OwnCards({"As", "Kd", "2c"});
  TurnTo(kOwnSeat);
  TakeRequests();
  OwnFace(1).GetComponent<runtime::Button>()->Click();
  Widget("tableCentre", "closeCardBtn").GetComponent<runtime::Button>()->Click();
  TakeRequests();
  Exchanged(kUser, kOwnSeat, 3, "");
  // The flight is over but no new hand was pushed, so only the exchanged place shows a back and
  // the other cards stay face up.
  runtime.AdvanceSeconds(0.6);
  EXPECT_FALSE(OwnFace(1).ActiveSelf());
  EXPECT_TRUE(OwnBack(1).ActiveSelf());
  EXPECT_TRUE(OwnFace(2).ActiveSelf());
}

TEST_F(TableAnimationTest, AnOpponentsExchangeHoldsBackItsLastCardAndTheOpenCardUntilTheyLand) {
  Join();
  Exchanged(103, 3, 2, "7h");  // Opponent1
  runtime.AdvanceSeconds(0.25);
  // The last place stands for the exchanged card, as the event does not say which of the
  // opponent's cards was given.
  EXPECT_FALSE(Widget("Opponent1", "CardBack3").ActiveSelf());
  EXPECT_TRUE(Widget("Opponent1", "CardBack2").ActiveSelf());
  EXPECT_FALSE(Widget("tableCentre", "openCard").ActiveSelf());
  EXPECT_EQ(FlyingCards(), (std::vector<std::string>{"Cards/7h", "Cards/Qh"}));

  runtime.AdvanceSeconds(0.3);
  EXPECT_TRUE(Widget("Opponent1", "CardBack3").ActiveSelf());
  EXPECT_TRUE(Widget("tableCentre", "openCard").ActiveSelf());
  EXPECT_EQ(Sprite(Widget("tableCentre", "openCard")), "Cards/7h");
}

TEST_F(TableAnimationTest, ASideShowTurnsTheOpponentsCardsFaceUpAndBackAfterAWhile) {
  Join();
  PushEvent(EventName::ON_SIDE_SHOW_REQUEST_ACCEPTED,
            Json{{"RoomId", kRoom}, {"Players", {{{"UserId", 104}, {"Cards", {"2h", "Ah", "9c"}}}}}});  // Opponent2
  runtime.AdvanceSeconds(0.1);
  runtime::Node& face = Widget("Opponent2", "Card1");
  EXPECT_TRUE(face.ActiveSelf());
  // The cards were sent as 2h, Ah, 9c, yet the ace is in the first place: the hand is sorted
  // before it is shown.
  EXPECT_EQ(Sprite(face), "Cards/Ah");
  EXPECT_LT(face.LocalScale().x, 1.0F) << "still turning over";
  runtime.AdvanceSeconds(0.2);
  // The turn-over is done by 0.3 s, when the width is back to full scale.
  EXPECT_EQ(face.LocalScale().x, 1.0F);

  runtime.AdvanceSeconds(5);
  EXPECT_FALSE(face.ActiveSelf());
  EXPECT_TRUE(Widget("Opponent2", "CardBack1").ActiveSelf());
}

}  // namespace
}  // namespace tarvolo::testing
