#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "server/store/ChipLedger.h"
#include "server/store/sqlite/SqliteDatabase.h"

namespace tarvolo::server {

// Keeps the balances it has read in memory, updated by every movement once it is committed: the server is the
// database file's only writer (the file is locked to it), so a balance read needs no query.
class SqliteChipLedger final : public ChipLedger {
 public:
  explicit SqliteChipLedger(SqliteDatabase& db);
  std::int64_t Balance(int userId, Currency currency) override;
  Balances AllBalances(int userId) override;
  std::optional<std::int64_t> Credit(int userId, Currency currency, std::int64_t amount,
                                     std::string_view reason) override;
  std::optional<std::int64_t> Debit(int userId, Currency currency, std::int64_t amount,
                                    std::string_view reason) override;
  bool Stake(std::string_view roomId, int userId, Currency currency, std::int64_t amount) override;
  bool PayOut(std::string_view roomId, Currency currency, const std::vector<PotShare>& shares) override;
  bool ReturnPot(std::string_view roomId) override;
  std::vector<std::string> ReturnOpenPots() override;
  std::int64_t OpenPotTotal() override;
  bool CanWrite() override;

 private:
  // A balance after a committed movement, to be put in the cache.
  struct Moved {
    int userId;
    Currency currency;
    std::int64_t balance;
  };

  std::optional<std::int64_t> Move(int userId, Currency currency, std::int64_t signedAmount, std::string_view reason);
  // One movement inside an open transaction: the row and the running balance; the new balance, or nothing
  // when it would go below zero or the write failed.
  std::optional<std::int64_t> MoveWithin(int userId, Currency currency, std::int64_t signedAmount,
                                         std::string_view reason);
  // After the transaction: the cache takes the committed balances, or forgets the users when it failed.
  void Remember(const std::vector<Moved>& moved, bool committed);
  // The table pots (SqliteTablePots.cpp).
  void CreatePotTables();
  std::optional<std::int64_t> OpenPotOf(std::string_view roomId);
  // Gives the pot's stakes back and closes it, inside an open transaction; false when a write failed.
  bool ReturnWithin(std::int64_t potId, std::string_view roomId, std::vector<Moved>& moved);
  bool ClosePot(std::int64_t potId, std::string_view closing);
  std::int64_t StoredBalance(int userId, Currency currency);
  Balances StoredBalances(int userId);
  void Remember(int userId, const Balances& balances);

  SqliteDatabase& db_;
  std::unordered_map<int, Balances> cached_;
};

}  // namespace tarvolo::server
