// The turn ring: its fill, its colour and low marks on the virtual clock, and its tick.

#include <gmock/gmock.h>

#include "client/core/table/model/TurnTimer.h"
#include "tests/client/core/table/model/TableModelFixture.h"

namespace tarvolo::table::testing {
namespace {

using ::testing::ElementsAre;

TEST(TurnRingFillTest, TheFillIsTheTimeLeftOverTheTurnLessASecondClampedToTheRing) {
  struct Case {
    Duration turn;
    Duration left;
    Duration elapsed;
    double fill;
  };
  const std::vector<Case> cases = {
      {30s, 30s, 0s, 1.0},  // 30/29, shown full
      {30s, 30s, 1s, 1.0},  // 29/29
      {30s, 30s, 15s, 15.0 / 29.0},
      {30s, 15s, 0s, 15.0 / 29.0},  // a turn resumed after a join
      {30s, 30s, 31s, 0.0},         // past the end
      {1s, 1s, 0s, 1.0},            // a one-second turn divides by one second, not zero
      {1s, 1s, 500ms, 0.5},
      {0s, 5s, 4500ms, 0.5},  // a missing turn time divides by one second, not minus one
      {30s, -3s, 0s, 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(TurnRingFill(c.turn, c.left, c.elapsed), c.fill, 1e-12)
        << c.turn.count() << " " << c.left.count() << " " << c.elapsed.count();
  }
}

class TurnTimerTest : public ::testing::Test {
 protected:
  runtime::Runtime runtime;
  TableClock clock{runtime.tasks(), runtime.clock()};
  RecordingBeats beats{runtime.clock()};
  std::vector<int> lowPanels;
  TurnTimer timer{clock, beats, [this](int panel) { lowPanels.push_back(panel); }};
};

TEST_F(TurnTimerTest, AFullOwnTurnTurnsRedBelowThreeTenthsAndRunsLowBelowTwoHundredths) {
  timer.Start(kOwnPanel, 30s, 30s);
  runtime.Advance(31s);
  // 0.3 of 29 s is 8.7 s left; 0.02 of it is 0.58 s left.
  EXPECT_THAT(beats.TimesOf<TurnRingRed>(), ElementsAre(21'300'001us));
  EXPECT_THAT(beats.TimesOf<TurnRunningLow>(), ElementsAre(29'420'001us));
  EXPECT_THAT(beats.TimesOf<TurnTimerEnded>(), ElementsAre(30s));
  EXPECT_THAT(lowPanels, ElementsAre(kOwnPanel));
  EXPECT_THAT(beats.Of<TurnTick>(), ElementsAre(TurnTick{true, 0.5f}, TurnTick{true, 1.0f}));
  EXPECT_THAT(beats.TimesOf<TurnTick>(), ElementsAre(1s, 21'300'001us));
  EXPECT_EQ(timer.Fill(), 0.0);
}

TEST_F(TurnTimerTest, AnOpponentsRingHasNoTickAndAResetEmptiesIt) {
  timer.Start(3, 30s, 30s);
  runtime.Advance(10s);
  EXPECT_NEAR(timer.Fill(), 20.0 / 29.0, 1e-6);
  timer.Reset();
  EXPECT_EQ(timer.Fill(), 0.0);
  runtime.Advance(30s);
  EXPECT_TRUE(beats.Of<TurnTick>().empty());
  EXPECT_TRUE(beats.Of<TurnRingRed>().empty());
  EXPECT_EQ(beats.Of<TurnTimersReset>().size(), 1u);
}

TEST_F(TurnTimerTest, ATurnWithNoTimeLeftEndsAtOnce) {
  timer.Start(2, 30s, 0s);
  EXPECT_EQ(beats.Of<TurnRingRed>().size(), 1u);
  EXPECT_THAT(lowPanels, ElementsAre(2));
  EXPECT_EQ(beats.Of<TurnTimerEnded>().size(), 1u);
}

}  // namespace
}  // namespace tarvolo::table::testing
