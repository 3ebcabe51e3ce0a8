/*
 * Checks the two sources the game tests rely on for repeatable runs: a clock that moves only when
 * told to, and random numbers that replay from a seed. The cryptographic source goes through the
 * same range and shuffle checks as the seeded one.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "server/game/CryptoRandom.h"
#include "server/game/ManualScheduler.h"
#include "server/game/SeededRandom.h"

namespace tarvolo::server {
namespace {

using namespace std::chrono_literals;

TEST(ManualSchedulerTest, RunsDueTasksInTimeOrderAtTheirOwnTimeAndSkipsCancelledOnes) {
  ManualScheduler clock;
  std::string ran;
  clock.RunAfter(2s, [&] { ran += "c"; });
  clock.RunAfter(1s, [&] { ran += "a"; });
  // Due at the same moment as "a", so the order of scheduling decides.
  clock.RunAfter(1s, [&] {
    ran += "b";
    EXPECT_EQ(clock.Now(), Millis{1000});
    clock.RunAfter(0ms, [&] { ran += "n"; });  // scheduled from a task: runs in the same advance
  });
  const TaskId dropped = clock.RunAfter(1500ms, [&] { ran += "x"; });
  clock.Cancel(dropped);
  // Cancelling a task twice must do no harm.
  clock.Cancel(dropped);
  // Stops one millisecond short of "c", which is due at 2000.
  clock.AdvanceBy(1999ms);
  EXPECT_EQ(ran, "abn");
  clock.AdvanceBy(1ms);
  EXPECT_EQ(ran, "abnc");
  EXPECT_EQ(clock.Now(), Millis{2000});
}

TEST(RandomSourceTest, BelowStaysInRangeAndShuffleKeepsEveryItem) {
  CryptoRandom crypto;
  SeededRandom seeded(1);
  for (RandomSource* random : std::initializer_list<RandomSource*>{&crypto, &seeded}) {
    std::set<std::uint64_t> seen;
    for (int i = 0; i < 2000; ++i) {
      const auto value = random->Below(6);
      ASSERT_LT(value, 6u);
      seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 6u);
    // An empty range gives 0 instead of dividing by zero.
    EXPECT_EQ(random->Below(0), 0u);
    std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
    Shuffle(items, *random);
    EXPECT_EQ(std::set<int>(items.begin(), items.end()).size(), 8u);
  }
  SeededRandom again(1), other(1);
  EXPECT_EQ(again.Next(), other.Next()) << "a seed replays";
}

}  // namespace
}  // namespace tarvolo::server
