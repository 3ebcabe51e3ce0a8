/*
 * Keeps timed tasks in one ordered queue per time line and per-frame tasks in a list, as shared
 * records to which handles point only weakly. After and Every work out a first due moment and
 * queue the task; the caller reads NextDue, then calls RunNext, which takes the front live task
 * without comparing its moment with the clock. Cancelling a task or ending its owner only makes
 * MayRun false; the record itself leaves its container in a later sweep.
 */
#include "client/core/runtime/TaskScheduler.h"

#include <algorithm>

#include "client/core/runtime/Clock.h"
#include "client/core/runtime/Diagnostics.h"

namespace tarvolo::runtime {
namespace detail {

struct Task {
  LifetimeToken owner;
  std::function<void()> run;
  Duration interval{0};  // 0 for a one-off task
  std::function<bool()> animatesNow;  // for a per-frame task
  bool cancelled = false;
  bool finished = false;

  bool MayRun() const { return !cancelled && !finished && owner.Alive(); }
};

}  // namespace detail

void TaskHandle::Cancel() {
  if (auto task = task_.lock()) task->cancelled = true;
}

bool TaskHandle::Active() const {
  auto task = task_.lock();
  return task && task->MayRun();
}

TaskScheduler::~TaskScheduler() = default;

TaskHandle TaskScheduler::After(const LifetimeToken& owner, Duration delay, std::function<void()> task, TimeKind kind) {
  return Schedule(owner, clock_.Now(kind) + std::max(delay, Duration::zero()), Duration::zero(), std::move(task), kind);
}

TaskHandle TaskScheduler::Every(const LifetimeToken& owner, Duration interval, std::function<void()> task,
                                TimeKind kind, std::optional<Duration> firstDelay) {
  if (interval <= Duration::zero()) {
    ReportFailure("A repeating task needs a positive interval; the task was not scheduled");
    return {};
  }
  // With an interval of 100 and a first delay of 0, a task made at 500 is due at 500, 600, 700.
  const Duration first = std::max(firstDelay.value_or(interval), Duration::zero());
  return Schedule(owner, clock_.Now(kind) + first, interval, std::move(task), kind);
}

TaskHandle TaskScheduler::EachFrame(const LifetimeToken& owner, std::function<void()> task, FrameTaskKind kind) {
  const bool animates = kind == FrameTaskKind::Animates;
  return EachFrame(owner, std::move(task), [animates] { return animates; });
}

TaskHandle TaskScheduler::EachFrame(const LifetimeToken& owner, std::function<void()> task,
                                    std::function<bool()> animatesNow) {
  // The interval stays 0 and nothing sets finished here, so a per-frame task ends only by Cancel
  // or with its owner.
  auto entry = std::make_shared<detail::Task>();
  entry->owner = owner;
  entry->run = std::move(task);
  entry->animatesNow = std::move(animatesNow);
  frameTasks_.push_back(entry);
  return TaskHandle(entry);
}

TaskHandle TaskScheduler::Schedule(const LifetimeToken& owner, Duration firstDue, Duration interval,
                                   std::function<void()> task, TimeKind kind) {
  auto entry = std::make_shared<detail::Task>();
  entry->owner = owner;
  entry->run = std::move(task);
  entry->interval = interval;
  // The sequence number keeps keys unique and makes tasks due at the same moment run in the order
  // they were queued.
  QueueOf(kind).emplace(Key{firstDue, nextSequence_++}, entry);
  return TaskHandle(entry);
}

// Sweeps only from the front, so a dead task behind a live one stays queued until it gets there.
void TaskScheduler::DropDead(Queue& queue) {
  while (!queue.empty() && !queue.begin()->second->MayRun()) queue.erase(queue.begin());
}

std::optional<Duration> TaskScheduler::NextDue(TimeKind kind) {
  Queue& queue = QueueOf(kind);
  DropDead(queue);
  if (queue.empty()) return std::nullopt;
  return queue.begin()->first.first;
}

void TaskScheduler::RunNext(TimeKind kind) {
  Queue& queue = QueueOf(kind);
  DropDead(queue);
  if (queue.empty()) return;
  // Copies the key and the shared pointer, because the erase below destroys the map entry.
  auto [key, task] = *queue.begin();
  queue.erase(queue.begin());
  if (task->interval > Duration::zero()) {
    // Requeued before it runs, so the task can cancel its own next run. The next moment counts
    // from the due moment, not from now, so a late run shifts nothing.
    queue.emplace(Key{key.first + task->interval, nextSequence_++}, task);
  } else {
    task->finished = true;
  }
  // The task may schedule or cancel tasks, or end its own owner: it holds its own copy of the callable.
  auto run = task->run;
  run();
}

void TaskScheduler::RunFrameTasks() {
  std::erase_if(frameTasks_, [](const auto& task) { return !task->MayRun(); });
  // Tasks added during the loop go to frameTasks_ and wait for the next call; the copy keeps the
  // iteration valid.
  const auto snapshot = frameTasks_;
  for (const auto& task : snapshot) {
    // An earlier task in this frame may have cancelled this one or ended its owner.
    if (!task->MayRun()) continue;
    auto run = task->run;
    run();
  }
}

bool TaskScheduler::AnyAnimatesEachFrame() const {
  return std::any_of(frameTasks_.begin(), frameTasks_.end(),
                     [](const auto& task) { return task->MayRun() && task->animatesNow(); });
}

std::size_t TaskScheduler::PendingCount() {
  // Dead tasks can still sit in the containers, so their sizes would count too many.
  auto live = [](const auto& entry) { return entry.second->MayRun(); };
  return static_cast<std::size_t>(
      std::count_if(gameQueue_.begin(), gameQueue_.end(), live) +
      std::count_if(realQueue_.begin(), realQueue_.end(), live) +
      std::count_if(frameTasks_.begin(), frameTasks_.end(), [](const auto& task) { return task->MayRun(); }));
}

}  // namespace tarvolo::runtime
