#pragma once
// The analytics of the whole run: push start-up with the Firebase-type sink, the Mixpanel-type sink, the one
// reporting entry point over both, and the daily and table-session timing. A platform without the sinks, the push
// service or a wall clock reports nothing; the app behaves the same either way.

#include <memory>
#include <string_view>

#include "client/core/entry/AnalyticsEvents.h"
#include "client/core/entry/AnalyticsReporter.h"
#include "client/core/entry/FirebaseInit.h"
#include "client/core/entry/MixPanelManager.h"
#include "client/core/entry/SessionAnalytics.h"
#include "client/core/model/GameManager.h"
#include "client/core/platform/AnalyticsSinks.h"
#include "client/core/platform/DeviceFacts.h"
#include "client/core/platform/PushMessagingPort.h"
#include "client/core/platform/WallClock.h"
#include "common/wire/Enumerations.h"

namespace tarvolo {

struct AnalyticsRunPorts {
  // Each may be null; reporting needs all four.
  PushMessagingPort* push;
  FirebaseAnalyticsSink* firebase;
  MixpanelSink* mixpanel;
  const WallClock* clock;
  GameManager& session;
  const DeviceFacts& device;
};

class AnalyticsRun {
 public:
  explicit AnalyticsRun(AnalyticsRunPorts ports);
  AnalyticsRun(const AnalyticsRun&) = delete;
  AnalyticsRun& operator=(const AnalyticsRun&) = delete;

  // The push service's dependency check and, when it can run, its token.
  void Start();

  void AnalyticsEvents(std::string_view name, const AnalyticsParameters& parameters = {});
  void OnHomeStarted();
  void OnTableJoined(GameMode mode, bool isRejoin);
  void OnOwnLeaveConfirmed(GameMode mode);

 private:
  // The reporter and the session timing refer to the sinks beside them: built in place, never moved.
  struct Parts {
    explicit Parts(const AnalyticsRunPorts& ports);
    FirebaseInit firebase;
    MixPanelManager mixpanel;
    AnalyticsReporter reporter;
    SessionAnalytics session;
  };

  std::unique_ptr<Parts> parts_;
};

}  // namespace tarvolo
