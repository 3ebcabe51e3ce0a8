#pragma once

#include "server/store/ChipLedger.h"
#include "server/store/sqlite/SqliteDatabase.h"

namespace tarvolo::server {

class SqliteChipLedger final : public ChipLedger {
 public:
  explicit SqliteChipLedger(SqliteDatabase& db) : db_(db) {}
  std::int64_t Balance(int userId, Currency currency) override;
  Balances AllBalances(int userId) override;
  std::optional<std::int64_t> Credit(int userId, Currency currency, std::int64_t amount,
                                     std::string_view reason) override;
  std::optional<std::int64_t> Debit(int userId, Currency currency, std::int64_t amount,
                                    std::string_view reason) override;

 private:
  std::optional<std::int64_t> Move(int userId, Currency currency, std::int64_t signedAmount, std::string_view reason);
  SqliteDatabase& db_;
};

}  // namespace tarvolo::server
