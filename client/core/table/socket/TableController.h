#pragma once
// What the table screen on show is handed of the pushed table events: read by the table model's readers,
// stored in the session and checked to be about the session's table. The table screens implement it; the
// table's event share finds the one on screen and calls it, one push at a time.

#include <string>
#include <vector>

#include "client/core/table/model/TableEvents.h"
#include "common/wire/TableRecords.h"

namespace tarvolo {

class TableController {
 public:
  virtual ~TableController() = default;

  // A player sat down; also stored as the session's `newPlayerJoin`.
  virtual void SetNewJoinPlayer(const Player& player) = 0;
  virtual void SomeOneLeaveTheGame(int userId) = 0;
  // The table moved to a status other than idle; its table is stored as the session's `roomJoinData`.
  virtual void OnGameStatusChange(const table::StatusChange& change) = 0;
  // The own cards (known codes only); the push is also stored as the session's `myCardsJson`.
  virtual void SetMyCards(const std::vector<std::string>& cards) = 0;
  virtual void OnPlayerTurnChange(const table::TurnChange& turn) = 0;
  // A player moved: first every seat's turn timer is reset and the tick sound stops, then the move is handed
  // on. `increased` tells whether an exchange raised the stored `lastBetAmount` (never for other moves).
  virtual void StopAllChairTimer() = 0;
  virtual void OnPlayerAction(const table::ActionEvent& action, bool increased) = 0;
  virtual void OnSideShowRequestAccpted(const SideShowsPlayers& players) = 0;
  virtual void OnReciveMessage(const table::ChatMessage& message) = 0;
};

}  // namespace tarvolo
