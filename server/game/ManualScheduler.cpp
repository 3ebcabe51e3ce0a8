/*
 * Keeps virtual time with two maps that must change together: tasks sorted by due time and id, and
 * the due time of each id, from which Cancel rebuilds the sort key.
 */
#include "server/game/ManualScheduler.h"

#include <algorithm>

namespace tarvolo::server {

TaskId ManualScheduler::RunAfter(Millis delay, std::function<void()> task) {
  // Ids only grow, so tasks with equal due times run in scheduling order.
  const TaskId id = nextId_++;
  const Millis due = now_ + std::max(delay, Millis{0});
  tasks_.emplace(std::pair{due, id}, std::move(task));
  dueTimes_.emplace(id, due);
  return id;
}

void ManualScheduler::Cancel(TaskId id) {
  const auto found = dueTimes_.find(id);
  if (found == dueTimes_.end()) return;
  tasks_.erase(std::pair{found->second, id});
  dueTimes_.erase(found);
}

bool ManualScheduler::RunNextDueBy(Millis deadline) {
  if (tasks_.empty() || tasks_.begin()->first.first > deadline) return false;
  auto next = tasks_.begin();
  now_ = std::max(now_, next->first.first);
  // Both entries go before the call, because the task may schedule or cancel others.
  auto task = std::move(next->second);
  dueTimes_.erase(next->first.second);
  tasks_.erase(next);
  task();
  return true;
}

void ManualScheduler::AdvanceBy(Millis delay) {
  const Millis deadline = now_ + delay;
  while (RunNextDueBy(deadline)) {
  }
  now_ = deadline;
}

std::size_t ManualScheduler::RunUntilIdle(std::size_t limit) {
  std::size_t ran = 0;
  while (ran < limit && RunNextDueBy(Millis::max())) ++ran;
  return ran;
}

}  // namespace tarvolo::server
