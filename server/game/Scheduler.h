#pragma once
// The engine's clock: the time now and tasks that run after a delay. The server runs it on its event loop;
// tests use ManualScheduler and move virtual time by hand.

#include <chrono>
#include <cstdint>
#include <functional>

namespace tarvolo::server {

using Millis = std::chrono::milliseconds;
using TaskId = std::uint64_t;

class Scheduler {
 public:
  virtual ~Scheduler() = default;
  // Time since an arbitrary start, never going back.
  virtual Millis Now() const = 0;
  // Runs the task once, on the same thread as every other engine call, after the delay.
  virtual TaskId RunAfter(Millis delay, std::function<void()> task) = 0;
  // Drops a task that has not run yet; an unknown or finished id is ignored.
  virtual void Cancel(TaskId id) = 0;
};

}  // namespace tarvolo::server
