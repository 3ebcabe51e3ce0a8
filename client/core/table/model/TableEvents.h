#pragma once
// The table's pushed events as the models take them, and their readers. Each reader takes the event's unwrapped
// data, logs every field that is missing or of the wrong kind (naming the event), and keeps what it could read:
// nothing is thrown, and an event too broken to act on reads as nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/wire/Enumerations.h"
#include "common/wire/TableRecords.h"
#include "common/wire/WireJson.h"

namespace tarvolo::table {

// The shuffled deck and its salt, shown at the round end so the round-start commitment can be checked.
struct DeckReveal {
  std::vector<std::string> Deck;
  std::string Salt;
};

struct PlayerWonLost {
  int UserId = 0;
  std::int64_t WonLostAmount = 0;
};

// "ON_GAME_STATUS_CHANGE" (and the join acknowledgement's content, which has the same shape).
struct StatusChange {
  GameStatus status = GameStatus::idle;
  JoinData table;
  std::string roundId;
  int dealSitIndex = -1;
  std::string openCard;
  std::string closeCard;
  std::string wildJokerCard;
  int turnTimeInSeconds = 0;
  std::optional<int> leftTurnTimeInSeconds;
  std::optional<int> turnSitIndex;
  std::optional<int> chaalAmount;
  std::optional<std::int64_t> potAmount;
  int numberOfGamesCompleted = 0;
  std::optional<double> leftWaitingSeconds;
  std::string deckCommitment;
  std::optional<DeckReveal> deckReveal;
  std::vector<PlayerWonLost> wonLost;
};

// "ON_PLAYER_TURN_CHANGE".
struct TurnChange {
  int turnSitIndex = -1;
  int chaalAmount = 0;
};

// The "PlayerAction" object of "ON_PLAYER_ACTION".
struct ActionEvent {
  PlayerAction action = PlayerAction::chaal;
  int userId = 0;
  int sitIndex = -1;
  std::optional<int> betAmount;
  std::string card;
  std::optional<int> responderUserId;
  std::optional<bool> isAccepted;
};

// "ON_RECEIVE_MESSAGE".
struct ChatMessage {
  int senderUserId = 0;
  std::string text;
};

// A move the action bar or the own cards ask to send ("PLAYER_ACTION"); the controller sends it and hands the
// acknowledgement back with the same request.
struct MoveRequest {
  PlayerAction action = PlayerAction::chaal;
  std::optional<int> betAmount;
  std::string card;
  std::optional<bool> isAccepted;

  friend bool operator==(const MoveRequest&, const MoveRequest&) = default;
};

// Nothing when "Status" is missing or names no status.
std::optional<StatusChange> ReadStatusChange(const Json& data);
// The join acknowledgement's content: its "Status" is the table's status at the join.
std::optional<StatusChange> ReadJoinContent(const Json& content);
std::optional<TurnChange> ReadTurnChange(const Json& data);
// Nothing when "PlayerAction" or its "Action" is missing or unreadable.
std::optional<ActionEvent> ReadPlayerAction(const Json& data);
// The own cards of "ON_UPDATE_PLAYER_CARDS"; nothing when the data has no "Cards".
std::optional<std::vector<std::string>> ReadOwnCards(const Json& data);
// Nothing when "SenderUserId" is no decimal integer (as a number or as text).
std::optional<ChatMessage> ReadChatMessage(const Json& data);
// "ON_JOIN_ROOM": the whole data is the joining player.
Player ReadJoiningPlayer(const Json& data);
SideShowsPlayers ReadSideShowPlayers(const Json& data);

}  // namespace tarvolo::table
