// The table screen on the shipped table layout, joined through the client core against a scripted server.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/Image.h"
#include "client/core/runtime/widgets/Text.h"
#include "client/core/table/screen/GameSceneManager.h"
#include "common/wire/EventName.h"
#include "tests/client/core/table/screen/TableScreenFixture.h"

namespace tarvolo::testing {
namespace {

using GameSceneManagerTest = TableScreenFixture;

TEST_F(GameSceneManagerTest, AJoinShowsEverySeatAndTheOwnCardsAndAChaalTapSendsTheMove) {
  Join();
  ASSERT_NE(core->screens().Current<GameSceneManager>(), nullptr) << ::testing::PrintToString(log.lines);
  EXPECT_FALSE(core->views().IsLoadingViewOn());

  EXPECT_EQ(TextOf("myPlayer", "playerName"), "Seat 2");
  EXPECT_EQ(TextOf("myPlayer", "walletMoneyText"), "1002");
  for (int panel = 1; panel <= 5; ++panel) {
    const int seat = (kOwnSeat + panel) % 6;
    const std::string opponent = "Opponent" + std::to_string(panel);
    EXPECT_EQ(TextOf(opponent, "playerName"), "Seat " + std::to_string(seat)) << opponent;
    EXPECT_EQ(Widget(opponent, "avtar").GetComponent<runtime::Image>()->sprite, "Avatars/" + std::to_string(seat + 1));
  }

  PushEvent(EventName::ON_UPDATE_PLAYER_CARDS, Json{{"RoomId", "Tv3_1"}, {"Cards", {"As", "Kd", "2c"}}});
  PushEvent(EventName::ON_PLAYER_TURN_CHANGE,
            Json{{"RoomId", "Tv3_1"}, {"TurnSitIndex", kOwnSeat}, {"ChaalAmount", 10}, {"LeftTurnTimeInSeconds", 15}});
  runtime.AdvanceSeconds(0.1);
  std::vector<std::string> faces;
  for (int i = 1; i <= 3; ++i) {
    runtime::Node& card = Widget("myPlayer", "Card" + std::to_string(i));
    EXPECT_TRUE(card.ActiveSelf());
    faces.push_back(card.GetComponent<runtime::Image>()->sprite);
  }
  EXPECT_THAT(faces, ::testing::UnorderedElementsAre("Cards/As", "Cards/Kd", "Cards/2c"));
  EXPECT_TRUE(Widget("myPlayer", "timeFillImage").ActiveSelf());

  TakeRequests();
  ASSERT_TRUE(Widget("footerPlayerActionPopup", "actionBtnChal").GetComponent<runtime::Button>()->Click());
  const SentRequest move = TakeRequest();
  EXPECT_EQ(move.event, EventName::PLAYER_ACTION);
  EXPECT_EQ(move.request.at("RoomId"), "Tv3_1");
}

TEST_F(GameSceneManagerTest, AJoinWhileWaitingShowsTheWaitingStatusLine) {
  table().EmitReqestRoom_Freemium();
  Answer(200, "ok", Json{{"RoomId", "Tv3_1"}});
  Answer(200, "ok", TableContent("Tv3_1", 0));
  runtime.AdvanceSeconds(0.5);
  EXPECT_EQ(TextOf("tableCentre", "statusText"), "Waiting for opponents");
  EXPECT_TRUE(Widget("tableCentre", "statusPopup").GetComponent<LeanPopup>()->isOpen);
}

TEST_F(GameSceneManagerTest, TheRoundEndShowsTheWinnersHandAndAPackedLoserOnlyItsPackedMark) {
  Join();
  PushEvent(EventName::ON_PLAYER_ACTION,
            Json{{"RoomId", "Tv3_1"}, {"PlayerAction", {{"UserId", 103}, {"SitIndex", 3}, {"Action", 7}}}});
  Json end = RoundUnderWay();
  end["Status"] = "roundend";
  end["Players"][kOwnSeat]["IsGameWon"] = true;
  end["Players"][kOwnSeat]["Hand"] = {{"Name", "Pure Sequence"}, {"Score", 5}};
  end["Players"][3]["Status"] = 2;
  PushEvent(EventName::ON_GAME_STATUS_CHANGE, end);
  runtime.AdvanceSeconds(0.1);

  EXPECT_TRUE(Widget("myPlayer", "HandTextFrame").ActiveSelf());
  EXPECT_EQ(TextOf("myPlayer", "HandText"), "Pure Sequence");
  EXPECT_TRUE(Widget("myPlayer", "winnerPlayerGo").ActiveSelf());
  EXPECT_FALSE(Widget("Opponent2", "HandTextFrame").ActiveSelf());
  EXPECT_TRUE(Widget("Opponent2", "loosePlayerGo").ActiveSelf());
  // Seat 3 packed: its packed mark stays and no loser mark covers it.
  EXPECT_TRUE(Widget("Opponent1", "packPlayerGo").ActiveSelf());
  EXPECT_FALSE(Widget("Opponent1", "loosePlayerGo").ActiveSelf());
}

TEST_F(GameSceneManagerTest, TheWinnerPopupsContinueAsksTheLobbyForANewTableAndItsExitLeavesWithoutAsking) {
  Json content = RoundUnderWay();
  content["GameType"] = 1;
  content["NumberOfGames"] = 3;
  table().EmitReqestRoom_Freemium();
  Answer(200, "ok", Json{{"RoomId", "Tv3_1"}});
  Answer(200, "ok", content);
  runtime.AdvanceSeconds(1.1);
  Json over = content;
  over["Status"] = "gameover";
  over["Players"][4]["IsPrizePoolWon"] = true;
  over["Players"][4]["WonPrizePoolAmount"] = 900;
  PushEvent(EventName::ON_GAME_STATUS_CHANGE, over);
  runtime.AdvanceSeconds(0.5);
  ASSERT_TRUE(Widget("winPlayerPopup", "").GetComponent<LeanPopup>()->isOpen);
  TakeRequests();

  Widget("winPlayerPopup", "continueBtn").GetComponent<runtime::Button>()->Click();
  EXPECT_EQ(TakeRequest().event, EventName::REAL_MONEY_REQUEST_ROOM);

  PushEvent(EventName::ON_GAME_STATUS_CHANGE, over);
  runtime.AdvanceSeconds(0.5);
  Widget("winPlayerPopup", "ExitBtn").GetComponent<runtime::Button>()->Click();
  EXPECT_TRUE(TakeRequests().empty()) << "no leave request";
  EXPECT_EQ(manager().RoomId, "-1");
}

TEST_F(GameSceneManagerTest, TheLeaveConfirmationAsksTheServerToLeave) {
  Join();
  TakeRequests();
  Widget("topBar", "exitButtonInTopGameScreen").GetComponent<runtime::Button>()->Click();
  runtime.AdvanceSeconds(0.5);
  Widget("ExitGameConfimationPopup", "buttonYes").GetComponent<runtime::Button>()->Click();
  EXPECT_EQ(TakeRequest().event, EventName::LEAVE_ROOM);
}

}  // namespace
}  // namespace tarvolo::testing
