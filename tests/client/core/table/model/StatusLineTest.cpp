// The status line: static texts, toasts and countdowns on the virtual clock.

#include <gmock/gmock.h>

#include "client/core/table/model/StatusLine.h"
#include "tests/client/core/table/model/TableModelFixture.h"

namespace tarvolo::table::testing {
namespace {

using ::testing::ElementsAre;

class StatusLineTest : public ::testing::Test {
 protected:
  // The order of these members matters: the clock and the beats are built from the runtime, and
  // the line from both of them.
  runtime::Runtime runtime;
  TableClock clock{runtime.tasks(), runtime.clock()};
  RecordingBeats beats{runtime.clock()};
  StatusLine line{clock, beats};
};

TEST_F(StatusLineTest, ACountdownFromFiveShowsEachNumberForASecondAndThenCloses) {
  line.ShowCountdown("Next Game Begins in ", 5);
  runtime.Advance(6s);
  // The two spaces before each number are expected: the prefix ends in one and the countdown adds
  // another.
  EXPECT_THAT(beats.StatusTexts(),
              ElementsAre("Next Game Begins in  5", "Next Game Begins in  4", "Next Game Begins in  3",
                          "Next Game Begins in  2", "Next Game Begins in  1"));
  // The 5 shows at once and each later number a second after the one before. The line closes at
  // 5s, when a 0 would be due.
  EXPECT_THAT(beats.TimesOf<StatusShown>(), ElementsAre(0s, 1s, 2s, 3s, 4s));
  EXPECT_THAT(beats.TimesOf<StatusClosed>(), ElementsAre(5s));
}

TEST_F(StatusLineTest, ANewToastRestartsTheTimeAndAnOldToastNeverClosesANewerText) {
  line.ShowToast("first", 3s);
  runtime.Advance(2s);
  line.ShowToast("second", 3s);
  // Now at 4s. The first toast would have closed at 3s, but the second, shown at 2s, runs until
  // 5s.
  runtime.Advance(2s);
  EXPECT_TRUE(line.IsOpen()) << "the first toast's close was cancelled";
  runtime.Advance(1s);
  EXPECT_FALSE(line.IsOpen());

  line.ShowToast("toast", 3s);
  // A static text has no end of its own, so it must also cancel the pending close of the toast it
  // replaces.
  line.ShowStatic("Waiting for opponents");
  runtime.Advance(10s);
  EXPECT_TRUE(line.IsOpen());
  EXPECT_EQ(line.Text(), "Waiting for opponents");
}

TEST_F(StatusLineTest, AToastDuringACountdownStandsUntilTheNextStep) {
  line.ShowCountdown("Next Game Begins in ", 3);
  runtime.Advance(500ms);
  line.ShowToast("Ed has now joined the table", 3s);
  runtime.Advance(500ms);
  // The toast came at 0.5s and the countdown's next step at 1s writes over it, long before its
  // three seconds are up.
  EXPECT_EQ(line.Text(), "Next Game Begins in  2");
  runtime.Advance(3s);
  EXPECT_FALSE(line.IsOpen());
  // The countdown ends at 3s and the toast's own close would fall at 3.5s. A single close shows
  // that the toast's timer did not survive the step.
  EXPECT_EQ(beats.TimesOf<StatusClosed>().size(), 1u);
}

}  // namespace
}  // namespace tarvolo::table::testing
