#include "server/transport/AsioScheduler.h"

#include <boost/asio/steady_timer.hpp>

#include <unordered_map>

namespace tarvolo::server {

struct AsioScheduler::Tasks {
  struct Pending {
    std::unique_ptr<boost::asio::steady_timer> timer;
    std::function<void()> task;
  };
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  TaskId lastId = 0;
  std::unordered_map<TaskId, Pending> pending;
};

AsioScheduler::AsioScheduler(boost::asio::io_context& context)
    : context_(context), tasks_(std::make_shared<Tasks>()) {}

AsioScheduler::~AsioScheduler() { tasks_->pending.clear(); }

Millis AsioScheduler::Now() const {
  return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now() - tasks_->start);
}

TaskId AsioScheduler::RunAfter(Millis delay, std::function<void()> task) {
  const TaskId id = ++tasks_->lastId;
  auto timer = std::make_unique<boost::asio::steady_timer>(context_, delay);
  // The timer's handler finds its task by id, so a task cancelled (or a scheduler destroyed) after the
  // timer fired but before the handler ran is not run.
  timer->async_wait([weak = std::weak_ptr<Tasks>(tasks_), id](const boost::system::error_code& error) {
    if (error) return;
    const auto tasks = weak.lock();
    if (!tasks) return;
    const auto it = tasks->pending.find(id);
    if (it == tasks->pending.end()) return;
    auto due = std::move(it->second.task);
    tasks->pending.erase(it);
    due();
  });
  tasks_->pending.emplace(id, Tasks::Pending{std::move(timer), std::move(task)});
  return id;
}

void AsioScheduler::Cancel(TaskId id) { tasks_->pending.erase(id); }

}  // namespace tarvolo::server
