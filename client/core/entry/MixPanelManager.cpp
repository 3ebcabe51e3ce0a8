/*
 * Converts the parameters to the sink's property form before passing the event on.
 */
#include "client/core/entry/MixPanelManager.h"

#include "client/core/entry/AnalyticsTypeRules.h"

namespace tarvolo {

void MixPanelManager::TrackEvent(std::string_view name, const AnalyticsParameters& parameters) {
  sink_.Track(name, MixpanelProperties(parameters));
}

}  // namespace tarvolo
