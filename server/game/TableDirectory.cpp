/*
 * Keeps the running tables by room id and forwards each player call to the right one. Every table
 * lives in a slot with its bot driver: the table reports to the driver, the driver is given the
 * slot as its host, and the slot passes events, stakes and payouts to the server's GameEvents.
 * Joining records the user's room once the table accepts, and the freed-seat callback clears it
 * again. Removing bots and dropping tables run as scheduler tasks, at most one pending per room,
 * so no table is destroyed while one of its own calls is still on the stack.
 */
#include "server/game/TableDirectory.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "common/wire/EnumNames.h"

namespace tarvolo::server {

// One table with its bots, and the host that connects it to the directory.
class TableDirectory::Slot final : public TableHost {
 public:
  // The table gets the bot driver as its host, and the driver gets this slot. The driver is built
  // before there is a table to play at, so the table is attached afterwards.
  Slot(TableDirectory& directory, TableSettings settings)
      : directory_(directory),
        bots(directory.scheduler_, directory.random_, *this, directory.settings_.botPause),
        table(std::move(settings), directory.scheduler_, directory.random_, bots) {
    bots.Attach(table);
  }

  void Tell(int userId, const TableEvent& event) override { directory_.events_.Tell(userId, event); }
  // A bot's stake counts as recorded without asking the server, so only human chips reach
  // GameEvents.
  bool Stake(int userId, Chips amount) override {
    return bots.IsBot(userId) || directory_.events_.Stake(userId, table.Settings().roomId, amount);
  }
  // Bots' shares are dropped here, yet the call goes on even when no human won, with an empty
  // list.
  bool PayOut(const std::vector<Winnings>& winnings) override {
    std::vector<Winnings> humans;
    std::copy_if(winnings.begin(), winnings.end(), std::back_inserter(humans),
                 [this](const Winnings& share) { return !bots.IsBot(share.userId); });
    return directory_.events_.PayOut(table.Settings().roomId, humans);
  }
  void RoundFinished(const RoundRecord& record) override { directory_.events_.RoundFinished(table.Settings(), record); }
  void Happened(const TableNews& news) override { directory_.events_.Happened(news); }
  // A negative id marks a bot. The room entry is erased only if it still names this room, so an
  // entry for another table survives. Only a human's leaving can start the dismissal of the bots.
  void SeatFreed(int userId) override {
    directory_.events_.Happened(SeatLeft{table.Settings().roomId, userId, userId < 0});
    const auto room = directory_.userRooms_.find(userId);
    if (room != directory_.userRooms_.end() && room->second == table.Settings().roomId) directory_.userRooms_.erase(room);
    if (userId > 0) directory_.DismissBotsIfNoHumans(table.Settings().roomId);
  }
  void WaitingTimeUp() override { directory_.FillWithBots(*this); }
  // The news is sent while the slot still exists, since it reads the table's id and status; Drop
  // only schedules the removal.
  void Emptied() override {
    directory_.events_.Happened(RoomClosed{table.Settings().roomId, table.Status()});
    directory_.Drop(table.Settings().roomId);
  }

 private:
  TableDirectory& directory_;

 public:
  // Must stay declared before the table: members are built in this order and destroyed in reverse,
  // so the host the table refers to outlives it.
  BotDriver bots;
  Table table;
};

TableDirectory::TableDirectory(Scheduler& scheduler, RandomSource& random, GameEvents& events,
                               DirectorySettings settings)
    : scheduler_(scheduler), random_(random), events_(events), settings_(std::move(settings)) {}

// The pending tasks capture this directory, so they must not run after it is gone.
TableDirectory::~TableDirectory() {
  for (const auto& [room, task] : pendingTasks_) scheduler_.Cancel(task);
}

// Any roomId in the settings is overwritten. One counter serves all prefixes, so opening "a" and
// then "b" gives "a_1" and "b_2".
std::string TableDirectory::OpenTable(TableSettings settings, const std::string& prefix) {
  settings.roomId = fmt::format("{}_{}", prefix, nextRoomNumber_++);
  // Copied because the settings are moved into the slot below, while the id is still needed as the
  // return value.
  const std::string roomId = settings.roomId;
  events_.Happened(RoomOpened{roomId, settings.type, settings.mode, settings.isPrivate, settings.bootAmount});
  slots_.emplace(roomId, std::make_unique<Slot>(*this, std::move(settings)));
  return roomId;
}

std::string TableDirectory::RequestFreemiumRoom(int userId, GameMode mode) {
  if (const auto own = RoomOf(userId)) return *own;
  // A table still waiting for players first, so that the newcomer plays at once; then any with a seat.
  for (const bool waitingOnly : {true, false}) {
    // The map orders ids as text, so "a_10" is tried before "a_2".
    for (const auto& [roomId, slot] : slots_) {
      const Table& table = slot->table;
      const TableSettings& s = table.Settings();
      // A closed table can still be in the map until its drop task has run, so it is skipped
      // explicitly.
      if (s.type != GameType::Freemium || s.isPrivate || s.mode != mode || table.IsClosed()) continue;
      if (waitingOnly && table.Status() != GameStatus::waitingforopponents) continue;
      // A full table with a bot qualifies too, because Join makes the bot give up its seat.
      // Nothing is reserved here; the user still has to join.
      if (table.HasFreeSeat() || table.AnyBot()) return roomId;
    }
  }
  TableSettings settings = settings_.freemiumTable;
  settings.mode = mode;
  settings.type = GameType::Freemium;
  settings.isPrivate = false;
  return OpenTable(std::move(settings), std::string(EnumName(mode)));
}

TableDirectory::Slot* TableDirectory::SlotOf(const std::string& roomId) const {
  const auto found = slots_.find(roomId);
  return found == slots_.end() ? nullptr : found->second.get();
}

const Table* TableDirectory::Find(const std::string& roomId) const {
  const Slot* slot = SlotOf(roomId);
  return slot ? &slot->table : nullptr;
}

JoinOutcome TableDirectory::Join(const std::string& roomId, const PlayerProfile& profile, Chips chips) {
  Slot* slot = SlotOf(roomId);
  if (!slot) return {Failure(404, "Room not found"), {}};
  // Joining the room the user already sits in passes this check, which is what lets a rejoin reach
  // the table.
  if (const auto other = RoomOf(profile.userId); other && *other != roomId) {
    return {Rejected("You are already seated at another table"), {}};
  }
  Table& table = slot->table;
  // A bot is sent away only for a human newcomer at a full table; a rejoining player already has a
  // seat, and a bot never displaces another bot.
  if (!table.IsSeated(profile.userId) && !table.HasFreeSeat() && !profile.isBot) {
    if (const auto bot = table.AnyBot()) table.Leave(*bot);
  }
  JoinOutcome outcome = Seat(*slot, profile, chips);
  if (outcome.result.Ok()) userRooms_[profile.userId] = roomId;
  return outcome;
}

// Joins the table, with the news when the player was not seated there yet.
JoinOutcome TableDirectory::Seat(Slot& slot, const PlayerProfile& profile, Chips chips) {
  // Read before the join, since afterwards a rejoin and a new seat look the same and a rejoin
  // would be announced as a seat taken.
  const bool wasSeated = slot.table.IsSeated(profile.userId);
  JoinOutcome outcome = slot.table.Join(profile, chips);
  if (outcome.result.Ok() && !wasSeated) {
    events_.Happened(SeatTaken{slot.table.Settings().roomId, profile.userId, profile.isBot, chips});
  }
  return outcome;
}

// The user's room entry is not touched here; SeatFreed clears it when the table reports the seat
// free.
LeaveOutcome TableDirectory::Leave(int userId, const std::string& roomId) {
  Slot* slot = SlotOf(roomId);
  if (!slot) return {Failure(404, "Room not found"), 0};
  return slot->table.Leave(userId);
}

ApiReply TableDirectory::Act(int userId, const std::string& roomId, const Move& move) {
  Slot* slot = SlotOf(roomId);
  if (!slot) return Failure(404, "Room not found");
  return slot->table.Act(userId, move);
}

ApiReply TableDirectory::Chat(int userId, const std::string& roomId, const std::string& text) {
  Slot* slot = SlotOf(roomId);
  if (!slot) return Failure(404, "Room not found");
  return slot->table.Chat(userId, text);
}

std::optional<std::string> TableDirectory::RoomOf(int userId) const {
  const auto found = userRooms_.find(userId);
  if (found == userRooms_.end()) return std::nullopt;
  return found->second;
}

std::optional<int> TableDirectory::SideShowRequesterFor(int userId) const {
  const auto room = RoomOf(userId);
  const Slot* slot = room ? SlotOf(*room) : nullptr;
  return slot ? slot->table.SideShowRequesterAsking(userId) : std::nullopt;
}

// With a target of 4 and one human waiting, up to three bots are added. The status is checked
// before each one, so filling stops once the table is no longer waiting.
void TableDirectory::FillWithBots(Slot& slot) {
  const TableSettings& s = slot.table.Settings();
  if (s.type != GameType::Freemium || s.isPrivate) return;
  while (slot.table.SeatedCount() < settings_.botFillTarget && slot.table.HasFreeSeat() &&
         slot.table.Status() == GameStatus::waitingforopponents) {
    const PlayerProfile bot = roster_.Next(random_, slot.table.SeatedNames());
    // Registered before being seated, so that any callback during the join already recognises the
    // bot. Seat is used instead of Join, which keeps bots out of userRooms_.
    slot.bots.AddBot(bot.userId);
    if (!Seat(slot, bot, settings_.botChips).result.Ok()) break;
  }
}

// Bots do not play among themselves: when the last human stands up, they stand up too (from a task of its own,
// after the table finished the call that freed the seat).
void TableDirectory::DismissBotsIfNoHumans(const std::string& roomId) {
  // A task already pending for this room is enough, whether it dismisses the bots or drops the
  // table.
  if (pendingTasks_.contains(roomId)) return;
  pendingTasks_[roomId] = scheduler_.RunAfter(Millis{0}, [this, roomId] {
    // Erased first, so that a Drop caused by the last bot leaving finds no entry and does not
    // cancel the task now running.
    pendingTasks_.erase(roomId);
    Slot* slot = SlotOf(roomId);
    // Checked again when the task runs: the table may be gone, or a human may have sat down since
    // it was scheduled.
    if (!slot || slot->table.HumanCount() > 0) return;
    while (const auto bot = slot->table.AnyBot()) {
      slot->table.Leave(*bot);
      if (!SlotOf(roomId)) return;
    }
  });
}

// A drop replaces a pending dismissal, which has nothing left to do once nobody is seated;
// cancelling it first keeps to one task per room.
void TableDirectory::Drop(const std::string& roomId) {
  if (const auto pending = pendingTasks_.find(roomId); pending != pendingTasks_.end()) scheduler_.Cancel(pending->second);
  pendingTasks_[roomId] = scheduler_.RunAfter(Millis{0}, [this, roomId] {
    pendingTasks_.erase(roomId);
    if (Slot* slot = SlotOf(roomId); slot && slot->table.IsClosed()) slots_.erase(roomId);
  });
}

}  // namespace tarvolo::server
