#pragma once

#include <unordered_map>

#include "server/store/ChipLedger.h"
#include "server/store/sqlite/SqliteDatabase.h"

namespace tarvolo::server {

// Keeps the balances it has read in memory, updated by every movement once it is committed: the server is the
// database file's only writer (the file is locked to it), so a balance read needs no query.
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
  std::int64_t StoredBalance(int userId, Currency currency);
  Balances StoredBalances(int userId);
  void Remember(int userId, const Balances& balances);

  SqliteDatabase& db_;
  std::unordered_map<int, Balances> cached_;
};

}  // namespace tarvolo::server
