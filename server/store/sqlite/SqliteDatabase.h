#pragma once
// One SQLite connection in WAL mode with the server's schema, and prepared statements over it.
// Every statement binds its values; no SQL text is ever built from input.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace tarvolo::server {

class SqliteDatabase;

// Where the store's failures are written, one line each.
using StoreLog = std::function<void(std::string_view line)>;

// One use of a prepared statement. A statement the database keeps prepared is only borrowed: it is reset
// and its values cleared when the use ends.
class Statement {
 public:
  Statement(SqliteDatabase& db, sqlite3_stmt* stmt, bool* borrowedFlag);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, std::int64_t value);
  Statement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
  Statement& Bind(int index, std::string_view value);
  // Steps once: true while a row is there to read.
  bool Step();
  // Runs a statement that returns no rows; false when SQLite refused it (e.g. a unique key was taken).
  bool Run();

  std::int64_t Int(int column) const;
  std::string Text(int column) const;

 private:
  SqliteDatabase& db_;
  sqlite3_stmt* stmt_ = nullptr;
  bool* borrowed_;  // the cache's in-use flag, or null for a statement of its own
};

class SqliteDatabase {
 public:
  // Failures of statements run later are written to the log.
  static std::variant<std::unique_ptr<SqliteDatabase>, std::string> Open(const std::filesystem::path& file, StoreLog log);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // The statement for the SQL, prepared once and kept; a second use while the first is open gets its own.
  Statement Prepare(const std::string& sql);
  std::int64_t LastInsertId() const { return sqlite3_last_insert_rowid(db_); }
  // Held by every store call, so several rows change together and calls from different threads queue.
  std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock(mutex_); }
  // Runs fixed SQL of our own (schema, BEGIN/COMMIT); false with a log line on failure.
  bool Execute(const char* sql);
  // A log line for a failed step of the store: what was being done and SQLite's last error.
  void LogFailure(std::string_view what);

 private:
  SqliteDatabase(sqlite3* db, StoreLog log) : db_(db), log_(std::move(log)) {}
  struct Prepared {
    sqlite3_stmt* stmt = nullptr;
    bool inUse = false;
  };
  sqlite3* db_;
  StoreLog log_;
  std::recursive_mutex mutex_;
  std::unordered_map<std::string, Prepared> prepared_;
};

// BEGIN IMMEDIATE ... COMMIT, rolled back when not committed.
class Transaction {
 public:
  explicit Transaction(SqliteDatabase& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  // False when BEGIN failed (e.g. the file stayed locked by another process): change nothing then.
  bool IsOpen() const { return open_; }
  bool Commit();

 private:
  SqliteDatabase& db_;
  bool open_ = false;
};

}  // namespace tarvolo::server
