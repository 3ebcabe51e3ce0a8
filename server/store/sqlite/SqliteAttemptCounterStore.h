#pragma once

#include "server/store/AttemptCounterStore.h"
#include "server/store/sqlite/SqliteDatabase.h"

namespace tarvolo::server {

class SqliteAttemptCounterStore final : public AttemptCounterStore {
 public:
  // Creates the store's table when it is missing; false (with a log line) when it cannot.
  static bool PrepareTable(SqliteDatabase& db);

  explicit SqliteAttemptCounterStore(SqliteDatabase& db) : db_(db) {}
  std::optional<AttemptCounter> Find(AttemptKind kind, std::string_view subject) override;
  void Put(AttemptKind kind, std::string_view subject, const AttemptCounter& counter) override;
  void Erase(AttemptKind kind, std::string_view subject) override;
  void ForgetOlderThan(StoreTime before) override;

 private:
  SqliteDatabase& db_;
};

}  // namespace tarvolo::server
