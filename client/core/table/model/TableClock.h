#pragma once
// The time the table's models run on: the runtime's task scheduler and clock, with an owner that ends every task
// a model scheduled when the model goes.

#include <functional>
#include <optional>

#include "client/core/runtime/Clock.h"
#include "client/core/runtime/Lifetime.h"
#include "client/core/runtime/TaskScheduler.h"
#include "client/core/runtime/Time.h"

namespace tarvolo::table {

using runtime::Duration;
using runtime::TaskHandle;

class TableClock {
 public:
  TableClock(runtime::TaskScheduler& tasks, const runtime::Clock& clock) : tasks_(tasks), clock_(clock) {}
  TableClock(const TableClock&) = delete;
  TableClock& operator=(const TableClock&) = delete;

  Duration Now() const { return clock_.Time(); }
  TaskHandle After(Duration delay, std::function<void()> task) {
    return tasks_.After(lifetime_.Token(), delay, std::move(task));
  }
  TaskHandle Every(Duration interval, std::function<void()> task, std::optional<Duration> firstDelay = {}) {
    return tasks_.Every(lifetime_.Token(), interval, std::move(task), runtime::TimeKind::Game, firstDelay);
  }

 private:
  runtime::TaskScheduler& tasks_;
  const runtime::Clock& clock_;
  runtime::Lifetime lifetime_;
};

}  // namespace tarvolo::table
