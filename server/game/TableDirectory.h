#pragma once
// Every running table of the server: room ids "<prefix>_<number>", which table each user sits at, free-chip
// tables found or opened on request, bots that fill a free-chip table whose waiting ran out and that give up
// their seat for a human, and tables dropped when they empty.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "server/game/BotDriver.h"
#include "server/game/BotRoster.h"
#include "server/game/Table.h"

namespace tarvolo::server {

// What the directory tells the server around it.
class GameEvents {
 public:
  virtual ~GameEvents() = default;
  // One event of a table for one (human) user.
  virtual void Tell(int userId, const TableEvent& event) = 0;
  // A human's stake went into the table's pot (see TableHost::Stake); false when it was not recorded.
  virtual bool Stake(int userId, const std::string& roomId, Chips amount) = 0;
  // The table's round ended: its pot goes to these humans (see TableHost::PayOut), bots' shares left out;
  // false when that was not recorded.
  virtual bool PayOut(const std::string& roomId, const std::vector<Winnings>& winnings) = 0;
  // A round of the table ended (bots included in the record).
  virtual void RoundFinished(const TableSettings& table, const RoundRecord& record) {
    static_cast<void>(table);
    static_cast<void>(record);
  }
  // Rooms opened and closed, seats taken and left (bots' too), rounds begun and over: each once.
  virtual void Happened(const TableNews& news) { static_cast<void>(news); }
};

struct DirectorySettings {
  // The free-chip table of each variant; its roomId is given by the directory.
  TableSettings freemiumTable;
  // A free-chip table whose waiting ran out is filled with bots up to this many players.
  int botFillTarget = 4;
  Chips botChips = 20000;
  BotPause botPause;
};

class TableDirectory {
 public:
  TableDirectory(Scheduler& scheduler, RandomSource& random, GameEvents& events, DirectorySettings settings = {});
  ~TableDirectory();
  TableDirectory(const TableDirectory&) = delete;
  TableDirectory& operator=(const TableDirectory&) = delete;

  // The room for a free-chip game of the variant: the user's own table if they sit at one, else a public
  // free-chip table of that variant with a seat for a human, else a new one.
  std::string RequestFreemiumRoom(int userId, GameMode mode);
  // Opens a table with these settings (real money, private, ...); its room id is "<prefix>_<number>".
  std::string OpenTable(TableSettings settings, const std::string& prefix);

  JoinOutcome Join(const std::string& roomId, const PlayerProfile& profile, Chips chips);
  LeaveOutcome Leave(int userId, const std::string& roomId);
  ApiReply Act(int userId, const std::string& roomId, const Move& move);
  ApiReply Chat(int userId, const std::string& roomId, const std::string& text);

  std::optional<std::string> RoomOf(int userId) const;
  // The user whose side show waits for this user's answer.
  std::optional<int> SideShowRequesterFor(int userId) const;
  const Table* Find(const std::string& roomId) const;
  std::size_t TableCount() const { return slots_.size(); }

 private:
  class Slot;
  Slot* SlotOf(const std::string& roomId) const;
  JoinOutcome Seat(Slot& slot, const PlayerProfile& profile, Chips chips);
  void FillWithBots(Slot& slot);
  void DismissBotsIfNoHumans(const std::string& roomId);
  void Drop(const std::string& roomId);

  Scheduler& scheduler_;
  RandomSource& random_;
  GameEvents& events_;
  DirectorySettings settings_;
  BotRoster roster_;
  int nextRoomNumber_ = 1;
  std::map<std::string, std::unique_ptr<Slot>> slots_;
  std::map<int, std::string> userRooms_;
  std::map<std::string, TaskId> pendingTasks_;
};

}  // namespace tarvolo::server
