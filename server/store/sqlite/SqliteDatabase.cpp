#include "server/store/sqlite/SqliteDatabase.h"

#include <fmt/core.h>

namespace tarvolo::server {
namespace {

// Runs at every open: IF NOT EXISTS leaves present tables as they are, so a column added here does
// not reach an existing file. The partial unique indexes cover only rows of one login_type, so an
// email has to be unique among accounts of type 2 but may also stand on an account of type 1.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  user_id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  mobile TEXT,
  email TEXT,
  guest_id TEXT,
  login_type INTEGER NOT NULL,
  profile_image_type INTEGER NOT NULL DEFAULT 0,
  profile_image INTEGER NOT NULL DEFAULT 0,
  level INTEGER NOT NULL DEFAULT 1,
  rewarded_level INTEGER NOT NULL DEFAULT 1,
  referral_code TEXT NOT NULL UNIQUE,
  referred_by TEXT NOT NULL DEFAULT '',
  is_sms_notify INTEGER NOT NULL DEFAULT 0,
  is_self_declared INTEGER NOT NULL DEFAULT 0,
  is_game_blocked INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS accounts_mobile ON accounts(mobile) WHERE login_type = 1;
CREATE UNIQUE INDEX IF NOT EXISTS accounts_email ON accounts(email) WHERE login_type = 2;
CREATE UNIQUE INDEX IF NOT EXISTS accounts_guest ON accounts(guest_id) WHERE login_type = 0;
CREATE TABLE IF NOT EXISTS access_tokens (
  token_hash TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES accounts(user_id),
  device_id TEXT NOT NULL,
  issued_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS access_tokens_user ON access_tokens(user_id);
CREATE TABLE IF NOT EXISTS chip_movements (
  movement_id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL REFERENCES accounts(user_id),
  currency INTEGER NOT NULL,
  amount INTEGER NOT NULL,
  reason TEXT NOT NULL,
  moved_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS chip_movements_user ON chip_movements(user_id, currency);
CREATE TABLE IF NOT EXISTS chip_balances (
  user_id INTEGER NOT NULL,
  currency INTEGER NOT NULL,
  balance INTEGER NOT NULL,
  PRIMARY KEY (user_id, currency)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS one_time_codes (
  address TEXT PRIMARY KEY,
  code_hash TEXT NOT NULL,
  sent_at INTEGER NOT NULL,
  expires_at INTEGER NOT NULL,
  attempts_left INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS finished_games (
  game_id INTEGER PRIMARY KEY AUTOINCREMENT,
  room_id TEXT NOT NULL,
  game_type INTEGER NOT NULL,
  game_mode INTEGER NOT NULL,
  pot_amount INTEGER NOT NULL,
  finished_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS finished_seats (
  game_id INTEGER NOT NULL REFERENCES finished_games(game_id),
  user_id INTEGER NOT NULL,
  won INTEGER NOT NULL,
  won_amount INTEGER NOT NULL,
  bet_amount INTEGER NOT NULL,
  hand_name TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS finished_seats_user ON finished_seats(user_id);
CREATE TABLE IF NOT EXISTS contact_messages (
  message_id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL,
  email TEXT NOT NULL,
  subject TEXT NOT NULL,
  description TEXT NOT NULL,
  sent_at INTEGER NOT NULL
);
)sql";

}  // namespace

Statement::Statement(SqliteDatabase& db, sqlite3_stmt* stmt, bool* borrowedFlag) : db_(db), stmt_(stmt), borrowed_(borrowedFlag) {}

Statement::~Statement() {
  if (borrowed_ == nullptr) {
    // Finalizing null does nothing, so a Statement from a failed Prepare can end here too.
    sqlite3_finalize(stmt_);
    return;
  }
  // The reset ends a SELECT that was not read to its last row. It keeps the bound values, so they
  // are cleared separately before the statement is used again.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  *borrowed_ = false;
}

Statement& Statement::Bind(int index, std::int64_t value) {
  sqlite3_bind_int64(stmt_, index, value);
  return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the text at once, so a temporary string may be passed
  // although the statement runs later.
  sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  return *this;
}

bool Statement::Step() {
  if (stmt_ == nullptr) return false;
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) db_.LogFailure("step");
  return false;
}

bool Statement::Run() {
  if (stmt_ == nullptr) return false;
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
  // A broken constraint, such as a duplicate key, is an answer for the caller and is not logged.
  if (rc != SQLITE_CONSTRAINT) db_.LogFailure("run");
  return false;
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::Text(int column) const {
  // The text is fetched before its byte count, as the fetch may convert the value and change its
  // length.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::variant<std::unique_ptr<SqliteDatabase>, std::string> SqliteDatabase::Open(const std::filesystem::path& file,
                                                                                      StoreLog log) {
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(file.string().c_str(), &db, flags, nullptr) != SQLITE_OK) {
    std::string error = fmt::format("cannot open {}: {}", file.string(), db ? sqlite3_errmsg(db) : "out of memory");
    // SQLite can hand back a handle even when opening fails, and it has to be closed; closing null
    // does nothing.
    sqlite3_close(db);
    return error;
  }
  std::unique_ptr<SqliteDatabase> database(new SqliteDatabase(db, std::move(log)));
  sqlite3_busy_timeout(db, 5000);
  // The server is the file's only user: holding the lock for the connection's life spares every statement
  // its file locking, and a second server on the same data folder is refused instead of sharing it.
  if (!database->Execute("PRAGMA locking_mode=EXCLUSIVE;") || !database->Execute("PRAGMA journal_mode=WAL;") || !database->Execute("PRAGMA synchronous=NORMAL;") ||
      !database->Execute("PRAGMA foreign_keys=ON;") || !database->Execute(kSchema)) {
    return fmt::format("cannot prepare {}: {}", file.string(), sqlite3_errmsg(db));
  }
  return database;
}

SqliteDatabase::~SqliteDatabase() {
  // sqlite3_close refuses a connection that still has statements, so they are finalized first.
  for (auto& [sql, prepared] : prepared_) sqlite3_finalize(prepared.stmt);
  sqlite3_close(db_);
}

Statement SqliteDatabase::Prepare(const std::string& sql) {
  auto lock = Lock();
  auto found = prepared_.find(sql);
  if (found != prepared_.end() && !found->second.inUse) {
    found->second.inUse = true;
    return Statement(*this, found->second.stmt, &found->second.inUse);
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
    LogFailure("prepare");
    sqlite3_finalize(stmt);
    return Statement(*this, nullptr, nullptr);
  }
  // The cached statement is in use, for instance by an outer call with the same SQL. This one gets
  // no flag, so its destructor finalizes it.
  if (found != prepared_.end()) return Statement(*this, stmt, nullptr);
  // An unordered_map keeps its elements in place when it grows, so the pointer to inUse stays
  // valid while other statements are added.
  auto& kept = prepared_[sql];
  kept = Prepared{stmt, true};
  return Statement(*this, stmt, &kept.inUse);
}

bool SqliteDatabase::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
  if (log_) log_(fmt::format("store: {}", error ? error : "unknown error"));
  sqlite3_free(error);
  return false;
}

void SqliteDatabase::LogFailure(std::string_view what) {
  if (log_) log_(fmt::format("store: {} failed: {}", what, sqlite3_errmsg(db_)));
}

// IMMEDIATE takes the write lock at BEGIN and not at the first write. SQLite does not nest BEGIN,
// so a Transaction started within another one is not open.
Transaction::Transaction(SqliteDatabase& db) : db_(db) { open_ = db_.Execute("BEGIN IMMEDIATE;"); }

Transaction::~Transaction() {
  if (open_) db_.Execute("ROLLBACK;");
}

bool Transaction::Commit() {
  if (!open_) return false;
  open_ = false;
  return db_.Execute("COMMIT;");
}

}  // namespace tarvolo::server
