// One guest at a free table of the reference server with its bots, through the table screen's buttons: the
// four-card table, the wild joker's table, a round played to the pot limit, and a rejoin after the link drops.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/core/runtime/widgets/Image.h"
#include "client/core/table/model/TableTimings.h"
#include "client/core/table/screen/TableSprites.h"
#include "tests/e2e/client/LinkCutter.h"
#include "tests/e2e/client/SharedTableSession.h"

namespace tarvolo::testing {
namespace {

using table::kSeatCount;

// There is no null test here, so callers first make sure that the table screen is shown.
const table::TableRound& RoundOf(LoopbackClient& player) { return TableOf(player)->Round(); }

// Indexes count from 0 and the widgets from 1: index 0 gives Card1, index 3 gives Card4.
std::string OwnCardPath(int index) {
  return "myPlayer/targetMyCardPlaceGo/CardsGo/Card" + std::to_string(index + 1);
}

bool WinnerMarked(const table::TableRound& round) {
  for (int panel = 0; panel < kSeatCount; ++panel) {
    if (round.Seats().Panel(panel).winner) return true;
  }
  return false;
}

class TableVariantsTest : public SharedTableSession {
 protected:
  // Set in the constructor, so a test body can still choose another number before StartServer
  // copies the rules, as the pot limit test does with 4.
  TableVariantsTest() { rules.botFillTarget = 3; }

  // The guest stays in: a chaal on each turn, no to every side show.
  static void PlayAlong(LoopbackClient& player) {
    if (TableOf(player) == nullptr) return;
    const table::TableRound& round = RoundOf(player);
    // The results of both taps are ignored: this runs again on each pass of the wait, so a tap
    // that had no effect is simply tried again.
    if (round.Bar().SideShowPopup().open) Tap(player, "RejectBtn");
    if (round.Status() == GameStatus::roundstart && round.IsMyTurn()) Tap(player, "actionBtnChal");
  }

  bool PlayToRoundEnd(LoopbackClient& player) {
    // The condition itself plays, one step per check. A round that has already ended returns true
    // at once, so a caller who wants another round must first wait for the status to change. The
    // bound is 30 seconds because a single turn may last 10, the whole default bound.
    return RunUntil(
        [&player] {
          PlayAlong(player);
          return TableOf(player) != nullptr && RoundOf(player).Status() == GameStatus::roundend;
        },
        std::chrono::seconds(30));
  }

  // The exact count keeps a hand that is still incomplete from passing.
  bool Dealt(LoopbackClient& player, std::size_t cards) {
    return RunUntil([&player, cards] {
      return TableOf(player) != nullptr && RoundOf(player).Status() == GameStatus::roundstart &&
             RoundOf(player).Cards().Cards().size() == cards;
    });
  }
};

TEST_F(TableVariantsTest, TheFourCardTableDealsAndShowsFourOwnCardsAndPlaysARound) {
  StartServer();
  LoopbackClient& guest = AddGuest("Chen");
  ASSERT_TRUE(SitDown(guest, GameMode::Tv4));
  EXPECT_EQ(guest.Core().scenes().ActiveSceneName(), "TV4GameScene");
  EXPECT_TRUE(guest.Core().manager().RoomId.starts_with("Tv4_")) << guest.Core().manager().RoomId;
  ASSERT_TRUE(Dealt(guest, 4)) << "four own cards";
  EXPECT_EQ(guest.Core().data().myCardsJson.at("Cards").size(), 4U);
  for (int i = 0; i < 4; ++i) {
    runtime::Node* card = Widget(guest, OwnCardPath(i));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->ActiveSelf()) << i;
    // Widget i is compared with entry i of the arranged cards, so this checks the order on the
    // screen as well as the pictures.
    EXPECT_EQ(card->GetComponent<runtime::Image>()->sprite, table::CardSprite(RoundOf(guest).Cards().Cards()[i]));
  }
  ASSERT_TRUE(PlayToRoundEnd(guest));
  guest.Skip(table::TableTimings::kWinnerDelayAtPotLimit);
  EXPECT_TRUE(RunUntil([&guest] { return WinnerMarked(RoundOf(guest)); }));
}

TEST_F(TableVariantsTest, TheJokerTableShowsItsWildCardAndMarksTheOwnCardsOfItsRank) {
  StartServer();
  LoopbackClient& guest = AddGuest("Jia");
  ASSERT_TRUE(SitDown(guest, GameMode::TvJ));
  EXPECT_EQ(guest.Core().scenes().ActiveSceneName(), "TVJGameScene");
  ASSERT_TRUE(Dealt(guest, 3));
  // The wild joker is shown with the middle cards, once the deal is over.
  ASSERT_TRUE(RunUntil([&guest] { return Widget(guest, "jokerCardObject")->ActiveSelf(); })) << "no wild joker";
  const table::OwnCards& cards = RoundOf(guest).Cards();
  // Checked first, so that the sprite comparison below cannot pass on an empty card code.
  ASSERT_FALSE(cards.WildJokerCard().empty());
  EXPECT_EQ(Widget(guest, "jokerCard")->GetComponent<runtime::Image>()->sprite,
            table::CardSprite(cards.WildJokerCard()));
  for (int i = 0; i < 3; ++i) {
    runtime::Node* mark = Widget(guest, OwnCardPath(i) + "/jokerMark");
    ASSERT_NE(mark, nullptr);
    // Equality tests both directions: a joker without its mark fails, and so does a mark on
    // another card.
    EXPECT_EQ(mark->ActiveSelf(), cards.IsWildJoker(cards.Cards()[static_cast<std::size_t>(i)]))
        << cards.Cards()[static_cast<std::size_t>(i)] << " with the joker " << cards.WildJokerCard();
  }
  ASSERT_TRUE(PlayToRoundEnd(guest));
}

TEST_F(TableVariantsTest, ARoundPlayedToThePotLimitShowsItsWinnersAfterThePause) {
  rules.botFillTarget = 4;
  rules.maxPotAmount = 45;  // the four boots make 40: the first chaal goes over the limit
  StartServer();
  LoopbackClient& guest = AddGuest("Pia");
  ASSERT_TRUE(SitDown(guest, GameMode::Tv3));
  // Bots who all pack end a round before the limit; the next one is played then.
  bool atLimit = false;
  for (int round = 0; round < 5 && !atLimit; ++round) {
    ASSERT_TRUE(PlayToRoundEnd(guest)) << "round " << round;
    // A pot of just the four boots gives 40 > 45, which is false, so another round is played.
    atLimit = RoundOf(guest).Bar().Pot() > rules.maxPotAmount;
    if (!atLimit) {
      // Without this wait the next PlayToRoundEnd would see the same ended round and return at
      // once, using up the tries.
      ASSERT_TRUE(RunUntil([&guest] { return RoundOf(guest).Status() != GameStatus::roundend; }));
    }
  }
  ASSERT_TRUE(atLimit) << "no round reached the pot limit";
  EXPECT_EQ(RoundOf(guest).Bar().Limits().maxPotAmount, rules.maxPotAmount);
  // This must come before the Skip below, which takes the client past the pause.
  EXPECT_FALSE(WinnerMarked(RoundOf(guest))) << "the winners wait while the pot limit is told";
  guest.Skip(table::TableTimings::kWinnerDelayAtPotLimit);
  EXPECT_TRUE(RunUntil([&guest] { return WinnerMarked(RoundOf(guest)); }));
  // LedgerChips gives none when no usable reply came, and none never equals a balance, so a lost
  // reply fails here too.
  EXPECT_EQ(LedgerChips(guest), RoundOf(guest).Seats().Panel(table::kOwnPanel).player->CurrentBalance);
}

TEST_F(TableVariantsTest, AfterTheLinkDropsTheGuestIsBackAtTheTableWithItsCards) {
  rules.turnSeconds = 20;  // the guest's turn does not run out while it is away
  StartServer();
  // The relay needs the port of a running server, and the guest needs the relay's port, which
  // fixes the order of these steps.
  LinkCutter relay(ServerPort());
  ASSERT_NE(relay.Port(), 0);
  LoopbackClient& guest = AddGuest("Rui", relay.Port());
  ASSERT_TRUE(SitDown(guest, GameMode::Tv3));
  ASSERT_TRUE(Dealt(guest, 3));
  // Kept just to tell the old screen from the new one; it must not be followed after the cut, when
  // that screen may be gone.
  const GameSceneManager* before = TableOf(guest);
  const std::string roomId = guest.Core().manager().RoomId;
  const std::string roundId = RoundOf(guest).RoundId();
  const std::vector<std::string> cards = RoundOf(guest).Cards().Cards();

  relay.CutAll();
  ASSERT_TRUE(RunUntil([&] { return TableOf(guest) != nullptr && TableOf(guest) != before; }))
      << "the table screen was not built again";
  EXPECT_EQ(guest.Core().manager().RoomId, roomId);
  ASSERT_TRUE(RunUntil([&] { return !RoundOf(guest).Cards().Cards().empty(); })) << "no own cards after the rejoin";
  // The bots can finish the round while the guest is away, and a new round deals other cards, so
  // the hands are compared only when the round id is unchanged.
  if (RoundOf(guest).RoundId() == roundId) {
    EXPECT_EQ(RoundOf(guest).Cards().Cards(), cards) << "the same round, the same cards";
  }
  EXPECT_THAT(guest.log.lines, ::testing::Contains(::testing::HasSubstr("Rejoined room " + roomId)));
  // Playing on shows that the rejoined table still takes taps and follows the server, beyond
  // showing the cards again.
  ASSERT_TRUE(PlayToRoundEnd(guest));
}

}  // namespace
}  // namespace tarvolo::testing
