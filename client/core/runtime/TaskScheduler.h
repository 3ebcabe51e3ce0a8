#pragma once
// Delayed, repeating and per-frame tasks. Every task has an owner (a LifetimeToken): a task whose owner has ended,
// or that was cancelled, never runs. Timed tasks run at their exact due moment on their time line (game or real);
// the frame loop (Runtime) decides when each due moment is reached.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "client/core/runtime/Lifetime.h"
#include "client/core/runtime/Time.h"

namespace tarvolo::runtime {

class Clock;

namespace detail {
struct Task;
}

// Refers to one scheduled task; copying it refers to the same task. A default handle refers to none.
class TaskHandle {
 public:
  TaskHandle() = default;
  // Stops the task: it never runs again. Harmless on a finished or empty handle.
  void Cancel();
  // True while the task may still run: not cancelled, not finished, owner alive.
  bool Active() const;

 private:
  friend class TaskScheduler;
  explicit TaskHandle(std::weak_ptr<detail::Task> task) : task_(std::move(task)) {}
  std::weak_ptr<detail::Task> task_;
};

// What a per-frame task does each frame: move something on its own (the loop keeps the frame pace while it runs),
// or only look at what events and timed tasks changed (a still loop may sleep; it ticks again on the next event).
enum class FrameTaskKind { Animates, Watches };

class TaskScheduler {
 public:
  explicit TaskScheduler(const Clock& clock) : clock_(clock) {}
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  // Runs `task` once, `delay` after now on the given time line (a negative delay counts as 0).
  TaskHandle After(const LifetimeToken& owner, Duration delay, std::function<void()> task,
                   TimeKind kind = TimeKind::Game);

  // Runs `task` every `interval`, first after `firstDelay` (default: one interval). Due moments do not drift:
  // the n-th run is due at start + firstDelay + (n-1) × interval. A non-positive interval is refused
  // (reported, empty handle).
  TaskHandle Every(const LifetimeToken& owner, Duration interval, std::function<void()> task,
                   TimeKind kind = TimeKind::Game, std::optional<Duration> firstDelay = std::nullopt);

  // Runs `task` once in every frame, after the frame's timed tasks, starting with the next frame.
  TaskHandle EachFrame(const LifetimeToken& owner, std::function<void()> task,
                       FrameTaskKind kind = FrameTaskKind::Animates);
  // The same, for a task that animates only at times (a ring that runs down while a turn lasts): `animatesNow`
  // tells after each frame which kind it is.
  TaskHandle EachFrame(const LifetimeToken& owner, std::function<void()> task, std::function<bool()> animatesNow);

  // Frame loop interface: the earliest due moment of a time line, and running the earliest task due there.
  std::optional<Duration> NextDue(TimeKind kind);
  void RunNext(TimeKind kind);
  void RunFrameTasks();
  // Whether a per-frame task that animates may still run.
  bool AnyAnimatesEachFrame() const;

  // Number of tasks that may still run (for diagnostics and tests of ownership).
  std::size_t PendingCount();

 private:
  using Key = std::pair<Duration, std::uint64_t>;
  using Queue = std::map<Key, std::shared_ptr<detail::Task>>;

  TaskHandle Schedule(const LifetimeToken& owner, Duration firstDue, Duration interval, std::function<void()> task,
                      TimeKind kind);
  Queue& QueueOf(TimeKind kind) { return kind == TimeKind::Game ? gameQueue_ : realQueue_; }
  void DropDead(Queue& queue);

  const Clock& clock_;
  Queue gameQueue_;
  Queue realQueue_;
  std::vector<std::shared_ptr<detail::Task>> frameTasks_;
  std::uint64_t nextSequence_ = 0;
};

}  // namespace tarvolo::runtime
