/*
 * Receives the eight pushed table events, stores what they bring in the session and passes them to
 * the table controller on screen. Each handler first drops a push about another room, then updates
 * the session where the event has something to store, and only then looks for a controller, so the
 * session stays current while no table is shown. Subscribe must run first: it connects the
 * handlers and supplies the screens that the controller is looked up in.
 */
#include "client/core/table/socket/TableEventShare.h"

#include <fmt/format.h>

#include "client/core/model/Log.h"

namespace tarvolo {

void TableEventShare::Subscribe(const SocketEventRun& run) {
  // Only the address is kept, so the run's screens must live as long as pushes can arrive.
  screens_ = &run.screens;
  run.events.On(kOnJoinRoom, run.lifetime, [this](const JoinPush& joined) { OnJoinRoom(joined); });
  run.events.On(kOnLeaveRoom, run.lifetime, [this](const LeavePush& left) { OnLeaveRoom(left); });
  run.events.On(kOnGameStatusChange, run.lifetime, [this](const StatusPush& changed) { OnGameStatusChange(changed); });
  run.events.On(kOnUpdatePlayerCards, run.lifetime, [this](const CardsPush& cards) { OnUpdatePlayerCards(cards); });
  run.events.On(kOnPlayerTurnChange, run.lifetime, [this](const TurnPush& turn) { OnPlayerTurnChange(turn); });
  run.events.On(kOnPlayerAction, run.lifetime, [this](const ActionPush& acted) { OnPlayerAction(acted); });
  run.events.On(kOnSideShowRequestAccepted, run.lifetime,
                [this](const SideShowPush& shown) { OnSideShowRequestAccepted(shown); });
  run.events.On(kOnReceiveMessage, run.lifetime, [this](const ChatPush& said) { OnReceiveMessage(said); });
}

void TableEventShare::OnJoinRoom(const JoinPush& joined) const {
  if (!ForThisTable(EventName::ON_JOIN_ROOM, joined.RoomId)) return;
  data_.newPlayerJoin = joined.event;
  if (TableController* table = Shown()) table->SetNewJoinPlayer(joined.event);
}

void TableEventShare::OnLeaveRoom(const LeavePush& left) const {
  if (!left.event || !ForThisTable(EventName::ON_LEAVE_ROOM, left.RoomId)) return;
  // The hook hears of the own leave whether or not a table is shown, and before the controller
  // does, with the mode the session holds at that moment.
  if (*left.event == manager_.UserId() && sessions_.onOwnLeave) sessions_.onOwnLeave(manager_.gameMode);
  if (TableController* table = Shown()) table->SomeOneLeaveTheGame(*left.event);
}

void TableEventShare::OnGameStatusChange(const StatusPush& changed) const {
  if (!changed.event || !ForThisTable(EventName::ON_GAME_STATUS_CHANGE, changed.RoomId)) return;
  data_.roomJoinData = changed.event->table;
  if (!changed.RoomId.empty()) manager_.RoomId = changed.RoomId;
  // An idle status still updates the stored table above, but the controller is not told of it.
  if (changed.event->status == GameStatus::idle) return;
  if (TableController* table = Table(EventName::ON_GAME_STATUS_CHANGE)) table->OnGameStatusChange(*changed.event);
}

void TableEventShare::OnUpdatePlayerCards(const CardsPush& cards) const {
  if (!cards.cards || !ForThisTable(EventName::ON_UPDATE_PLAYER_CARDS, cards.RoomId)) return;
  // The session keeps the whole push while the controller gets just the codes; both hold the same
  // filtered cards, because ReadCardsPush wrote them back into the data.
  data_.myCardsJson = cards.data;
  if (TableController* table = Shown()) table->SetMyCards(*cards.cards);
}

void TableEventShare::OnPlayerTurnChange(const TurnPush& turn) const {
  if (!turn.event || !ForThisTable(EventName::ON_PLAYER_TURN_CHANGE, turn.RoomId)) return;
  if (TableController* table = Table(EventName::ON_PLAYER_TURN_CHANGE)) table->OnPlayerTurnChange(*turn.event);
}

void TableEventShare::OnPlayerAction(const ActionPush& acted) const {
  if (!acted.event || !ForThisTable(EventName::ON_PLAYER_ACTION, acted.RoomId)) return;
  const table::ActionEvent& action = *acted.event;
  if (!acted.RoomId.empty()) manager_.RoomId = acted.RoomId;
  bool increased = false;
  const bool exchange = action.action == PlayerAction::exchangecardwithopencard ||
                        action.action == PlayerAction::exchangecardwithclosecard;
  // The comparison must come before the store, or no raise would show. With 100 stored, an
  // exchange at 200 gives true and stores 200; a second one at 200 gives false. An exchange
  // without an amount leaves the stored bet alone. This runs before the controller lookup, so the
  // bet is kept even with no table shown.
  if (exchange && action.betAmount) {
    increased = data_.lastBetAmount < *action.betAmount;
    data_.lastBetAmount = *action.betAmount;
  }
  TableController* table = Table(EventName::ON_PLAYER_ACTION);
  if (!table) return;
  table->StopAllChairTimer();
  table->OnPlayerAction(action, increased);
  // Reached only with a table on screen, so a move that nobody sees makes no bet sound; a pack
  // puts nothing in the pot and stays silent.
  if (action.action != PlayerAction::pack) manager_.PlaySFXSound(placeBetSfx, 1.0F);
}

void TableEventShare::OnSideShowRequestAccepted(const SideShowPush& shown) const {
  if (!ForThisTable(EventName::ON_SIDE_SHOW_REQUEST_ACCEPTED, shown.RoomId)) return;
  if (TableController* table = Table(EventName::ON_SIDE_SHOW_REQUEST_ACCEPTED)) {
    table->OnSideShowRequestAccpted(shown.event);
  }
}

void TableEventShare::OnReceiveMessage(const ChatPush& said) const {
  if (!said.event || !ForThisTable(EventName::ON_RECEIVE_MESSAGE, said.RoomId)) return;
  if (TableController* table = Table(EventName::ON_RECEIVE_MESSAGE)) table->OnReciveMessage(*said.event);
}

bool TableEventShare::ForThisTable(std::string_view event, std::string_view roomId) const {
  // While the session has no room of its own, a push that names one is dropped, since the names
  // differ.
  if (roomId.empty() || roomId == manager_.RoomId) return true;
  Log(fmt::format("{} for room {}, not this session's table ({}): dropped", event, roomId, manager_.RoomId),
      LogColor::Yellow);
  return false;
}

TableController* TableEventShare::Shown() const { return screens_ ? screens_->Current<TableController>() : nullptr; }

// Used for status, turn, action, side show and chat pushes, where a missing table is worth a log
// line. Join, leave and card pushes use Shown instead and pass over a missing table silently.
TableController* TableEventShare::Table(std::string_view event) const {
  TableController* table = Shown();
  if (!table) Log(fmt::format("{} with no table shown: dropped", event), LogColor::Yellow);
  return table;
}

}  // namespace tarvolo
