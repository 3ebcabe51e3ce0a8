#pragma once
// What a table needs from the server around it. Every call comes on the engine's thread.

#include "server/game/TableEvents.h"
#include "server/game/TableTypes.h"

namespace tarvolo::server {

class TableHost {
 public:
  virtual ~TableHost() = default;
  // One event of the table for one seated user.
  virtual void Tell(int userId, const TableEvent& event) = 0;
  // A player's chips moved for good: a round settled (won minus paid), or a seat left with its bets in the pot.
  virtual void Settle(int userId, Chips delta) = 0;
  // A round ended and its pot was paid out.
  virtual void RoundFinished(const RoundRecord& record) { static_cast<void>(record); }
  // The user no longer sits at the table (left, sent away without chips, or the game was cancelled or over).
  virtual void SeatFreed(int userId) = 0;
  // The waiting countdown ran out; the host may seat more players (bots) before the table decides.
  virtual void WaitingTimeUp() = 0;
  // Nobody sits at the table any more. The host may drop it, but only after the call that led here returned
  // (from a task of its own), never from inside this call.
  virtual void Emptied() = 0;
};

}  // namespace tarvolo::server
