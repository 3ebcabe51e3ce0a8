#include "client/core/table/socket/TableEventShare.h"

#include <fmt/format.h>

#include "client/core/model/Log.h"

namespace tarvolo {

void TableEventShare::Subscribe(const SocketEventRun& run) {
  screens_ = &run.screens;
  run.events.On(kOnJoinRoom, run.lifetime, [this](const Player& player) { OnJoinRoom(player); });
  run.events.On(kOnLeaveRoom, run.lifetime, [this](const PlayerLeft& left) { OnLeaveRoom(left); });
  run.events.On(kOnGameStatusChange, run.lifetime,
                [this](const GameStatusChange& change) { OnGameStatusChange(change); });
  run.events.On(kOnUpdatePlayerCards, run.lifetime, [this](const PlayerCards& cards) { OnUpdatePlayerCards(cards); });
  run.events.On(kOnPlayerTurnChange, run.lifetime, [this](const TurnChange& turn) { OnPlayerTurnChange(turn); });
  run.events.On(kOnPlayerAction, run.lifetime, [this](const TablePlayerAction& action) { OnPlayerAction(action); });
  run.events.On(kOnSideShowRequestAccepted, run.lifetime,
                [this](const SideShowCards& shown) { OnSideShowRequestAccepted(shown); });
  run.events.On(kOnReceiveMessage, run.lifetime, [this](const ChatMessage& message) { OnReceiveMessage(message); });
}

void TableEventShare::OnJoinRoom(const Player& player) const {
  if (!ForThisTable(EventName::ON_JOIN_ROOM, player.RoomId)) return;
  data_.newPlayerJoin = player;
  if (screens_) {
    if (TableController* table = screens_->Current<TableController>()) table->SetNewJoinPlayer(player);
  }
}

void TableEventShare::OnLeaveRoom(const PlayerLeft& left) const {
  if (!left.UserId || !ForThisTable(EventName::ON_LEAVE_ROOM, left.RoomId)) return;
  if (screens_) {
    if (TableController* table = screens_->Current<TableController>()) table->SomeOneLeaveTheGame(*left.UserId);
  }
}

void TableEventShare::OnGameStatusChange(const GameStatusChange& change) const {
  if (!change.Status || !ForThisTable(EventName::ON_GAME_STATUS_CHANGE, change.RoomId)) return;
  data_.roomJoinData = change.table;
  if (!change.table.RoomId.empty()) manager_.RoomId = change.table.RoomId;
  if (*change.Status == GameStatus::idle) return;
  if (TableController* table = Table(EventName::ON_GAME_STATUS_CHANGE)) table->OnGameStatusChange(change);
}

void TableEventShare::OnUpdatePlayerCards(const PlayerCards& cards) const {
  if (!ForThisTable(EventName::ON_UPDATE_PLAYER_CARDS, cards.RoomId)) return;
  data_.myCardsJson = cards.data;
  if (screens_) {
    if (TableController* table = screens_->Current<TableController>()) table->SetMyCards(cards);
  }
}

void TableEventShare::OnPlayerTurnChange(const TurnChange& turn) const {
  if (!ForThisTable(EventName::ON_PLAYER_TURN_CHANGE, turn.RoomId)) return;
  if (TableController* table = Table(EventName::ON_PLAYER_TURN_CHANGE)) table->OnPlayerTurnChange(turn);
}

void TableEventShare::OnPlayerAction(const TablePlayerAction& action) const {
  if (!action.Action || !ForThisTable(EventName::ON_PLAYER_ACTION, action.RoomId)) return;
  if (!action.RoomId.empty()) manager_.RoomId = action.RoomId;
  bool increased = false;
  const bool exchange = *action.Action == PlayerAction::exchangecardwithopencard ||
                        *action.Action == PlayerAction::exchangecardwithclosecard;
  if (exchange && action.ActionPayload.BetAmount) {
    increased = data_.lastBetAmount < *action.ActionPayload.BetAmount;
    data_.lastBetAmount = *action.ActionPayload.BetAmount;
  }
  TableController* table = Table(EventName::ON_PLAYER_ACTION);
  if (!table) return;
  table->StopAllChairTimer();
  table->OnPlayerAction(action, increased);
  if (*action.Action != PlayerAction::pack) manager_.PlaySFXSound(placeBetSfx, 1.0F);
}

void TableEventShare::OnSideShowRequestAccepted(const SideShowCards& shown) const {
  if (!ForThisTable(EventName::ON_SIDE_SHOW_REQUEST_ACCEPTED, shown.RoomId)) return;
  if (TableController* table = Table(EventName::ON_SIDE_SHOW_REQUEST_ACCEPTED)) {
    table->OnSideShowRequestAccpted(shown.players);
  }
}

void TableEventShare::OnReceiveMessage(const ChatMessage& message) const {
  if (!message.SenderUserId || !ForThisTable(EventName::ON_RECEIVE_MESSAGE, message.RoomId)) return;
  if (TableController* table = Table(EventName::ON_RECEIVE_MESSAGE)) table->OnReciveMessage(message);
}

bool TableEventShare::ForThisTable(std::string_view event, std::string_view roomId) const {
  if (roomId.empty() || roomId == manager_.RoomId) return true;
  Log(fmt::format("{} for room {}, not this session's table ({}): dropped", event, roomId, manager_.RoomId),
      LogColor::Yellow);
  return false;
}

TableController* TableEventShare::Table(std::string_view event) const {
  TableController* table = screens_ ? screens_->Current<TableController>() : nullptr;
  if (!table) Log(fmt::format("{} with no table shown: dropped", event), LogColor::Yellow);
  return table;
}

}  // namespace tarvolo
