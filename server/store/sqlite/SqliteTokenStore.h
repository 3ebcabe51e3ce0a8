#pragma once

#include <chrono>
#include <functional>

#include "server/store/AttemptCounterStore.h"
#include "server/store/TokenStore.h"
#include "server/store/sqlite/SqliteDatabase.h"

namespace tarvolo::server {

class SqliteTokenStore final : public TokenStore {
 public:
  // Gives the token table its last-use column when a file from before token lifetimes lacks it.
  static bool PrepareTable(SqliteDatabase& db);

  SqliteTokenStore(SqliteDatabase& db, std::chrono::seconds idleLimit, std::function<StoreTime()> clock)
      : db_(db), idleLimit_(idleLimit), clock_(std::move(clock)) {}
  std::optional<std::string> Issue(int userId, std::string_view deviceId) override;
  std::optional<int> UserFor(std::string_view token) override;
  bool Revoke(std::string_view token) override;

 private:
  std::int64_t Now() const;

  SqliteDatabase& db_;
  std::chrono::seconds idleLimit_;
  std::function<StoreTime()> clock_;
};

}  // namespace tarvolo::server
