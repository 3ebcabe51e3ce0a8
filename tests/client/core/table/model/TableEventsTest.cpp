// The readers of the table's pushed events, and the bad input they survive.

#include <gmock/gmock.h>

#include <functional>

#include "client/core/table/model/TableEvents.h"
#include "tests/client/core/model/LogCapture.h"

namespace tarvolo::table {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A missing field is logged but does not reject the event. Only the status itself is
// indispensable, so the round can go on with what did arrive.
TEST(TableEventsTest, AStatusChangeIsReadByNameOrNumberAndEachMissingFieldItsStatusNeedsIsLogged) {
  ::tarvolo::testing::LogCapture log;
  const auto byName = ReadStatusChange({{"Status", "roundstart"}, {"RoomId", "Tv3_1"}, {"Players", Json::array()}});
  ASSERT_TRUE(byName);
  EXPECT_EQ(byName->status, GameStatus::roundstart);
  EXPECT_EQ(byName->table.Status, static_cast<int>(GameStatus::roundstart));
  // The turn's seat stays empty when it is not sent, so it cannot be mistaken for seat 0.
  EXPECT_FALSE(byName->turnSitIndex);
  EXPECT_THAT(log.lines, Contains("ON_GAME_STATUS_CHANGE: \"DealSitIndex\" is missing"));
  EXPECT_THAT(log.lines, Contains("ON_GAME_STATUS_CHANGE: \"TurnTimeInSeconds\" is missing"));

  const auto byNumber = ReadStatusChange({{"Status", 1}, {"LeftWaitingForOpponentsTimeInSeconds", 24.5}});
  ASSERT_TRUE(byNumber);
  // Times may be fractions of a second and are not rounded.
  EXPECT_EQ(byNumber->leftWaitingSeconds, 24.5);
  EXPECT_THAT(log.lines, Contains("ON_GAME_STATUS_CHANGE: \"Players\" is missing"));
}

TEST(TableEventsTest, EventsTooBrokenToActOnReadAsNothingAndSayWhy) {
  ::tarvolo::testing::LogCapture log;
  // The reads are wrapped in functions so that the loop can run them one by one and see which of
  // them wrote to the log.
  const std::vector<std::function<bool()>> reads = {
      [] {
        return ReadStatusChange({{"RoomId", "Tv3_1"}}).has_value();
      },
      [] {
        // The number 9 stands for no status, so it is refused just as a missing one is.
        return ReadStatusChange({{"Status", 9}}).has_value();
      },
      [] { return ReadStatusChange(Json::array()).has_value(); },
      [] {
        return ReadPlayerAction({{"RoomId", "x"}}).has_value();
      },
      [] {
        return ReadPlayerAction({{"PlayerAction", {{"Action", "fold"}}}}).has_value();
      },
      [] {
        return ReadTurnChange({{"ChaalAmount", 10}}).has_value();
      },
      [] {
        return ReadOwnCards({{"Cards", "As"}}).has_value();
      },
  };
  for (std::size_t i = 0; i < reads.size(); ++i) {
    const std::size_t before = log.lines.size();
    EXPECT_FALSE(reads[i]()) << i;
    // Returning nothing is not enough: every refused event must also add at least one line that
    // says why.
    EXPECT_GT(log.lines.size(), before) << i;
  }
  // Without a Cards field there is nothing to update, which differs from the malformed Cards
  // above. The caller must not take it for an empty hand.
  EXPECT_FALSE(ReadOwnCards(Json::object())) << "no cards is no update";
}

TEST(TableEventsTest, AnActionReadsThePayloadItsMoveCarries) {
  // The action's name, player and seat lie in PlayerAction, while the bet and the card lie one
  // level deeper in ActionPayload.
  const auto exchange = ReadPlayerAction({{"PlayerAction",
                                           {{"Action", "exchangecardwithopencard"},
                                            {"UserId", 7},
                                            {"SitIndex", 2},
                                            {"ActionPayload", {{"BetAmount", 40}, {"Card", "Qh"}}}}}});
  ASSERT_TRUE(exchange);
  EXPECT_EQ(exchange->action, PlayerAction::exchangecardwithopencard);
  EXPECT_EQ(exchange->betAmount, 40);
  EXPECT_EQ(exchange->card, "Qh");

  ::tarvolo::testing::LogCapture log;
  // Action is given by number here and has no payload. The event is still read, with the bet left
  // empty rather than 0.
  const auto noBet = ReadPlayerAction({{"PlayerAction", {{"Action", 0}, {"UserId", 7}, {"SitIndex", 2}}}});
  ASSERT_TRUE(noBet);
  EXPECT_FALSE(noBet->betAmount);
  // The capture starts after the first read, and the exact match allows only this one complaint.
  EXPECT_THAT(log.lines, ElementsAre("ON_PLAYER_ACTION payload: \"BetAmount\" is missing"));
}

TEST(TableEventsTest, TheChatSenderIsADecimalIntegerAsANumberOrAsText) {
  ::tarvolo::testing::LogCapture log;
  EXPECT_EQ(ReadChatMessage({{"SenderUserId", 12}, {"MessagePayload", {{"Text", "hi"}}}})->senderUserId, 12);
  EXPECT_EQ(ReadChatMessage({{"SenderUserId", "12"}, {"MessagePayload", {{"Text", "hi"}}}})->text, "hi");
  // The whole text has to be a number: 12a is refused instead of being read as 12, and so is the
  // fraction 1.5.
  EXPECT_FALSE(ReadChatMessage({{"SenderUserId", "12a"}, {"MessagePayload", {{"Text", "hi"}}}}));
  EXPECT_FALSE(ReadChatMessage({{"SenderUserId", 1.5}}));
  EXPECT_THAT(log.lines, Contains(HasSubstr("is no decimal integer")));
}

TEST(TableEventsTest, OwnCardsKeepTheirTextCodesAndLeaveOutTheRest) {
  ::tarvolo::testing::LogCapture log;
  // Only the 5, which is not text, is dropped and logged here. Zz passes, unlike in a status
  // change, because the round itself logs unknown own cards and keeps them.
  EXPECT_THAT(*ReadOwnCards({{"Cards", Json::array({"As", 5, "Zz"})}}), ElementsAre("As", "Zz"));
  EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
}  // namespace tarvolo::table
