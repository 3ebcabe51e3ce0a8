// The table between two games: the reset clears the last round's middle cards and wild joker, so that the next
// deal, not the last round, decides what lies in the middle.

#include <gmock/gmock.h>

#include "tests/client/core/table/model/TableModelFixture.h"

namespace tarvolo::table::testing {
namespace {

class NextGameResetTest : public TableModelFixture {};

TEST_F(NextGameResetTest, TheSetupOfTheNextGameTakesTheMiddleCardsAndTheWildJokerOffTheTable) {
  table["GameMode"] = 2;
  Seat(kMe, 0, "Me");
  Seat(102, 1, "Other");
  Open(GameStatus::roundsetup);
  Json fields = RoundStartFields();
  fields["WildJokerCard"] = "Js";
  Push(GameStatus::roundstart, fields);
  Advance(3s);
  ASSERT_EQ(round->Cards().OpenCard(), "2c");
  ASSERT_EQ(round->Cards().WildJokerCard(), "Js");

  Push(GameStatus::roundsetup);
  EXPECT_EQ(round->Cards().OpenCard(), "");
  EXPECT_EQ(round->Cards().CloseCard(), "");
  EXPECT_EQ(round->Cards().WildJokerCard(), "");

  fields["OpenCard"] = "9h";
  fields["WildJokerCard"] = "7d";
  Push(GameStatus::roundstart, fields);
  EXPECT_EQ(round->Cards().WildJokerCard(), "7d");
  OwnCards({"7c", "As", "2d"});
  EXPECT_TRUE(round->Cards().IsWildJoker("7c")) << "the own cards follow the new round's joker";
}

}  // namespace
}  // namespace tarvolo::table::testing
