#pragma once

#include "server/store/AccountStore.h"
#include "server/store/sqlite/SqliteDatabase.h"

namespace tarvolo::server {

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
  SqliteDatabase& db_;
};

}  // namespace tarvolo::server
