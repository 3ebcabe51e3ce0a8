#pragma once
// How each sink takes the parameters of an event.
//
// | value            | Firebase-type sink        | Mixpanel-type sink                   |
// | text             | text                      | text                                 |
// | 32-bit integer   | 64-bit integer            | 32-bit integer                       |
// | 64-bit integer   | 64-bit integer            | its text                             |
// | float, double    | double                    | double                               |
// | bool             | skipped, with a warning   | bool                                 |
// | other, no value  | skipped, with a warning   | its text (no value: skipped)         |
//
// The warning is "Unsupported parameter type for key: " followed by the key.

#include <vector>

#include "client/core/entry/AnalyticsEvents.h"
#include "client/core/platform/AnalyticsSinks.h"

namespace tarvolo {

std::vector<FirebaseParameter> FirebaseParameters(const AnalyticsParameters& parameters);
std::vector<MixpanelProperty> MixpanelProperties(const AnalyticsParameters& parameters);

}  // namespace tarvolo
