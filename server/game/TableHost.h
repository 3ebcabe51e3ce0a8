#pragma once
// What a table needs from the server around it. Every call comes on the engine's thread.

#include <vector>

#include "server/game/TableEvents.h"
#include "server/game/TableNews.h"
#include "server/game/TableTypes.h"

namespace tarvolo::server {

class TableHost {
 public:
  virtual ~TableHost() = default;
  // One event of the table for one seated user.
  virtual void Tell(int userId, const TableEvent& event) = 0;
  // A player put chips into the round's pot (the boot or a bet); a leaver's stay there. False when the
  // stake could not be recorded.
  virtual bool Stake(int userId, Chips amount) = 0;
  // The round ended: its pot goes to the winners, every share at once (none when nobody is paid). False
  // when the payout could not be recorded.
  virtual bool PayOut(const std::vector<Winnings>& winnings) = 0;
  // A round ended and its pot was paid out.
  virtual void RoundFinished(const RoundRecord& record) { static_cast<void>(record); }
  // A round began or ended, told once for the whole table.
  virtual void Happened(const TableNews& news) { static_cast<void>(news); }
  // The user no longer sits at the table (left, sent away without chips, or the game was cancelled or over).
  virtual void SeatFreed(int userId) = 0;
  // The waiting countdown ran out; the host may seat more players (bots) before the table decides.
  virtual void WaitingTimeUp() = 0;
  // Nobody sits at the table any more. The host may drop it, but only after the call that led here returned
  // (from a task of its own), never from inside this call.
  virtual void Emptied() = 0;
};

}  // namespace tarvolo::server
