// Two guests on client cores of their own sit at one free Tv3 table of the reference server with its bots, and
// play it through the table screen's buttons: the boot, the deal, chaals, an exchange, a side show between them,
// the round's end with its winners and the chips the ledger holds, chat, the next-game countdown, and a leave.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "client/core/model/CardArrangement.h"
#include "client/core/runtime/widgets/InputField.h"
#include "client/core/runtime/widgets/Text.h"
#include "client/core/table/model/TableTimings.h"
#include "client/core/ui/common/LeanPopup.h"
#include "tests/e2e/client/SharedTableSession.h"

namespace tarvolo::testing {
namespace {

using table::kOwnPanel;
using table::kSeatCount;

const table::TableRound& RoundOf(LoopbackClient& player) { return TableOf(player)->Round(); }

bool AtTable(LoopbackClient& player) { return TableOf(player) != nullptr; }

int PlayingCount(const table::TableRound& round) {
  int playing = 0;
  for (int panel = 0; panel < kSeatCount; ++panel) playing += round.Seats().Panel(panel).Playing() ? 1 : 0;
  return playing;
}

// What the two guests set out to do over the round (or rounds) they play.
struct Plan {
  bool sideShowAsked = false;
  bool sideShowAccepted = false;
  bool exchanged = false;
  LoopbackClient* chaaler = nullptr;
  bool doubled = false;

  bool Done() const { return sideShowAccepted && exchanged && chaaler != nullptr && doubled; }
};

class SharedTableTest : public SharedTableSession {
 protected:
  // One step of a guest: answers a side show put to it (yes to the other guest, no to a bot), and on its turn
  // makes the plan's next move, or a plain chaal (a show when two are left and the plan is done).
  void Step(LoopbackClient& player, LoopbackClient& other, Plan& plan) {
    if (!AtTable(player)) return;
    const table::TableRound& round = RoundOf(player);
    const table::SideShowPopupState& asked = round.Bar().SideShowPopup();
    if (asked.open && asked.acceptUsable) {
      if (asked.requesterName == other.Name()) {
        plan.sideShowAccepted = Tap(player, "AcceptBtn") || plan.sideShowAccepted;
      } else {
        Tap(player, "RejectBtn");
      }
      return;
    }
    if (round.Status() != GameStatus::roundstart || !round.IsMyTurn() || !round.Bar().State().chaal) return;
    const bool sideShowOpen = round.Bar().State().sideShow && round.Bar().State().sideShowLabel == "Side Show";
    const bool otherBeforeMe = PreviousPlayingName(round) == other.Name();
    if (!plan.sideShowAsked && sideShowOpen && otherBeforeMe && Tap(player, "actionBtnSideShow")) {
      plan.sideShowAsked = true;
    } else if (!plan.exchanged && ExchangeWithOpenCard(player)) {
      plan.exchanged = true;
    } else if (plan.chaaler == nullptr && Tap(player, "actionBtnChal")) {
      plan.chaaler = &player;
    } else if (plan.chaaler == &other && !plan.doubled && Tap(player, "actionBtnChal2x")) {
      plan.doubled = true;
    } else if (plan.Done() && round.Bar().State().sideShow && round.Bar().State().sideShowLabel != "Side Show") {
      Tap(player, "actionBtnSideShow");
    } else {
      Tap(player, "actionBtnChal");
    }
  }

  // The name of the playing seat before the own one, as the server counts seats.
  static std::string PreviousPlayingName(const table::TableRound& round) {
    const int own = round.Seats().OwnSitIndex();
    for (int back = 1; back < kSeatCount; ++back) {
      const std::optional<int> panel = round.Seats().PanelOfSeat((own - back + kSeatCount) % kSeatCount);
      if (panel && round.Seats().Panel(*panel).Playing()) return round.Seats().Panel(*panel).player->Name;
    }
    return {};
  }

  // Chooses the first own card by tapping it, then the open card.
  bool ExchangeWithOpenCard(LoopbackClient& player) {
    if (!Tap(player, "myPlayer/targetMyCardPlaceGo/CardsGo/Card1")) return false;
    return Tap(player, "openCardBtn");
  }

  bool RoundEnded(LoopbackClient& player) { return AtTable(player) && RoundOf(player).Status() == GameStatus::roundend; }
};

TEST_F(SharedTableTest, TwoGuestsPlayATv3RoundWithBotsChatAndOneLeavesThroughTheMenu) {
  rules.botFillTarget = 4;
  StartServer();
  ASSERT_TRUE(server);
  LoopbackClient& asha = AddGuest("Asha");
  LoopbackClient& bela = AddGuest("Bela");
  ASSERT_TRUE(SitDown(asha, GameMode::Tv3));
  ASSERT_TRUE(SitDown(bela, GameMode::Tv3));
  ASSERT_EQ(asha.Core().manager().RoomId, bela.Core().manager().RoomId);

  // The waiting runs out, two bots sit down, and the boot of all four is collected.
  ASSERT_TRUE(RunUntil([&] {
    return RoundOf(asha).Status() == GameStatus::roundstart && RoundOf(bela).Status() == GameStatus::roundstart &&
           RoundOf(asha).Bar().Pot() == 4 * rules.bootAmount && RoundOf(bela).Bar().Pot() == 4 * rules.bootAmount;
  })) << "no boot collected";
  for (LoopbackClient* player : {&asha, &bela}) {
    ASSERT_TRUE(RunUntil([player] { return RoundOf(*player).Cards().Cards().size() == 3; })) << player->Name();
    std::vector<std::string> dealt;
    for (const Json& code : player->Core().data().myCardsJson.at("Cards")) dealt.push_back(code.get<std::string>());
    EXPECT_EQ(RoundOf(*player).Cards().Cards(), ArrangeCards(dealt, GameMode::Tv3, kNoJokerRank))
        << player->Name() << "'s cards are shown in display order";
    EXPECT_EQ(PlayingCount(RoundOf(*player)), 4);
  }

  // Asha says hello: Bela sees the line at Asha's seat, and the dot on the closed chat.
  Widget(asha, "msgFieldInp")->GetComponent<runtime::InputField>()->SetText("hello table");
  ASSERT_TRUE(Tap(asha, "sendBtn"));
  const auto ashaPanelAtBela = [&] { return RoundOf(bela).Seats().PanelOfUser(asha.Core().manager().UserId()); };
  ASSERT_TRUE(ashaPanelAtBela().has_value());
  const std::string bubble =
      "opponentsPlayerList/Opponent" + std::to_string(*ashaPanelAtBela()) + "/chatPopup";
  ASSERT_TRUE(RunUntil([&] {
    const auto* popup = Widget(bela, bubble) ? Widget(bela, bubble)->GetComponent<LeanPopup>() : nullptr;
    return popup && popup->isOpen;
  })) << "no chat bubble at Asha's seat";
  EXPECT_EQ(Widget(bela, bubble + "/chatText")->GetComponent<runtime::Text>()->text, "hello table");
  EXPECT_TRUE(Widget(bela, "messageDotGo")->ActiveSelf());

  // The rounds are played until the plan is done; each round's end shows its winners and the chips the ledger holds.
  Plan plan;
  int rounds = 0;
  while (!plan.Done() && rounds < 4) {
    ++rounds;
    ASSERT_TRUE(RunUntil(
        [&] {
          Step(asha, bela, plan);
          Step(bela, asha, plan);
          return RoundEnded(asha) && RoundEnded(bela);
        },
        std::chrono::seconds(30)))
        << "round " << rounds << " did not end";
    for (LoopbackClient* player : {&asha, &bela}) player->Skip(table::TableTimings::kWinnerDelayAtPotLimit);
    ASSERT_TRUE(RunUntil([&] {
      for (LoopbackClient* player : {&asha, &bela}) {
        bool marked = false;
        for (int panel = 0; panel < kSeatCount; ++panel) marked = marked || RoundOf(*player).Seats().Panel(panel).winner;
        if (!marked) return false;
      }
      return true;
    })) << "no winner marked";

    std::map<int, std::int64_t> shownAtAsha;
    for (int panel = 0; panel < kSeatCount; ++panel) {
      const table::SeatPanel& seat = RoundOf(asha).Seats().Panel(panel);
      if (seat.player) shownAtAsha[seat.player->UserId] = seat.player->CurrentBalance;
    }
    for (int panel = 0; panel < kSeatCount; ++panel) {
      const table::SeatPanel& seat = RoundOf(bela).Seats().Panel(panel);
      if (!seat.player) continue;
      EXPECT_EQ(shownAtAsha[seat.player->UserId], seat.player->CurrentBalance) << seat.player->Name;
    }
    for (LoopbackClient* player : {&asha, &bela}) {
      EXPECT_EQ(LedgerChips(*player), RoundOf(*player).Seats().Panel(kOwnPanel).player->CurrentBalance)
          << player->Name() << " after round " << rounds;
    }
    if (rounds == 1) {
      // The countdown to the next game runs once the pause after the winners is over.
      asha.Skip(table::TableTimings::kNextGameDelay);
      asha.Tick();
      EXPECT_THAT(RoundOf(asha).Line().Text(), ::testing::StartsWith("Next Game Begins in "));
      EXPECT_TRUE(RoundOf(asha).Line().IsOpen());
    }
    if (!plan.Done()) {
      ASSERT_TRUE(RunUntil([&] { return !RoundEnded(asha) && !RoundEnded(bela); })) << "no next round";
    }
  }
  EXPECT_TRUE(plan.sideShowAsked);
  EXPECT_TRUE(plan.Done()) << "side show " << plan.sideShowAccepted << ", exchange " << plan.exchanged
                           << ", chaal " << (plan.chaaler != nullptr) << ", chaal 2x " << plan.doubled;

  // Bela leaves through the menu and its confirmation: home for her, an empty seat at Asha's table.
  const int belaId = bela.Core().manager().UserId();
  ASSERT_TRUE(Tap(bela, "SettingButton"));
  ASSERT_TRUE(Tap(bela, "ExitGameButton"));
  ASSERT_TRUE(Tap(bela, "buttonYes"));
  ASSERT_TRUE(RunUntil([&] { return bela.Core().scenes().ActiveSceneName() == "HomeScene"; }));
  EXPECT_EQ(bela.Core().manager().RoomId, "-1");
  ASSERT_TRUE(RunUntil([&] { return !RoundOf(asha).Seats().PanelOfUser(belaId).has_value(); }))
      << "Bela's seat panel stays filled at Asha's table";
  for (LoopbackClient* player : {&asha, &bela}) {
    EXPECT_THAT(player->log.lines, ::testing::Not(::testing::Contains(::testing::HasSubstr("not this session's table"))));
  }
}

}  // namespace
}  // namespace tarvolo::testing
