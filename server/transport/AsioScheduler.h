#pragma once
// The game engine's scheduler on the transport's event loop: tasks run on the loop thread, the same
// thread as every socket and HTTP handler call. Use it from that thread only, and destroy it before the
// loop (before the TransportServer whose Context() it runs on).

#include "server/game/Scheduler.h"

#include <boost/asio/io_context.hpp>

#include <memory>

namespace tarvolo::server {

class AsioScheduler final : public Scheduler {
 public:
  explicit AsioScheduler(boost::asio::io_context& context);
  ~AsioScheduler() override;

  AsioScheduler(const AsioScheduler&) = delete;
  AsioScheduler& operator=(const AsioScheduler&) = delete;

  // Milliseconds of the steady clock since the scheduler was made.
  Millis Now() const override;
  TaskId RunAfter(Millis delay, std::function<void()> task) override;
  void Cancel(TaskId id) override;

 private:
  struct Tasks;
  boost::asio::io_context& context_;
  std::shared_ptr<Tasks> tasks_;
};

}  // namespace tarvolo::server
