// The driver on the real event loop: it ticks every frame but asks for a drawing only when the stage shows
// something new. Counts frames, never times them.

#include <gtest/gtest.h>

#include "client/app/renderer/FrameDriver.h"
#include "client/core/runtime/widgets/Text.h"
#include "tests/client/app/adapters/EventLoopWait.h"

namespace tarvolo::qt {
namespace {

using tarvolo::testing::RunEventsUntil;

TEST(FrameDriverTest, DrawsTheFirstFrameAndThenOnlyWhatChanges) {
  runtime::Runtime runtime;
  auto& label = runtime.stage().SceneRoot().CreateChild("Status").AddComponent<runtime::Text>();
  label.text = "Connecting…";
  int draws = 0;
  FrameDriver driver(runtime, [&] { ++draws; });
  driver.Start();

  ASSERT_TRUE(RunEventsUntil([&] { return driver.Frames() >= 10; }));
  EXPECT_EQ(draws, 1);
  label.text = "Connected";
  const std::uint64_t changedAt = driver.Frames();
  ASSERT_TRUE(RunEventsUntil([&] { return driver.Frames() >= changedAt + 10; }));
  EXPECT_EQ(draws, 2);
  EXPECT_EQ(driver.DrawnFrames(), 2u);
  driver.Stop();
}

}  // namespace
}  // namespace tarvolo::qt
