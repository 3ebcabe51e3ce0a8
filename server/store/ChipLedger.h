#pragma once
// Chip balances kept as a ledger: every movement is a row, and a balance is the sum of its rows,
// so a restart can lose no balance and every chip can be traced.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// What a table's pot pays one player at a round's end.
struct PotShare {
  int userId = 0;
  std::int64_t amount = 0;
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

  // A round's stakes are held in the ledger as the table's open pot, so that no committed state loses or
  // makes a chip: each stake leaves the payer's balance in the same transaction that adds it to the pot.
  // Moves a positive amount from the player into the room's open pot (opening one when there is none);
  // false, and nothing moved, when the balance is short or the write failed.
  virtual bool Stake(std::string_view roomId, int userId, Currency currency, std::int64_t amount) = 0;
  // Pays the room's open pot out to the shares and closes it, in one transaction; false, and nothing paid,
  // when the write failed. The shares may differ from the stakes where players outside the ledger (bots)
  // took part.
  virtual bool PayOut(std::string_view roomId, Currency currency, const std::vector<PotShare>& shares) = 0;
  // Gives every stake of the room's open pot back to its payer and closes it; false when the write failed.
  virtual bool ReturnPot(std::string_view roomId) = 0;
  // Gives every open pot back to its payers (after a restart, before any table opens); the rooms returned.
  virtual std::vector<std::string> ReturnOpenPots() = 0;
  // The chips held in open pots, of every currency.
  virtual std::int64_t OpenPotTotal() = 0;
  // Commits a small write of its own: whether the ledger can record movements now (after a failed one).
  virtual bool CanWrite() = 0;
};

}  // namespace tarvolo::server
