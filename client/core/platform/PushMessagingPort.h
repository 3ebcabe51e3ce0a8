#pragma once
// Push messaging: a check that the service can run on this device, then a token that addresses this installation
// and the messages sent to it. Every answer arrives on the client's main thread, never before the call returns.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tarvolo {

// The service's answers to the dependency check; only Available lets it run.
enum class PushDependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};

constexpr std::string_view PushDependencyStatusName(PushDependencyStatus status) {
  switch (status) {
    case PushDependencyStatus::Available:
      return "Available";
    case PushDependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case PushDependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case PushDependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case PushDependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case PushDependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case PushDependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case PushDependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  return "UnavailableOther";
}

struct PushMessage {
  std::string from;
  std::map<std::string, std::string> data;
};

struct PushSubscription {
  // The installation's token: once after subscribing, and again whenever the service replaces it.
  std::function<void(std::string_view token)> onTokenReceived = {};
  std::function<void(const PushMessage& message)> onMessageReceived = {};
};

class PushMessagingPort {
 public:
  using DependencyAnswer = std::function<void(PushDependencyStatus status)>;
  virtual ~PushMessagingPort() = default;

  virtual void CheckDependencies(DependencyAnswer answer) = 0;
  // Replaces any earlier subscription.
  virtual void Subscribe(PushSubscription subscription) = 0;
};

}  // namespace tarvolo
