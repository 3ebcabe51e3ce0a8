#pragma once
// Reading the "PLAYER_ACTION" request into a move: "Action" as a number or a name, and its "ActionPayload".

#include <nlohmann/json.hpp>
#include <optional>

#include "server/game/TableTypes.h"

namespace tarvolo::server {

// The move, or nothing when "Action" names no action. Payload fields of the wrong kind are left unset,
// so the table rejects the move with its own message.
std::optional<Move> ReadMove(const nlohmann::ordered_json& request);

}  // namespace tarvolo::server
