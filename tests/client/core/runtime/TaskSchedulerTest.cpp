/*
 * Pins down when scheduled work runs as a runtime's clock is moved by hand. Tasks are one-off,
 * repeating or per-frame, each tied to an owner's lifetime token and counted in game time or real
 * time. Advance splits a span into frames and Tick runs a single one, and tasks record the clock's
 * time while they run, so the tests can compare exact microseconds. Ending an owner or cancelling
 * a handle must stop the work, even from inside a running task.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/runtime/Diagnostics.h"
#include "client/core/runtime/Runtime.h"

namespace tarvolo::runtime {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::seconds;

class TaskSchedulerTest : public ::testing::Test {
 protected:
  // Game time, which the time scale stretches or stops.
  Duration Now() const { return runtime.clock().Time(); }
  // Real time, which the time scale leaves alone.
  Duration RealNow() const { return runtime.clock().RealTimeSinceStartup(); }

  Runtime runtime;
  // Owner of most tasks here. Declared after the runtime, it is destroyed first.
  Lifetime screen;
};

TEST_F(TaskSchedulerTest, DelayedTaskRunsAtItsExactMomentAndNotBefore) {
  std::vector<Duration> ranAt;
  runtime.tasks().After(screen.Token(), milliseconds(1500), [&] { ranAt.push_back(Now()); });

  // Stops one microsecond short, the smallest step the clock counts, to show that the task does
  // not run early.
  runtime.Advance(milliseconds(1500) - microseconds(1));
  EXPECT_TRUE(ranAt.empty());
  runtime.Advance(microseconds(1));
  EXPECT_EQ(ranAt, std::vector<Duration>{milliseconds(1500)});
  runtime.Advance(seconds(5));
  EXPECT_EQ(ranAt.size(), 1u);
}

TEST_F(TaskSchedulerTest, TaskScheduledFromATaskCountsFromThatTasksMoment) {
  std::vector<Duration> ranAt;
  // While a task runs, the clock stands at that task's due moment, not at the end of the frame.
  // The inner delay therefore counts from 100 ms and falls due at 100 + 250 = 350 ms, though the
  // frame is a full second long.
  runtime.tasks().After(screen.Token(), milliseconds(100), [&] {
    runtime.tasks().After(screen.Token(), milliseconds(250), [&] { ranAt.push_back(Now()); });
  });
  runtime.Advance(seconds(1), seconds(1));  // one long frame: both fall inside it
  EXPECT_EQ(ranAt, std::vector<Duration>{milliseconds(350)});
}

TEST_F(TaskSchedulerTest, RepeatingTaskKeepsItsRhythmAcrossUnevenFrames) {
  std::vector<Duration> ranAt;
  runtime.tasks().Every(screen.Token(), seconds(1), [&] { ranAt.push_back(Now()); });
  // Sixty such frames make 1000020 µs, so no frame ends on a whole second. The runs are still seen
  // at exactly 1, 2 and 3 s, which shows that frame lengths do not add up to drift.
  runtime.Advance(milliseconds(3500), microseconds(16667));
  EXPECT_EQ(ranAt, (std::vector<Duration>{seconds(1), seconds(2), seconds(3)}));
}

TEST_F(TaskSchedulerTest, RepeatingTaskWithFirstDelayZeroRunsInTheNextFrameThenEveryInterval) {
  std::vector<Duration> ranAt;
  // The last argument replaces the wait before the first run, which otherwise equals the interval.
  // With zero, the runs fall at 0, 2 and 4 s, and the next at 6 s lies beyond the 5 s advanced.
  runtime.tasks().Every(
      screen.Token(), seconds(2), [&] { ranAt.push_back(Now()); }, TimeKind::Game, Duration::zero());
  runtime.Advance(seconds(5));
  EXPECT_EQ(ranAt, (std::vector<Duration>{seconds(0), seconds(2), seconds(4)}));
}

TEST_F(TaskSchedulerTest, CancelledTasksNeverRunAgain) {
  int oneOff = 0;
  int repeating = 0;
  TaskHandle once = runtime.tasks().After(screen.Token(), seconds(1), [&] { ++oneOff; });
  // Declared before it is assigned so that the task can capture it by reference and cancel itself
  // on its second run.
  TaskHandle every;
  every = runtime.tasks().Every(screen.Token(), seconds(1), [&] {
    if (++repeating == 2) every.Cancel();
  });
  EXPECT_TRUE(once.Active());
  once.Cancel();
  EXPECT_FALSE(once.Active());

  runtime.Advance(seconds(10));
  EXPECT_EQ(oneOff, 0);
  EXPECT_EQ(repeating, 2);
  EXPECT_FALSE(every.Active());
  TaskHandle().Cancel();  // an empty handle is harmless
}

TEST_F(TaskSchedulerTest, TasksOfAnEndedOwnerNeverRun) {
  int runs = 0;
  auto scene = std::make_unique<Lifetime>();
  Lifetime persistent;
  runtime.tasks().After(scene->Token(), seconds(1), [&] { ++runs; });
  runtime.tasks().Every(scene->Token(), milliseconds(100), [&] { ++runs; });
  runtime.tasks().EachFrame(scene->Token(), [&] { ++runs; });
  TaskHandle survivor = runtime.tasks().After(persistent.Token(), seconds(1), [&] { runs += 100; });

  // Destroying the lifetime ends it. Its three tasks already stop counting as pending here, before
  // any frame has run.
  scene.reset();
  EXPECT_EQ(runtime.tasks().PendingCount(), 1u);
  runtime.Advance(seconds(2));
  // The survivor adds 100 and the others add 1, so a single run of an ended task would show in the
  // sum.
  EXPECT_EQ(runs, 100);
  EXPECT_FALSE(survivor.Active());
}

TEST_F(TaskSchedulerTest, ATaskThatEndsItsOwnOwnerStopsTheOwnersLaterTasks) {
  std::vector<std::string> ran;
  auto scene = std::make_unique<Lifetime>();
  // Both tasks are due at the same moment and run in the order they were scheduled. The owner must
  // be checked again before each run, or the second would still run after the first has ended the
  // scene.
  runtime.tasks().After(scene->Token(), seconds(1), [&] {
    ran.push_back("first");
    scene->End();
  });
  runtime.tasks().After(scene->Token(), seconds(1), [&] { ran.push_back("second"); });
  runtime.Advance(seconds(2));
  EXPECT_EQ(ran, std::vector<std::string>{"first"});
}

TEST_F(TaskSchedulerTest, TaskWithoutOwnerNeverRuns) {
  int runs = 0;
  // A default token belongs to no lifetime, and that counts as ended, so even a task due at once
  // is dropped.
  runtime.tasks().After(LifetimeToken{}, Duration::zero(), [&] { ++runs; });
  runtime.Advance(seconds(1));
  EXPECT_EQ(runs, 0);
}

TEST_F(TaskSchedulerTest, NonPositiveRepeatIntervalIsReportedAndRefused) {
  std::vector<std::string> failures;
  // The sink refers to a local vector, so the earlier sink is put back right after the one call
  // under test.
  FailureSink previous = SetFailureSink([&](std::string_view line) { failures.emplace_back(line); });
  TaskHandle handle = runtime.tasks().Every(screen.Token(), Duration::zero(), [] {});
  SetFailureSink(previous);
  EXPECT_FALSE(handle.Active());
  // Asserts instead of expecting, because the next line reads the first element.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("positive interval"), std::string::npos);
}

TEST_F(TaskSchedulerTest, PerFrameTasksSeeTheFrameTimeAndStartWithTheNextFrame) {
  std::vector<Duration> deltas;
  // Timed tasks run before per-frame ones within a frame. The per-frame task added here therefore
  // already runs in the same Tick and sees its 10 ms.
  runtime.tasks().After(screen.Token(), Duration::zero(), [&] {
    runtime.tasks().EachFrame(screen.Token(), [&] { deltas.push_back(runtime.clock().DeltaTime()); });
  });
  runtime.Tick(milliseconds(10));  // the delayed task runs here; the per-frame task joins afterwards
  EXPECT_EQ(deltas, std::vector<Duration>{milliseconds(10)});
  runtime.Tick(milliseconds(20));
  EXPECT_EQ(deltas, (std::vector<Duration>{milliseconds(10), milliseconds(20)}));
}

TEST_F(TaskSchedulerTest, GameTimeFollowsTheTimeScaleAndRealTimeDoesNot) {
  std::vector<std::string> ran;
  // At half speed, 1 s of game time takes 2 s of real time, so the game task falls due after the
  // real one at 1.5 s, although its delay is the smaller number.
  runtime.clock().SetTimeScale(0.5);
  runtime.tasks().After(screen.Token(), seconds(1),
                        [&] { ran.push_back("game at real " + std::to_string(RealNow().count())); });
  runtime.tasks().After(
      screen.Token(), milliseconds(1500), [&] { ran.push_back("real at real " + std::to_string(RealNow().count())); },
      TimeKind::Real);

  runtime.Advance(seconds(3), seconds(3));  // one frame: the two must still run in real-time order
  EXPECT_EQ(ran, (std::vector<std::string>{"real at real 1500000", "game at real 2000000"}));
  // Three real seconds at scale 0.5 give 1.5 s of game time, and the frame's two deltas differ in
  // the same way.
  EXPECT_EQ(Now(), milliseconds(1500));
  EXPECT_EQ(runtime.clock().DeltaTime(), milliseconds(1500));
  EXPECT_EQ(runtime.clock().UnscaledDeltaTime(), seconds(3));
}

TEST_F(TaskSchedulerTest, PausedGameTimeHoldsGameTasksButNotRealTasks) {
  int game = 0;
  int real = 0;
  runtime.clock().SetTimeScale(0.0);
  runtime.tasks().After(screen.Token(), milliseconds(300), [&] { ++game; });
  runtime.tasks().After(
      screen.Token(), milliseconds(300), [&] { ++real; }, TimeKind::Real);
  // A second of real time passes while game time stands still, so the game task keeps its whole
  // 300 ms and needs them once the scale is back at 1.
  runtime.Advance(seconds(1));
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  runtime.clock().SetTimeScale(1.0);
  runtime.Advance(milliseconds(300));
  EXPECT_EQ(game, 1);
}

TEST_F(TaskSchedulerTest, AdvanceEndsExactlyAtTheRequestedMoment) {
  runtime.Advance(milliseconds(300));
  EXPECT_EQ(RealNow(), milliseconds(300));
  EXPECT_EQ(Now(), milliseconds(300));
  // The last frame is shortened so as not to overshoot: 18 full frames would end at 300006 µs.
  EXPECT_EQ(runtime.clock().FrameCount(), 18u);  // 17 full frames of 16667 µs and a last one of 16661 µs
  EXPECT_EQ(runtime.clock().UnscaledDeltaTime(), microseconds(16661));
}

TEST(TimeTest, SecondsConvertToWholeMicroseconds) {
  EXPECT_EQ(FromSeconds(0.3), microseconds(300000));
  // A sixtieth of a second is 16666.67 µs, so the result shows rounding to the nearest
  // microsecond, not cutting off.
  EXPECT_EQ(FromSeconds(1.0 / 60.0), microseconds(16667));
  // Negative lengths become zero, so a duration made this way never points backwards.
  EXPECT_EQ(FromSeconds(-2.0), Duration::zero());
  EXPECT_DOUBLE_EQ(ToSeconds(microseconds(2500000)), 2.5);
}

}  // namespace
}  // namespace tarvolo::runtime
