#pragma once
// The Mixpanel-type analytics sink: tracks an event by name, with the properties the sink takes.

#include <string_view>

#include "client/core/entry/AnalyticsEvents.h"
#include "client/core/platform/AnalyticsSinks.h"

namespace tarvolo {

class MixPanelManager {
 public:
  explicit MixPanelManager(MixpanelSink& sink) : sink_(sink) {}

  void TrackEvent(std::string_view name, const AnalyticsParameters& parameters = {});

 private:
  MixpanelSink& sink_;
};

}  // namespace tarvolo
