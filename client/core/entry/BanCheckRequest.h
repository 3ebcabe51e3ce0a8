#pragma once
// The ban check as a REST call: "geolocation/check-ban" with the position, under the API client's reply
// convention, which shows every failure itself; the location check learns only how the call ended.

#include "client/core/entry/BanCheck.h"
#include "client/core/ui/common/ApiClient.h"

namespace tarvolo {

BanCheckCall BanCheckOverApi(ApiClient& api);

}  // namespace tarvolo
