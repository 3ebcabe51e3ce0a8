#pragma once

#include "server/store/TokenStore.h"
#include "server/store/sqlite/SqliteDatabase.h"

namespace tarvolo::server {

class SqliteTokenStore final : public TokenStore {
 public:
  explicit SqliteTokenStore(SqliteDatabase& db) : db_(db) {}
  std::optional<std::string> Issue(int userId, std::string_view deviceId) override;
  std::optional<int> UserFor(std::string_view token) override;
  bool Revoke(std::string_view token) override;

 private:
  SqliteDatabase& db_;
};

}  // namespace tarvolo::server
