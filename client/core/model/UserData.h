#pragma once
// The session's share of the user record: what login, sign-up and profile replies leave in the session store.

#include <string_view>

#include "common/wire/AccountRecords.h"

namespace tarvolo {

class GameData;
class GameManager;

// Copies the user into the session store's stored preferences and run state, and its balance into the data.
void SetUserData(const UserData& user, GameManager& manager, GameData& data);
// Keeps the token as the stored access token.
void SetAcessToken(GameManager& manager, std::string_view token);

}  // namespace tarvolo
