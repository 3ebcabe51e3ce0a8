#pragma once
// The session's share of the user record: what login, sign-up and profile replies leave in the session store.

#include <string_view>

#include "common/wire/AccountRecords.h"

namespace tarvolo {

// Copies the user into the session store's stored preferences and run state.
void SetUserData(const UserData& user);
// Keeps the token as the stored access token.
void SetAcessToken(std::string_view token);

}  // namespace tarvolo
