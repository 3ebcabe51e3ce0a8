#pragma once
// What the table screen on show is handed of the pushed table events, already decoded, stored in the session and
// checked to be about its own table. The table screens implement it; the table's event share finds the one on
// screen and calls it, one push at a time.

#include "client/core/table/socket/TablePushes.h"
#include "common/wire/TableRecords.h"

namespace tarvolo {

class TableController {
 public:
  virtual ~TableController() = default;

  // A player sat down; also stored as the session's `newPlayerJoin`.
  virtual void SetNewJoinPlayer(const Player& player) = 0;
  virtual void SomeOneLeaveTheGame(int userId) = 0;
  // The table moved to a status other than idle; the table is stored as the session's `roomJoinData`.
  virtual void OnGameStatusChange(const GameStatusChange& change) = 0;
  // The own cards; also stored as the session's `myCardsJson`.
  virtual void SetMyCards(const PlayerCards& cards) = 0;
  virtual void OnPlayerTurnChange(const TurnChange& turn) = 0;
  // A player moved. Before it, the turn-timer sound stops and every seat's timer is reset; `increased` tells
  // whether an exchange raised the stored `lastBetAmount` (never for other moves).
  virtual void StopAllChairTimer() = 0;
  virtual void OnPlayerAction(const TablePlayerAction& action, bool increased) = 0;
  virtual void OnSideShowRequestAccpted(const SideShowsPlayers& players) = 0;
  virtual void OnReciveMessage(const ChatMessage& message) = 0;
};

}  // namespace tarvolo
