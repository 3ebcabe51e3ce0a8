// The table pots of the chip ledger: a round's stakes held for its table until the round pays them out.
#include <fmt/format.h>

#include <chrono>
#include <map>
#include <utility>

#include "server/store/sqlite/SqliteChipLedger.h"

namespace tarvolo::server {
namespace {

// One open pot per room at most; each stake is a row, so a pot can be given back to exactly its payers.
constexpr const char* kPotSchema = R"sql(
CREATE TABLE IF NOT EXISTS table_pots (
  pot_id INTEGER PRIMARY KEY AUTOINCREMENT,
  room_id TEXT NOT NULL,
  opened_at INTEGER NOT NULL,
  closed_at INTEGER,
  closing TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS table_pots_open ON table_pots(room_id) WHERE closed_at IS NULL;
CREATE TABLE IF NOT EXISTS pot_stakes (
  pot_id INTEGER NOT NULL REFERENCES table_pots(pot_id),
  user_id INTEGER NOT NULL,
  currency INTEGER NOT NULL,
  amount INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS pot_stakes_pot ON pot_stakes(pot_id);
CREATE TABLE IF NOT EXISTS ledger_probe (probe_id INTEGER PRIMARY KEY, probed_at INTEGER NOT NULL);
)sql";

// Wall-clock time, because these values are stored in the database and must still mean something
// after a restart, which a steady clock's would not.
std::int64_t NowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// Every statement in the schema says IF NOT EXISTS, so running this on a file that already has the
// tables changes nothing.
void SqliteChipLedger::CreatePotTables() {
  auto lock = db_.Lock();
  db_.Execute(kPotSchema);
}

// Takes no lock itself; the callers hold it. The partial unique index allows one open pot per
// room, so the first row is the only one.
std::optional<std::int64_t> SqliteChipLedger::OpenPotOf(std::string_view roomId) {
  auto query = db_.Prepare("SELECT pot_id FROM table_pots WHERE room_id = ?1 AND closed_at IS NULL");
  query.Bind(1, roomId);
  if (!query.Step()) return std::nullopt;
  return query.Int(0);
}

// Runs inside the caller's transaction. The pot and its stakes stay in the tables; setting
// closed_at takes the row out of the partial index, which frees the room for a new pot.
bool SqliteChipLedger::ClosePot(std::int64_t potId, std::string_view closing) {
  return db_.Prepare("UPDATE table_pots SET closed_at = ?2, closing = ?3 WHERE pot_id = ?1")
      .Bind(1, potId)
      .Bind(2, NowMillis())
      .Bind(3, closing)
      .Run();
}

// The first stake of a round opens the pot. Opening it, debiting the player and writing the stake
// row share one transaction, so chips do not leave a balance without a row to return them by.
bool SqliteChipLedger::Stake(std::string_view roomId, int userId, Currency currency, std::int64_t amount) {
  // The amount is negated below, so a negative stake would credit the player instead of debiting
  // them.
  if (amount <= 0) return false;
  auto lock = db_.Lock();
  Transaction transaction(db_);
  if (!transaction.IsOpen()) return false;
  auto pot = OpenPotOf(roomId);
  if (!pot) {
    if (!db_.Prepare("INSERT INTO table_pots (room_id, opened_at) VALUES (?1, ?2)").Bind(1, roomId).Bind(2, NowMillis()).Run()) {
      return false;
    }
    // Read straight after the insert, before a later insert on this connection can change it.
    pot = db_.LastInsertId();
  }
  // A stake of 50 moves -50 on the player's balance, while the stake row keeps +50, the sum to
  // give back.
  const auto balance = MoveWithin(userId, currency, -amount, fmt::format("stake {}", roomId));
  const bool staked =
      balance && db_.Prepare("INSERT INTO pot_stakes (pot_id, user_id, currency, amount) VALUES (?1, ?2, ?3, ?4)")
                     .Bind(1, *pot)
                     .Bind(2, userId)
                     .Bind(3, static_cast<int>(currency))
                     .Bind(4, amount)
                     .Run();
  const bool committed = staked && transaction.Commit();
  // Called once the outcome is known, since the new balance holds only if the commit succeeded.
  // Without a balance the 0 goes along with committed false.
  Remember({{userId, currency, balance.value_or(0)}}, committed);
  return committed;
}

// Credits the shares and closes the pot in one transaction, so a pot that has been paid is no
// longer open for ReturnPot or ReturnOpenPots to give back.
bool SqliteChipLedger::PayOut(std::string_view roomId, Currency currency, const std::vector<PotShare>& shares) {
  auto lock = db_.Lock();
  Transaction transaction(db_);
  if (!transaction.IsOpen()) return false;
  std::vector<Moved> moved;
  bool written = true;
  for (const PotShare& share : shares) {
    if (share.amount <= 0) continue;
    const auto balance = MoveWithin(share.userId, currency, share.amount, fmt::format("pot {}", roomId));
    // One failed credit stops the whole payout: written stays false, so the pot is not closed and
    // Commit is not reached.
    if (!balance) {
      written = false;
      break;
    }
    moved.push_back({share.userId, currency, *balance});
  }
  if (const auto pot = OpenPotOf(roomId); written && pot) written = ClosePot(*pot, "paid");
  const bool committed = written && transaction.Commit();
  Remember(moved, committed);
  return committed;
}

// Needs the caller's lock and transaction. On false some payers may already have been credited and
// listed in moved, so the caller must not commit.
bool SqliteChipLedger::ReturnWithin(std::int64_t potId, std::string_view roomId, std::vector<Moved>& moved) {
  // Stakes are summed first, so each payer gets one credit per currency: user 7 staking 50 and
  // then 100 in the same currency gets 150 back in one move.
  std::map<std::pair<int, int>, std::int64_t> staked;  // by user and currency
  {
    auto query = db_.Prepare("SELECT user_id, currency, amount FROM pot_stakes WHERE pot_id = ?1");
    query.Bind(1, potId);
    while (query.Step()) staked[{static_cast<int>(query.Int(0)), static_cast<int>(query.Int(1))}] += query.Int(2);
  }
  for (const auto& [payer, amount] : staked) {
    const auto currency = static_cast<Currency>(payer.second);
    const auto balance = MoveWithin(payer.first, currency, amount, fmt::format("pot returned {}", roomId));
    if (!balance) return false;
    moved.push_back({payer.first, currency, *balance});
  }
  return ClosePot(potId, "returned");
}

bool SqliteChipLedger::ReturnPot(std::string_view roomId) {
  auto lock = db_.Lock();
  Transaction transaction(db_);
  if (!transaction.IsOpen()) return false;
  const auto pot = OpenPotOf(roomId);
  // With no open pot there is nothing to give back, which counts as success; nothing was written,
  // so no commit is needed.
  if (!pot) return true;
  std::vector<Moved> moved;
  const bool committed = ReturnWithin(*pot, roomId, moved) && transaction.Commit();
  Remember(moved, committed);
  return committed;
}

// Each pot has a transaction of its own, so one that fails is left out of the result without
// undoing those returned before it.
std::vector<std::string> SqliteChipLedger::ReturnOpenPots() {
  auto lock = db_.Lock();
  // The list is read to its end first, because returning a pot sets closed_at, the very column
  // this query selects by.
  std::vector<std::pair<std::int64_t, std::string>> open;
  {
    auto query = db_.Prepare("SELECT pot_id, room_id FROM table_pots WHERE closed_at IS NULL ORDER BY pot_id");
    while (query.Step()) open.emplace_back(query.Int(0), query.Text(1));
  }
  std::vector<std::string> returned;
  for (const auto& [pot, room] : open) {
    Transaction transaction(db_);
    if (!transaction.IsOpen()) break;
    std::vector<Moved> moved;
    const bool committed = ReturnWithin(pot, room, moved) && transaction.Commit();
    Remember(moved, committed);
    if (committed) returned.push_back(room);
  }
  return returned;
}

// Tests writing by really committing a row. The fixed probe_id of 1 is replaced each time, so the
// table stays at one row.
bool SqliteChipLedger::CanWrite() {
  auto lock = db_.Lock();
  Transaction transaction(db_);
  return transaction.IsOpen() &&
         db_.Prepare("INSERT OR REPLACE INTO ledger_probe (probe_id, probed_at) VALUES (1, ?1)").Bind(1, NowMillis()).Run() &&
         transaction.Commit();
}

// Stakes of closed pots remain in pot_stakes, hence the join on open ones. SUM over no rows is
// NULL, which COALESCE turns into 0.
std::int64_t SqliteChipLedger::OpenPotTotal() {
  auto lock = db_.Lock();
  auto query = db_.Prepare(
      "SELECT COALESCE(SUM(s.amount), 0) FROM pot_stakes s JOIN table_pots p ON p.pot_id = s.pot_id "
      "WHERE p.closed_at IS NULL");
  return query.Step() ? query.Int(0) : 0;
}

}  // namespace tarvolo::server
