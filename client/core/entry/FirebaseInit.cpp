/*
 * Starts push messaging and forwards events to the analytics sink. The dependency answer comes
 * first; only "available" switches collection on and subscribes to tokens and messages, while any
 * other status is logged and ends the start-up there.
 */
#include "client/core/entry/FirebaseInit.h"

#include <string>

#include "client/core/entry/AnalyticsTypeRules.h"
#include "client/core/model/Log.h"

namespace tarvolo {

void FirebaseInit::Start() {
  // The callback can arrive after this object is gone, so it tests the lifetime token before it
  // touches a member.
  ports_.push.CheckDependencies([this, alive = alive_.Token()](PushDependencyStatus status) {
    if (alive.Alive()) OnDependencies(status);
  });
}

void FirebaseInit::OnDependencies(PushDependencyStatus status) {
  if (status != PushDependencyStatus::Available) {
    Log("Could not resolve all Firebase dependencies: " + std::string(PushDependencyStatusName(status)));
    return;
  }
  available_ = true;
  ports_.analytics.SetAnalyticsCollectionEnabled(true);
  ports_.push.Subscribe(PushSubscription{
      .onTokenReceived =
          [this, alive = alive_.Token()](std::string_view token) {
            if (!alive.Alive()) return;
            ports_.session.NotificationToken(token);
            LogDetail("FCM Token: " + std::string(token));
          },
      .onMessageReceived =
          [alive = alive_.Token()](const PushMessage& message) {
            if (alive.Alive()) Log("Received a new message from: " + message.from);
          },
  });
}

// FirebaseParameters drops values the sink cannot take, so the event can go out with fewer
// parameters than it was given.
void FirebaseInit::LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
  ports_.analytics.LogEvent(name, FirebaseParameters(parameters));
}

}  // namespace tarvolo
