#pragma once
// The eight pushed table events, each read once from its payload by the table model's readers, with the room the
// push is about ("RoomId", empty when it named none). An event too broken to act on reads as nothing; an
// unknown card code is logged and left out.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/core/session/SocketEvents.h"
#include "client/core/table/model/TableEvents.h"
#include "common/wire/EventName.h"
#include "common/wire/TableRecords.h"
#include "common/wire/WireJson.h"

namespace tarvolo {

// A pushed table event with the room it names.
template <class Event>
struct TablePush {
  std::string RoomId;
  Event event;
};

using JoinPush = TablePush<Player>;
using LeavePush = TablePush<std::optional<int>>;  // the user who left; none when unreadable
using StatusPush = TablePush<std::optional<table::StatusChange>>;
using TurnPush = TablePush<std::optional<table::TurnChange>>;
using ActionPush = TablePush<std::optional<table::ActionEvent>>;
using SideShowPush = TablePush<SideShowsPlayers>;
using ChatPush = TablePush<std::optional<table::ChatMessage>>;

struct CardsPush {
  std::string RoomId;
  std::optional<std::vector<std::string>> cards;  // the known codes, in the order received
  Json data;                                      // the whole push, its "Cards" holding the known codes only
};

JoinPush ReadJoinPush(const Json& payload);
LeavePush ReadLeavePush(const Json& payload);
StatusPush ReadStatusPush(const Json& payload);
CardsPush ReadCardsPush(const Json& payload);
TurnPush ReadTurnPush(const Json& payload);
ActionPush ReadActionPush(const Json& payload);
SideShowPush ReadSideShowPush(const Json& payload);
ChatPush ReadChatPush(const Json& payload);

// The known codes of `codes`; each unknown one is logged under `event`.
std::vector<std::string> KnownCardCodes(const std::vector<std::string>& codes, std::string_view event);

inline constexpr PushedEvent<JoinPush> kOnJoinRoom{EventName::ON_JOIN_ROOM, &ReadJoinPush};
inline constexpr PushedEvent<LeavePush> kOnLeaveRoom{EventName::ON_LEAVE_ROOM, &ReadLeavePush};
inline constexpr PushedEvent<StatusPush> kOnGameStatusChange{EventName::ON_GAME_STATUS_CHANGE, &ReadStatusPush};
inline constexpr PushedEvent<CardsPush> kOnUpdatePlayerCards{EventName::ON_UPDATE_PLAYER_CARDS, &ReadCardsPush};
inline constexpr PushedEvent<TurnPush> kOnPlayerTurnChange{EventName::ON_PLAYER_TURN_CHANGE, &ReadTurnPush};
inline constexpr PushedEvent<ActionPush> kOnPlayerAction{EventName::ON_PLAYER_ACTION, &ReadActionPush};
inline constexpr PushedEvent<SideShowPush> kOnSideShowRequestAccepted{EventName::ON_SIDE_SHOW_REQUEST_ACCEPTED,
                                                                      &ReadSideShowPush};
inline constexpr PushedEvent<ChatPush> kOnReceiveMessage{EventName::ON_RECEIVE_MESSAGE, &ReadChatPush};

}  // namespace tarvolo
