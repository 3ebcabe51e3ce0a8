#pragma once
// The eight pushed table events as typed records, each decoded once from its payload. Every push carries the
// room it is about ("RoomId", empty when the push named none). What a payload gets wrong is logged where it is
// read: a field that cannot be read stays empty, an unknown card code is left out.

#include <optional>
#include <string>
#include <vector>

#include "client/core/session/SocketEvents.h"
#include "common/wire/Enumerations.h"
#include "common/wire/EventName.h"
#include "common/wire/TableRecords.h"
#include "common/wire/WireJson.h"

namespace tarvolo {

struct PlayerLeft {
  std::string RoomId;
  std::optional<int> UserId;  // none when the push had no readable user number
};

struct GameStatusChange {
  std::string RoomId;
  std::optional<GameStatus> Status;  // none when "Status" is missing or names no status
  JoinData table;                    // the whole push as a table, its status set from "Status"
  Json data;                         // the whole push, for the fields beyond the record
};

struct PlayerCards {
  std::string RoomId;
  std::vector<std::string> Cards;  // the known codes, in the order received
  Json data;                       // the whole push, its "Cards" holding the known codes only
};

struct TurnChange {
  std::string RoomId;
  int TurnSitIndex = -1;
  int ChaalAmount = 0;
  std::optional<int> LeftTurnTimeInSeconds;
};

struct TableActionPayload {
  std::optional<int> BetAmount;
  std::string Card;  // the open or closed card after an exchange; empty when unknown or not sent
  std::optional<int> ResponderUserId;
  std::optional<bool> IsAccepted;
};

struct TablePlayerAction {
  std::string RoomId;
  std::optional<PlayerAction> Action;  // none when it names no action
  int UserId = 0;
  int SitIndex = -1;
  TableActionPayload ActionPayload;
};

struct SideShowCards {
  std::string RoomId;
  SideShowsPlayers players;  // unknown codes left out of each hand
};

struct ChatMessage {
  std::string RoomId;
  std::optional<int> SenderUserId;  // none unless a decimal integer, as number or text
  std::string Text;
};

PlayerLeft DecodePlayerLeft(const Json& payload);
GameStatusChange DecodeGameStatusChange(const Json& payload);
PlayerCards DecodePlayerCards(const Json& payload);
TurnChange DecodeTurnChange(const Json& payload);
TablePlayerAction DecodeTablePlayerAction(const Json& payload);
SideShowCards DecodeSideShowCards(const Json& payload);
ChatMessage DecodeChatMessage(const Json& payload);

// The known codes of `codes`; each unknown one is logged under `what`.
std::vector<std::string> KnownCardCodes(const std::vector<std::string>& codes, std::string_view what);

inline constexpr PushedEvent<Player> kOnJoinRoom = PushedRecord<Player>(EventName::ON_JOIN_ROOM);
inline constexpr PushedEvent<PlayerLeft> kOnLeaveRoom{EventName::ON_LEAVE_ROOM, &DecodePlayerLeft};
inline constexpr PushedEvent<GameStatusChange> kOnGameStatusChange{EventName::ON_GAME_STATUS_CHANGE,
                                                                   &DecodeGameStatusChange};
inline constexpr PushedEvent<PlayerCards> kOnUpdatePlayerCards{EventName::ON_UPDATE_PLAYER_CARDS, &DecodePlayerCards};
inline constexpr PushedEvent<TurnChange> kOnPlayerTurnChange{EventName::ON_PLAYER_TURN_CHANGE, &DecodeTurnChange};
inline constexpr PushedEvent<TablePlayerAction> kOnPlayerAction{EventName::ON_PLAYER_ACTION,
                                                                &DecodeTablePlayerAction};
inline constexpr PushedEvent<SideShowCards> kOnSideShowRequestAccepted{EventName::ON_SIDE_SHOW_REQUEST_ACCEPTED,
                                                                       &DecodeSideShowCards};
inline constexpr PushedEvent<ChatMessage> kOnReceiveMessage{EventName::ON_RECEIVE_MESSAGE, &DecodeChatMessage};

}  // namespace tarvolo
