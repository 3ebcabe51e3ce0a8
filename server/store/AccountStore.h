#pragma once
// Player accounts: who they are and how they sign in. Balances live in the chip ledger, not here.

#include <optional>
#include <string>
#include <string_view>

#include "common/wire/Enumerations.h"

namespace tarvolo::server {

struct Account {
  int userId = 0;
  std::string name;
  std::string mobile;  // empty unless the account signs in by mobile code
  std::string email;   // empty unless signed in by e-mail code or verified later
  std::string guestId; // the device key of a guest account
  LoginType loginType = LoginType::Guest;
  int profileImageType = 0;
  int profileImage = 0;
  int level = 1;
  int rewardedLevel = 1;
  std::string referralCode;  // the account's own code, unique
  std::string referredBy;    // the code entered at sign-up, empty when none
  int isSmsNotify = 0;
  int isSelfDeclared = 0;
  int isGameBlocked = 0;
  bool operator==(const Account&) const = default;
};

struct NewAccount {
  LoginType loginType = LoginType::Guest;
  std::string name;
  std::string mobile;
  std::string email;
  std::string guestId;
  int profileImageType = 0;
  int profileImage = 0;
  std::string referredBy;
};

// Profile fields a player may change; unset members stay as they are.
struct ProfileChange {
  std::optional<std::string> name;
  std::optional<int> profileImageType;
  std::optional<int> profileImage;
  std::optional<int> isSelfDeclared;
  std::optional<int> isSmsNotify;
};

// The key an account signs in with: the mobile number, the e-mail address or the guest's device key,
// depending on the login type.
struct LoginKey {
  LoginType type = LoginType::Guest;
  std::string value;
};

class AccountStore {
 public:
  virtual ~AccountStore() = default;
  virtual std::optional<Account> FindById(int userId) = 0;
  virtual std::optional<Account> FindByLogin(const LoginKey& key) = 0;
  virtual std::optional<Account> FindByReferralCode(std::string_view referralCode) = 0;
  // How many accounts signed up with this referral code.
  virtual int CountReferrals(std::string_view referralCode) = 0;
  // The new account, or nothing when its login key is already taken.
  virtual std::optional<Account> Create(const NewAccount& account) = 0;
  // The changed account, or nothing when there is no such account.
  virtual std::optional<Account> UpdateProfile(int userId, const ProfileChange& change) = 0;
  virtual bool SetLevel(int userId, int level, int rewardedLevel) = 0;
  virtual bool SetGameBlocked(int userId, bool blocked) = 0;
};

}  // namespace tarvolo::server
