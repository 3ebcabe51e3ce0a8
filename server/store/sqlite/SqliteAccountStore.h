#pragma once

#include <unordered_map>

#include "server/store/AccountStore.h"
#include "server/store/sqlite/SqliteDatabase.h"

namespace tarvolo::server {

// Keeps the accounts it has read by id in memory, dropped on every write to them: the server is the database
// file's only writer (the file is locked to it), so a lookup by id needs no query.
class SqliteAccountStore final : public AccountStore {
 public:
  explicit SqliteAccountStore(SqliteDatabase& db) : db_(db) {}
  std::optional<Account> FindById(int userId) override;
  std::optional<Account> FindByLogin(const LoginKey& key) override;
  std::optional<Account> FindByReferralCode(std::string_view referralCode) override;
  int CountReferrals(std::string_view referralCode) override;
  std::optional<Account> Create(const NewAccount& account) override;
  std::optional<Account> UpdateProfile(int userId, const ProfileChange& change) override;
  bool SetLevel(int userId, int level, int rewardedLevel) override;
  bool SetGameBlocked(int userId, bool blocked) override;

 private:
  std::optional<Account> StoredById(int userId);

  SqliteDatabase& db_;
  std::unordered_map<int, Account> byId_;
};

}  // namespace tarvolo::server
