/*
 * Stores one counter row per kind and subject in SQLite, so the counts survive a restart.
 * PrepareTable has to succeed first, as the schema in SqliteDatabase.cpp has no such table. Each
 * later call takes the database lock and runs one statement. When a window starts and when a count
 * grows is left to the caller, since Put writes whatever it is given.
 */
#include "server/store/sqlite/SqliteAttemptCounterStore.h"

namespace tarvolo::server {
namespace {

// Cuts off any finer part, so a time that goes through Millis and FromMillis can come back a
// fraction of a millisecond earlier.
std::int64_t Millis(StoreTime time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

StoreTime FromMillis(std::int64_t millis) { return StoreTime{} + std::chrono::milliseconds(millis); }

}  // namespace

bool SqliteAttemptCounterStore::PrepareTable(SqliteDatabase& db) {
  return db.Execute(R"sql(
CREATE TABLE IF NOT EXISTS attempt_counters (
  kind INTEGER NOT NULL,
  subject TEXT NOT NULL,
  window_start INTEGER NOT NULL,
  count INTEGER NOT NULL,
  last_at INTEGER NOT NULL,
  PRIMARY KEY (kind, subject)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS attempt_counters_last ON attempt_counters(last_at);
)sql");
}

std::optional<AttemptCounter> SqliteAttemptCounterStore::Find(AttemptKind kind, std::string_view subject) {
  auto lock = db_.Lock();
  auto query = db_.Prepare("SELECT window_start, count, last_at FROM attempt_counters WHERE kind = ?1 AND subject = ?2");
  query.Bind(1, static_cast<int>(kind)).Bind(2, subject);
  if (!query.Step()) return std::nullopt;
  return AttemptCounter{FromMillis(query.Int(0)), static_cast<int>(query.Int(1)), FromMillis(query.Int(2))};
}

// Inserts or overwrites the whole row: putting count 3 over a stored 5 leaves 3, not 8.
void SqliteAttemptCounterStore::Put(AttemptKind kind, std::string_view subject, const AttemptCounter& counter) {
  auto lock = db_.Lock();
  db_.Prepare(
         "INSERT INTO attempt_counters (kind, subject, window_start, count, last_at) VALUES (?1, ?2, ?3, ?4, ?5) "
         "ON CONFLICT(kind, subject) DO UPDATE SET window_start = excluded.window_start, count = excluded.count, "
         "last_at = excluded.last_at")
      .Bind(1, static_cast<int>(kind))
      .Bind(2, subject)
      .Bind(3, Millis(counter.windowStart))
      .Bind(4, counter.count)
      .Bind(5, Millis(counter.lastAt))
      .Run();
}

void SqliteAttemptCounterStore::Erase(AttemptKind kind, std::string_view subject) {
  auto lock = db_.Lock();
  db_.Prepare("DELETE FROM attempt_counters WHERE kind = ?1 AND subject = ?2")
      .Bind(1, static_cast<int>(kind))
      .Bind(2, subject)
      .Run();
}

// The bound is strict: with before at 10000 ms, a row last touched at 9999 goes and one at 10000
// stays.
void SqliteAttemptCounterStore::ForgetOlderThan(StoreTime before) {
  auto lock = db_.Lock();
  db_.Prepare("DELETE FROM attempt_counters WHERE last_at < ?1").Bind(1, Millis(before)).Run();
}

}  // namespace tarvolo::server
