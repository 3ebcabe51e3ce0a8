// The game's scheduler on an Asio loop: due order, cancellation, and tasks that schedule tasks.

#include "server/transport/AsioScheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvolo::server {
namespace {

using namespace std::chrono_literals;

TEST(AsioSchedulerTest, RunsTasksInDueOrderAndSkipsCancelledOnes) {
  boost::asio::io_context loop;
  AsioScheduler scheduler(loop);
  std::vector<std::string> ran;
  scheduler.RunAfter(20ms, [&] { ran.push_back("late"); });
  const TaskId cancelled = scheduler.RunAfter(10ms, [&] { ran.push_back("cancelled"); });
  scheduler.RunAfter(0ms, [&] {
    ran.push_back("first");
    scheduler.RunAfter(5ms, [&] { ran.push_back("nested"); });
  });
  scheduler.Cancel(cancelled);
  scheduler.Cancel(9999);  // unknown: ignored
  loop.run_for(2s);        // returns once no task is left
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "nested", "late"}));
}

TEST(AsioSchedulerTest, TasksOfADestroyedSchedulerNeverRun) {
  boost::asio::io_context loop;
  bool ran = false;
  {
    AsioScheduler scheduler(loop);
    scheduler.RunAfter(0ms, [&] { ran = true; });
  }
  loop.run_for(1s);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace tarvolo::server
