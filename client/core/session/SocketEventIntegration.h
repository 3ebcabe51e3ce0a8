#pragma once
// The run's receiver of pushed events, in shares: each feature brings its share, which subscribes once for the
// whole run and hands what arrives to the feature's controller on screen, if any. The shares live as long as
// the run does.

#include <memory>
#include <vector>

#include "client/core/runtime/Lifetime.h"
#include "client/core/session/ScreenRegistry.h"
#include "client/core/session/SocketEvents.h"

namespace tarvolo {

// What a share is given: the events to subscribe to, the owner of run-long subscriptions, and the registry
// that knows the controller on screen.
struct SocketEventRun {
  SocketEvents& events;
  runtime::LifetimeToken lifetime;
  const ScreenRegistry& screens;
};

class SocketEventShare {
 public:
  virtual ~SocketEventShare() = default;
  virtual void Subscribe(const SocketEventRun& run) = 0;
};

class SocketEventIntegration {
 public:
  SocketEventIntegration(SocketEvents& events, const ScreenRegistry& screens) : events_(events), screens_(screens) {}
  SocketEventIntegration(const SocketEventIntegration&) = delete;
  SocketEventIntegration& operator=(const SocketEventIntegration&) = delete;

  // Subscribes the share at once and keeps it for the run.
  void Add(std::unique_ptr<SocketEventShare> share);

 private:
  SocketEvents& events_;
  const ScreenRegistry& screens_;
  runtime::Lifetime run_;
  std::vector<std::unique_ptr<SocketEventShare>> shares_;
};

}  // namespace tarvolo
