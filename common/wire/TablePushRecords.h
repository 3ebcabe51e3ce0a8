#pragma once
// The payloads of the table's pushed events besides the table itself: a player leaving, the own cards, the turn
// passing on, a move made, and a chat line. Each names the room it is about.

#include <optional>
#include <string>
#include <vector>

#include "common/wire/RecordFields.h"

namespace tarvolo {

// "ON_LEAVE_ROOM".
struct LeaveRoomData {
  std::string RoomId;
  int UserId = 0;
};
TARVOLO_WIRE_RECORD(LeaveRoomData, TARVOLO_FIELD(RoomId), TARVOLO_FIELD(UserId));

// "ON_UPDATE_PLAYER_CARDS": the receiver's own card codes.
struct PlayerCardsData {
  std::string RoomId;
  std::vector<std::string> Cards;
};
TARVOLO_WIRE_RECORD(PlayerCardsData, TARVOLO_FIELD(RoomId), TARVOLO_FIELD(Cards));

// "ON_PLAYER_TURN_CHANGE"; a seat of -1 is no seat.
struct TurnChangeData {
  std::string RoomId;
  int TurnSitIndex = -1;
  int ChaalAmount = 0;
  int LeftTurnTimeInSeconds = 0;
};
TARVOLO_WIRE_RECORD(TurnChangeData, TARVOLO_FIELD(RoomId), TARVOLO_FIELD(TurnSitIndex), TARVOLO_FIELD(ChaalAmount),
                    TARVOLO_FIELD(LeftTurnTimeInSeconds));

// What a move carries; each key travels only with the moves that have it.
struct ActionPayload {
  std::optional<int> BetAmount;
  std::optional<std::string> Card;
  std::optional<int> ResponderUserId;
  std::optional<bool> IsAccepted;
};
TARVOLO_WIRE_RECORD(ActionPayload, TARVOLO_FIELD(BetAmount), TARVOLO_FIELD(Card), TARVOLO_FIELD(ResponderUserId),
                    TARVOLO_FIELD(IsAccepted));

// The move of "ON_PLAYER_ACTION": the PlayerAction number, the actor and their seat (-1 for none).
struct PlayerActionData {
  int Action = 0;
  int UserId = 0;
  int SitIndex = -1;
  ::tarvolo::ActionPayload ActionPayload;
};
TARVOLO_WIRE_RECORD(PlayerActionData, TARVOLO_FIELD(Action), TARVOLO_FIELD(UserId), TARVOLO_FIELD(SitIndex),
                    TARVOLO_FIELD(ActionPayload));

// "ON_PLAYER_ACTION".
struct PlayerActionPush {
  std::string RoomId;
  PlayerActionData PlayerAction;
};
TARVOLO_WIRE_RECORD(PlayerActionPush, TARVOLO_FIELD(RoomId), TARVOLO_FIELD(PlayerAction));

struct MessagePayload {
  std::string Text;
};
TARVOLO_WIRE_RECORD(MessagePayload, TARVOLO_FIELD(Text));

// "ON_RECEIVE_MESSAGE".
struct ReceivedMessage {
  std::string RoomId;
  int SenderUserId = 0;
  ::tarvolo::MessagePayload MessagePayload;
};
TARVOLO_WIRE_RECORD(ReceivedMessage, TARVOLO_FIELD(RoomId), TARVOLO_FIELD(SenderUserId),
                    TARVOLO_FIELD(MessagePayload));

}  // namespace tarvolo
