#include "server/store/sqlite/SqliteTokenStore.h"

#include "common/crypto/Digest.h"
#include "server/store/Secrets.h"

namespace tarvolo::server {
namespace {

// A use is written down only when the last one written is this old, so that a burst of calls costs one write;
// a token may so expire up to this much before its exact idle limit.
constexpr std::int64_t kRenewAfterSeconds = 60;

}  // namespace

bool SqliteTokenStore::PrepareTable(SqliteDatabase& db) {
  auto lock = db.Lock();
  bool present = false;
  {
    auto column = db.Prepare("SELECT 1 FROM pragma_table_info('access_tokens') WHERE name = 'last_used_at'");
    present = column.Step();
  }
  if (present) return true;
  // A token of an older file counts as last used when it was issued.
  return db.Execute(
      "ALTER TABLE access_tokens ADD COLUMN last_used_at INTEGER NOT NULL DEFAULT 0;"
      "UPDATE access_tokens SET last_used_at = issued_at;");
}

std::int64_t SqliteTokenStore::Now() const {
  return std::chrono::duration_cast<std::chrono::seconds>(clock_().time_since_epoch()).count();
}

std::optional<std::string> SqliteTokenStore::Issue(int userId, std::string_view deviceId) {
  std::string token = RandomHex(32);
  const auto now = Now();
  auto lock = db_.Lock();
  Transaction transaction(db_);
  if (!transaction.IsOpen()) return std::nullopt;
  db_.Prepare("DELETE FROM access_tokens WHERE user_id = ?1").Bind(1, userId).Run();
  const bool stored =
      db_.Prepare("INSERT INTO access_tokens (token_hash, user_id, device_id, issued_at, last_used_at) "
                  "VALUES (?1, ?2, ?3, ?4, ?4)")
          .Bind(1, Sha256Hex(token))
          .Bind(2, userId)
          .Bind(3, deviceId)
          .Bind(4, now)
          .Run();
  if (!stored || !transaction.Commit()) return std::nullopt;
  TellRevoked(userId);
  return token;
}

std::optional<int> SqliteTokenStore::UserFor(std::string_view token) {
  if (token.empty()) return std::nullopt;
  const std::string hash = Sha256Hex(token);
  auto lock = db_.Lock();
  int userId = 0;
  std::int64_t lastUsed = 0;
  {
    auto query = db_.Prepare("SELECT user_id, last_used_at FROM access_tokens WHERE token_hash = ?1");
    query.Bind(1, hash);
    if (!query.Step()) return std::nullopt;
    userId = static_cast<int>(query.Int(0));
    lastUsed = query.Int(1);
  }
  const auto now = Now();
  if (now - lastUsed >= idleLimit_.count()) {
    if (db_.Prepare("DELETE FROM access_tokens WHERE token_hash = ?1").Bind(1, hash).Run()) TellRevoked(userId);
    return std::nullopt;
  }
  if (now - lastUsed >= kRenewAfterSeconds) {
    db_.Prepare("UPDATE access_tokens SET last_used_at = ?2 WHERE token_hash = ?1").Bind(1, hash).Bind(2, now).Run();
  }
  return userId;
}

bool SqliteTokenStore::Revoke(std::string_view token) {
  auto lock = db_.Lock();
  const auto userId = UserFor(token);
  if (!userId) return false;
  if (!db_.Prepare("DELETE FROM access_tokens WHERE token_hash = ?1").Bind(1, Sha256Hex(token)).Run()) return false;
  TellRevoked(*userId);
  return true;
}

}  // namespace tarvolo::server
