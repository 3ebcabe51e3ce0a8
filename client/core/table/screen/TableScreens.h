#pragma once
// The table screen registered for each variant's table scene; `buildNumber` is the build the table menu shows.

#include "client/core/session/ScreenRegistry.h"
#include "client/core/table/socket/TableRequests.h"

namespace tarvolo {

void RegisterTableScreens(ScreenRegistry& screens, TableRequests& requests, int buildNumber);

}  // namespace tarvolo
