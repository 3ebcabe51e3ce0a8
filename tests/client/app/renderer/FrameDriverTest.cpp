// The driver on the real event loop: it draws only what changed and sleeps while nothing moves, yet a timed task
// still runs and any event (a queued network call, a key) gets a tick. Counts frames, never times them.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include "client/app/renderer/FrameDriver.h"
#include "client/core/runtime/widgets/Text.h"
#include "tests/client/app/adapters/EventLoopWait.h"

namespace tarvolo::qt {
namespace {

using std::chrono::milliseconds;
using tarvolo::testing::RunEventsUntil;

class FrameDriverTest : public ::testing::Test {
 protected:
  void SettleAsleep() { ASSERT_TRUE(RunEventsUntil([&] { return driver.Sleeping(); })); }

  runtime::Runtime runtime;
  runtime::Node& status = runtime.stage().SceneRoot().CreateChild("Status");
  runtime::Text& label = status.AddComponent<runtime::Text>();
  int draws = 0;
  FrameDriver driver{runtime, [this] { ++draws; }};
  QObject peer;  // stands for the network adapter and the window receiving events
};

TEST_F(FrameDriverTest, DrawsTheFirstFrameAndThenSleepsUntilAQueuedCallChangesTheStage) {
  label.text = "Connecting…";
  driver.Start();
  SettleAsleep();
  EXPECT_EQ(draws, 1);
  const std::uint64_t asleepAt = driver.Frames();
  driver.Start();  // already running: it sleeps on
  RunEventsUntil([] { return false; }, 100);
  EXPECT_EQ(driver.Frames(), asleepAt);

  QMetaObject::invokeMethod(&peer, [this] { label.text = "Connected"; }, Qt::QueuedConnection);
  ASSERT_TRUE(RunEventsUntil([&] { return draws == 2; }));
  SettleAsleep();
  EXPECT_EQ(driver.DrawnFrames(), 2u);
  driver.Stop();
}

TEST_F(FrameDriverTest, ATimedTaskRunsWhileTheDriverSleepsAndAKeyGetsATick) {
  driver.Start();
  SettleAsleep();
  const std::uint64_t asleepAt = driver.Frames();
  runtime.tasks().After(status.Token(), milliseconds(300), [this] { label.text = "Your turn"; },
                        runtime::TimeKind::Real);
  QMetaObject::invokeMethod(&peer, [] {}, Qt::QueuedConnection);  // wakes it to see the new task
  ASSERT_TRUE(RunEventsUntil([&] { return draws == 2; }));
  // About 18 frames at the frame pace; asleep, only the wake, the task's tick and perhaps an early timer.
  EXPECT_LE(driver.Frames() - asleepAt, 5u);
  SettleAsleep();

  const std::uint64_t beforeKey = driver.Frames();
  QCoreApplication::postEvent(&peer, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
  ASSERT_TRUE(RunEventsUntil([&] { return driver.Frames() > beforeKey; }));
  SettleAsleep();
  driver.Stop();
}

}  // namespace
}  // namespace tarvolo::qt
