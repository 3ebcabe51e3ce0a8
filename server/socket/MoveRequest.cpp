#include "server/socket/MoveRequest.h"

#include <cstdint>
#include <limits>

#include "common/wire/EnumNames.h"

namespace tarvolo::server {
namespace {

std::optional<PlayerAction> ReadAction(const nlohmann::ordered_json& field) {
  std::optional<PlayerAction> action;
  if (field.is_number_integer()) {
    // Read wide first: a number past int would otherwise wrap onto a real action.
    const auto number = field.get<std::int64_t>();
    if (number >= 0 && number <= std::numeric_limits<int>::max()) action = static_cast<PlayerAction>(number);
  } else if (field.is_string()) {
    action = ParseEnum<PlayerAction>(field.get<std::string>());
  }
  if (!action || EnumName(*action).empty()) return std::nullopt;
  return action;
}

}  // namespace

std::optional<Move> ReadMove(const nlohmann::ordered_json& request) {
  const auto action = request.find("Action");
  if (action == request.end()) return std::nullopt;
  const auto parsed = ReadAction(*action);
  if (!parsed) return std::nullopt;
  Move move;
  move.action = *parsed;
  const auto payload = request.find("ActionPayload");
  if (payload == request.end() || !payload->is_object()) return move;
  if (const auto bet = payload->find("BetAmount"); bet != payload->end() && bet->is_number_integer()) {
    move.betAmount = bet->get<Chips>();
  }
  if (const auto card = payload->find("Card"); card != payload->end() && card->is_string()) {
    move.card = card->get<std::string>();
  }
  if (const auto accepted = payload->find("IsAccepted"); accepted != payload->end() && accepted->is_boolean()) {
    move.isAccepted = accepted->get<bool>();
  }
  return move;
}

}  // namespace tarvolo::server
