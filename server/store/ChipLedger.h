#pragma once
// Chip balances kept as a ledger: every movement is a row, and a balance is the sum of its rows,
// so a restart can lose no balance and every chip can be traced.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvolo::server {

// The free-chip balance and the three real-money balances of an account.
enum class Currency { VCoins = 0, DepositedRCoins = 1, CashBonusRCoins = 2, WonRCoins = 3 };

struct Balances {
  std::int64_t vCoins = 0;
  std::int64_t depositedRCoins = 0;
  std::int64_t cashBonusRCoins = 0;
  std::int64_t wonRCoins = 0;
  bool operator==(const Balances&) const = default;
};

class ChipLedger {
 public:
  virtual ~ChipLedger() = default;
  virtual std::int64_t Balance(int userId, Currency currency) = 0;
  virtual Balances AllBalances(int userId) = 0;
  // Adds a movement of a positive amount and returns the new balance; nothing for an amount that is not
  // positive. The reason names what moved the chips (e.g. "boot Tv3_12", "pot Tv3_12", "signup").
  virtual std::optional<std::int64_t> Credit(int userId, Currency currency, std::int64_t amount,
                                             std::string_view reason) = 0;
  // Takes a positive amount off and returns the new balance; nothing, and no row, when the amount is not
  // positive or more than the balance.
  virtual std::optional<std::int64_t> Debit(int userId, Currency currency, std::int64_t amount,
                                            std::string_view reason) = 0;
};

}  // namespace tarvolo::server
