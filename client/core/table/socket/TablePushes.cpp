/*
 * Turns the raw payload of each pushed table event into a typed push. The room is read separately
 * from the event, so a push whose event is unreadable still tells which room it was about. Card
 * codes in own-card, action and side-show pushes are filtered through KnownCardCodes, so the
 * handlers receive known codes only.
 */
#include "client/core/table/socket/TablePushes.h"

#include <fmt/format.h>

#include <cstdint>

#include "client/core/model/CardCode.h"
#include "client/core/model/Log.h"
#include "client/core/model/RecordDecoding.h"
#include "common/wire/TablePushRecords.h"

namespace tarvolo {
namespace {

// A payload that is no object, or a room that is missing or no string, gives an empty name, which
// TableEventShare takes as the session's own table.
std::string RoomOf(const Json& payload) {
  if (!payload.is_object()) return {};
  const auto room = payload.find("RoomId");
  return room != payload.end() && room->is_string() ? room->get<std::string>() : std::string();
}

}  // namespace

std::vector<std::string> KnownCardCodes(const std::vector<std::string>& codes, std::string_view event) {
  std::vector<std::string> known;
  for (const std::string& code : codes) {
    if (IsKnownCardCode(code)) {
      known.push_back(code);
    } else {
      Log(fmt::format("{}: unknown card code \"{}\" left out", event, code), LogColor::Red);
    }
  }
  return known;
}

JoinPush ReadJoinPush(const Json& payload) { return {RoomOf(payload), table::ReadJoiningPlayer(payload)}; }

LeavePush ReadLeavePush(const Json& payload) {
  const LeaveRoomData left = DecodeRecord<LeaveRoomData>(payload);
  LeavePush pushed{left.RoomId, std::nullopt};
  // The record keeps 0 for a user it could not read: only an integer sent as one, and read as itself, names one.
  const auto user = payload.is_object() ? payload.find("UserId") : payload.end();
  // A sent 5 decodes to 5 and names user 5. The string "5" is no integer and names nobody;
  // 4294967301 does not fit an int, so it cannot equal the decoded id and names nobody either.
  if (payload.is_object() && user != payload.end() && user->is_number_integer() &&
      user->get<std::int64_t>() == left.UserId) {
    pushed.event = left.UserId;
  }
  if (!pushed.event) Log(fmt::format("{}: \"UserId\" is missing or no number", EventName::ON_LEAVE_ROOM));
  return pushed;
}

StatusPush ReadStatusPush(const Json& payload) { return {RoomOf(payload), table::ReadStatusChange(payload)}; }

CardsPush ReadCardsPush(const Json& payload) {
  // Data is an object whatever was sent, so "Cards" can be written into it by name below.
  CardsPush pushed{RoomOf(payload), table::ReadOwnCards(payload), payload.is_object() ? payload : Json::object()};
  if (pushed.cards) {
    pushed.cards = KnownCardCodes(*pushed.cards, EventName::ON_UPDATE_PLAYER_CARDS);
    pushed.data["Cards"] = *pushed.cards;
  }
  return pushed;
}

TurnPush ReadTurnPush(const Json& payload) { return {RoomOf(payload), table::ReadTurnChange(payload)}; }

ActionPush ReadActionPush(const Json& payload) {
  ActionPush pushed{RoomOf(payload), table::ReadPlayerAction(payload)};
  // An unknown card empties the card but keeps the move, so the turn still advances on screen. A
  // move without a card skips the check and logs nothing.
  if (pushed.event && !pushed.event->card.empty() &&
      KnownCardCodes({pushed.event->card}, EventName::ON_PLAYER_ACTION).empty()) {
    pushed.event->card.clear();
  }
  return pushed;
}

SideShowPush ReadSideShowPush(const Json& payload) {
  SideShowPush pushed{RoomOf(payload), table::ReadSideShowPlayers(payload)};
  // Filtering can leave a hand shorter or empty, but its player stays in the list.
  for (CardShowData& hand : pushed.event.Players) {
    hand.Cards = KnownCardCodes(hand.Cards, EventName::ON_SIDE_SHOW_REQUEST_ACCEPTED);
  }
  return pushed;
}

ChatPush ReadChatPush(const Json& payload) { return {RoomOf(payload), table::ReadChatMessage(payload)}; }

}  // namespace tarvolo
