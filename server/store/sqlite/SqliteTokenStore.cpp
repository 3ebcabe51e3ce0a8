#include "server/store/sqlite/SqliteTokenStore.h"

#include <chrono>

#include "server/store/Secrets.h"

namespace tarvolo::server {

std::optional<std::string> SqliteTokenStore::Issue(int userId, std::string_view deviceId) {
  std::string token = RandomHex(32);
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
  auto lock = db_.Lock();
  Transaction transaction(db_);
  if (!transaction.IsOpen()) return std::nullopt;
  db_.Prepare("DELETE FROM access_tokens WHERE user_id = ?1").Bind(1, userId).Run();
  const bool stored =
      db_.Prepare("INSERT INTO access_tokens (token_hash, user_id, device_id, issued_at) VALUES (?1, ?2, ?3, ?4)")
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
  auto lock = db_.Lock();
  auto query = db_.Prepare("SELECT user_id FROM access_tokens WHERE token_hash = ?1");
  query.Bind(1, Sha256Hex(token));
  if (!query.Step()) return std::nullopt;
  return static_cast<int>(query.Int(0));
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
