/*
 * Declares a store of one-time codes keyed by address, with send and expiry times and an attempt
 * limit. It borrows its SQLite database by reference, so the database must outlive the store.
 */
#pragma once

#include "server/store/OneTimeCodeStore.h"
#include "server/store/sqlite/SqliteDatabase.h"

namespace tarvolo::server {

class SqliteOneTimeCodeStore final : public OneTimeCodeStore {
 public:
  explicit SqliteOneTimeCodeStore(SqliteDatabase& db) : db_(db) {}
  void Save(std::string_view address, std::string_view code, StoreTime sentAt, StoreTime expiresAt,
            int allowedAttempts) override;
  std::optional<StoreTime> SentAt(std::string_view address) override;
  CodeCheck Check(std::string_view address, std::string_view code, StoreTime now) override;

 private:
  void Forget(std::string_view address);
  SqliteDatabase& db_;
};

}  // namespace tarvolo::server
