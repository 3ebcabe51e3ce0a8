#pragma once
// The single way an event is reported: the same name and parameters to the Firebase-type sink, then to the
// Mixpanel-type sink. Reporting never changes what the app does, and a failure to report is never shown.

#include <string_view>

#include "client/core/entry/AnalyticsEvents.h"
#include "client/core/entry/FirebaseInit.h"
#include "client/core/entry/MixPanelManager.h"

namespace tarvolo {

class AnalyticsReporter {
 public:
  AnalyticsReporter(FirebaseInit& firebase, MixPanelManager& mixpanel) : firebase_(firebase), mixpanel_(mixpanel) {}

  void AnalyticsEvents(std::string_view name, const AnalyticsParameters& parameters = {}) {
    firebase_.LogEvent(name, parameters);
    mixpanel_.TrackEvent(name, parameters);
  }

 private:
  FirebaseInit& firebase_;
  MixPanelManager& mixpanel_;
};

}  // namespace tarvolo
