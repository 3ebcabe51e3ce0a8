#pragma once
// The user record clients decode as UserData, built from the account and its balances and written through
// the record's field table. The REST login and profile replies and the socket session login share it.

#include <nlohmann/json.hpp>

#include "server/store/AccountStore.h"
#include "server/store/ChipLedger.h"

namespace tarvolo::server {

nlohmann::ordered_json BuildUserRecord(const Account& account, const Balances& balances);

}  // namespace tarvolo::server
