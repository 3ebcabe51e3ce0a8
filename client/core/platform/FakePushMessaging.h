#pragma once
// Push messaging for tests: the test answers the dependency check and plays the service's notifications.

#include <string_view>
#include <utility>
#include <vector>

#include "client/core/platform/PushMessagingPort.h"

namespace tarvolo {

class FakePushMessaging final : public PushMessagingPort {
 public:
  void CheckDependencies(DependencyAnswer answer) override { pendingChecks.push_back(std::move(answer)); }
  void Subscribe(PushSubscription subscription) override {
    ++subscriptions;
    subscription_ = std::move(subscription);
  }

  // Answers every check not answered yet.
  void AnswerChecks(PushDependencyStatus status) {
    for (auto& answer : std::exchange(pendingChecks, {})) answer(status);
  }
  void IssueToken(std::string_view token) const {
    if (subscription_.onTokenReceived) subscription_.onTokenReceived(token);
  }
  void Deliver(const PushMessage& message) const {
    if (subscription_.onMessageReceived) subscription_.onMessageReceived(message);
  }

  std::vector<DependencyAnswer> pendingChecks;
  int subscriptions = 0;

 private:
  PushSubscription subscription_;
};

}  // namespace tarvolo
