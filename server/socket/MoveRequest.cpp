#include "server/socket/MoveRequest.h"

#include <cstdint>
#include <limits>

#include "common/wire/EnumNames.h"
#include "common/wire/RecordDecoder.h"
#include "common/wire/TablePushRecords.h"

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
  const auto found = request.find("ActionPayload");
  if (found == request.end()) return move;
  // Fields of the wrong kind stay unset; the table names what it expected when it turns the move down.
  DecodeFaults faults;
  const ActionPayload payload = DecodeRecord<ActionPayload>(*found, faults);
  if (payload.BetAmount) move.betAmount = *payload.BetAmount;
  move.card = payload.Card;
  move.isAccepted = payload.IsAccepted;
  return move;
}

}  // namespace tarvolo::server
