/*
 * Keeps account balances per currency, with a cache in front of the tables. Credit and Debit check
 * the amount and go through Move, which opens a transaction, lets MoveWithin write the movement
 * and the new balance, commits, and only then tells the cache. Reads go the other way: Balance
 * asks AllBalances, which queries only on a cache miss. The cache is used under the database lock,
 * so the helpers that take no lock of their own rely on the caller holding it.
 */
#include "server/store/sqlite/SqliteChipLedger.h"

#include <chrono>

namespace tarvolo::server {

namespace {
// Bounds the memory of the balance cache; past it the cache starts afresh.
constexpr std::size_t kMaxCachedAccounts = 100'000;

// Returns a reference so that one switch serves both reading and writing a field. VCoins and any
// value outside the enum both end at vCoins.
std::int64_t& BalanceIn(Balances& balances, Currency currency) {
  switch (currency) {
    case Currency::DepositedRCoins: return balances.depositedRCoins;
    case Currency::CashBonusRCoins: return balances.cashBonusRCoins;
    case Currency::WonRCoins: return balances.wonRCoins;
    case Currency::VCoins: break;
  }
  return balances.vCoins;
}
}  // namespace

SqliteChipLedger::SqliteChipLedger(SqliteDatabase& db) : db_(db) { CreatePotTables(); }

std::int64_t SqliteChipLedger::Balance(int userId, Currency currency) {
  Balances balances = AllBalances(userId);
  return BalanceIn(balances, currency);
}

Balances SqliteChipLedger::AllBalances(int userId) {
  auto lock = db_.Lock();
  if (const auto found = cached_.find(userId); found != cached_.end()) return found->second;
  const Balances balances = StoredBalances(userId);
  // A user without rows is cached as well, so asking again about a new account costs no query.
  Remember(userId, balances);
  return balances;
}

void SqliteChipLedger::Remember(int userId, const Balances& balances) {
  // Only a user not yet cached can trigger the clearing: with 100000 entries held, refreshing one
  // of them keeps the rest, while one more user leaves just that user cached.
  if (cached_.size() >= kMaxCachedAccounts && !cached_.contains(userId)) cached_.clear();
  cached_[userId] = balances;
}

// Every movement also updates the running balance in the same transaction, so reading a balance costs one
// row however long the history; the balance always equals the sum of the account's movements.
std::int64_t SqliteChipLedger::StoredBalance(int userId, Currency currency) {
  auto query = db_.Prepare("SELECT balance FROM chip_balances WHERE user_id = ?1 AND currency = ?2");
  query.Bind(1, userId).Bind(2, static_cast<int>(currency));
  return query.Step() ? query.Int(0) : 0;
}

Balances SqliteChipLedger::StoredBalances(int userId) {
  auto query = db_.Prepare("SELECT currency, balance FROM chip_balances WHERE user_id = ?1");
  query.Bind(1, userId);
  Balances balances;
  while (query.Step()) {
    switch (static_cast<Currency>(query.Int(0))) {
      case Currency::VCoins: balances.vCoins = query.Int(1); break;
      case Currency::DepositedRCoins: balances.depositedRCoins = query.Int(1); break;
      case Currency::CashBonusRCoins: balances.cashBonusRCoins = query.Int(1); break;
      case Currency::WonRCoins: balances.wonRCoins = query.Int(1); break;
    }
  }
  return balances;
}

std::optional<std::int64_t> SqliteChipLedger::Credit(int userId, Currency currency, std::int64_t amount,
                                                     std::string_view reason) {
  if (amount <= 0) return std::nullopt;
  return Move(userId, currency, amount, reason);
}

std::optional<std::int64_t> SqliteChipLedger::Debit(int userId, Currency currency, std::int64_t amount,
                                                    std::string_view reason) {
  if (amount <= 0) return std::nullopt;
  // The amount is above zero here, so the negation cannot overflow.
  return Move(userId, currency, -amount, reason);
}

std::optional<std::int64_t> SqliteChipLedger::Move(int userId, Currency currency, std::int64_t signedAmount,
                                                   std::string_view reason) {
  auto lock = db_.Lock();
  Transaction transaction(db_);
  if (!transaction.IsOpen()) return std::nullopt;
  const auto balance = MoveWithin(userId, currency, signedAmount, reason);
  // A refused movement skips Commit, and the destructor of the transaction then rolls back. The
  // lock was taken before the transaction and so is released after it, which keeps the rollback
  // under the lock.
  const bool committed = balance && transaction.Commit();
  Remember({{userId, currency, balance.value_or(0)}}, committed);
  if (!committed) return std::nullopt;
  return balance;
}

std::optional<std::int64_t> SqliteChipLedger::MoveWithin(int userId, Currency currency, std::int64_t signedAmount,
                                                         std::string_view reason) {
  // Reads the table, not the cache: the cache changes only after the commit, so a second movement
  // in the same transaction would otherwise miss the first. With 100 stored, -30 gives 70 and is
  // written; -101 gives -1 and is refused before any write.
  const std::int64_t balance = StoredBalance(userId, currency) + signedAmount;
  if (balance < 0) return std::nullopt;
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
  const bool added =
      db_.Prepare("INSERT INTO chip_movements (user_id, currency, amount, reason, moved_at) VALUES (?1, ?2, ?3, ?4, ?5)")
          .Bind(1, userId)
          .Bind(2, static_cast<int>(currency))
          .Bind(3, signedAmount)
          .Bind(4, reason)
          .Bind(5, now)
          .Run();
  const bool balanced =
      added && db_.Prepare("INSERT INTO chip_balances (user_id, currency, balance) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT(user_id, currency) DO UPDATE SET balance = excluded.balance")
                   .Bind(1, userId)
                   .Bind(2, static_cast<int>(currency))
                   .Bind(3, balance)
                   .Run();
  if (!balanced) return std::nullopt;
  return balance;
}

void SqliteChipLedger::Remember(const std::vector<Moved>& moved, bool committed) {
  for (const Moved& move : moved) {
    const auto found = cached_.find(move.userId);
    // A movement carries one currency, too little to build a full entry, so an uncached user waits
    // for AllBalances to load them all.
    if (found == cached_.end()) continue;
    if (committed) {
      BalanceIn(found->second, move.currency) = move.balance;
    } else {
      cached_.erase(found);
    }
  }
}

}  // namespace tarvolo::server
