#pragma once
// Virtual time for tests and simulations: tasks run only when the time is moved past them, in time order
// (equal times in the order they were scheduled).

#include <map>
#include <utility>

#include "server/game/Scheduler.h"

namespace tarvolo::server {

class ManualScheduler final : public Scheduler {
 public:
  Millis Now() const override { return now_; }
  TaskId RunAfter(Millis delay, std::function<void()> task) override;
  void Cancel(TaskId id) override;

  // Moves the time forward by delay, running every task that falls due on the way.
  void AdvanceBy(Millis delay);
  // Runs tasks in time order until none is left or limit of them ran; returns how many ran.
  std::size_t RunUntilIdle(std::size_t limit);

 private:
  bool RunNextDueBy(Millis deadline);

  Millis now_{0};
  TaskId nextId_ = 1;
  std::map<std::pair<Millis, TaskId>, std::function<void()>> tasks_;
  std::map<TaskId, Millis> dueTimes_;
};

}  // namespace tarvolo::server
