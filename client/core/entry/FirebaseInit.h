#pragma once
// The start of push messaging and the Firebase-type analytics sink. At start it asks the push service whether it
// can run; when it can, analytics collection is switched on and the installation's token is stored as the
// notification token each time the service issues it. When it cannot, the app goes on with the default token.

#include <string_view>

#include "client/core/entry/AnalyticsEvents.h"
#include "client/core/model/GameManager.h"
#include "client/core/platform/AnalyticsSinks.h"
#include "client/core/platform/PushMessagingPort.h"
#include "client/core/runtime/Lifetime.h"

namespace tarvolo {

struct FirebaseInitPorts {
  PushMessagingPort& push;
  FirebaseAnalyticsSink& analytics;
  // Where the token is stored (the "NotificationTocken" preference).
  GameManager& session;
};

class FirebaseInit {
 public:
  explicit FirebaseInit(FirebaseInitPorts ports) : ports_(ports) {}

  // When its object starts: the dependency check, then the subscription.
  void Start();
  // Logs the event by name, with the parameters the sink takes.
  void LogEvent(std::string_view name, const AnalyticsParameters& parameters = {});

  // Whether the dependency check has answered "available".
  bool isAvailable() const { return available_; }

 private:
  void OnDependencies(PushDependencyStatus status);

  FirebaseInitPorts ports_;
  runtime::Lifetime alive_;
  bool available_ = false;
};

}  // namespace tarvolo
