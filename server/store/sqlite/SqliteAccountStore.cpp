/*
 * Keeps player accounts in the accounts table, with a cache by user id in front of it. FindById
 * fills the cache, and each update drops the account's entry and reads the row again; lookups by
 * login or referral code go straight to the database. Public methods hold the database lock
 * throughout, and some call others while holding it, so the lock must be one that the same thread
 * can take again.
 */
#include "server/store/sqlite/SqliteAccountStore.h"

#include <chrono>

#include "server/store/Secrets.h"

namespace tarvolo::server {
namespace {

// ReadAccount reads these columns by position, from 0 for user_id to 14 for is_game_blocked, so a
// change to the order or number here must be made there too.
constexpr const char* kColumns =
    "user_id, name, mobile, email, guest_id, login_type, profile_image_type, profile_image, level, rewarded_level, "
    "referral_code, referred_by, is_sms_notify, is_self_declared, is_game_blocked";

Account ReadAccount(const Statement& row) {
  Account account;
  account.userId = static_cast<int>(row.Int(0));
  account.name = row.Text(1);
  account.mobile = row.Text(2);
  account.email = row.Text(3);
  account.guestId = row.Text(4);
  account.loginType = static_cast<LoginType>(row.Int(5));
  account.profileImageType = static_cast<int>(row.Int(6));
  account.profileImage = static_cast<int>(row.Int(7));
  account.level = static_cast<int>(row.Int(8));
  account.rewardedLevel = static_cast<int>(row.Int(9));
  account.referralCode = row.Text(10);
  account.referredBy = row.Text(11);
  account.isSmsNotify = static_cast<int>(row.Int(12));
  account.isSelfDeclared = static_cast<int>(row.Int(13));
  account.isGameBlocked = static_cast<int>(row.Int(14));
  return account;
}

// Has to agree with KeyOf: the column searched for a login type must be the one Create filled from
// that type's key. Anything but the mobile and e-mail types falls to the guest key.
const char* LoginColumn(LoginType type) {
  switch (type) {
    case LoginType::MobileOtp: return "mobile";
    case LoginType::EmailOtp: return "email";
    case LoginType::Guest: break;
  }
  return "guest_id";
}

LoginKey KeyOf(const NewAccount& account) {
  switch (account.loginType) {
    case LoginType::MobileOtp: return {account.loginType, account.mobile};
    case LoginType::EmailOtp: return {account.loginType, account.email};
    case LoginType::Guest: break;
  }
  return {account.loginType, account.guestId};
}

// Four random bytes give eight hex digits, raised to upper case: "0a1b2c3d" becomes "TV0A1B2C3D".
// Uniqueness is not checked here; Create draws another code when an insert is refused.
std::string NewReferralCode() {
  std::string code = "TV";
  for (char c : RandomHex(4)) code.push_back(static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c));
  return code;
}

// Bounds the memory of the account cache; past it the cache starts afresh.
constexpr std::size_t kMaxCachedAccounts = 100'000;

std::int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

// Only accounts that were found are cached, so an id that is missing now is looked up again next
// time.
std::optional<Account> SqliteAccountStore::FindById(int userId) {
  auto lock = db_.Lock();
  if (const auto found = byId_.find(userId); found != byId_.end()) return found->second;
  auto account = StoredById(userId);
  if (!account) return std::nullopt;
  if (byId_.size() >= kMaxCachedAccounts) byId_.clear();
  byId_.emplace(userId, *account);
  return account;
}

// Reads past the cache and takes no lock itself; FindById calls it with the lock held.
std::optional<Account> SqliteAccountStore::StoredById(int userId) {
  auto query = db_.Prepare(std::string("SELECT ") + kColumns + " FROM accounts WHERE user_id = ?1");
  query.Bind(1, userId);
  if (!query.Step()) return std::nullopt;
  return ReadAccount(query);
}

std::optional<Account> SqliteAccountStore::FindByLogin(const LoginKey& key) {
  // Accounts store an empty string in the login fields they do not use, so an empty key must not
  // be searched for: it could match an account that merely lacks one.
  if (key.value.empty()) return std::nullopt;
  auto lock = db_.Lock();
  // The column name comes from our own fixed table above, never from input.
  auto query = db_.Prepare(std::string("SELECT ") + kColumns + " FROM accounts WHERE login_type = ?1 AND " +
                           LoginColumn(key.type) + " = ?2");
  query.Bind(1, static_cast<int>(key.type)).Bind(2, key.value);
  if (!query.Step()) return std::nullopt;
  return ReadAccount(query);
}

std::optional<Account> SqliteAccountStore::FindByReferralCode(std::string_view referralCode) {
  if (referralCode.empty()) return std::nullopt;
  auto lock = db_.Lock();
  auto query = db_.Prepare(std::string("SELECT ") + kColumns + " FROM accounts WHERE referral_code = ?1");
  query.Bind(1, referralCode);
  if (!query.Step()) return std::nullopt;
  return ReadAccount(query);
}

// The empty code is turned away first, because accounts that signed up without a code have an
// empty referred_by and would all be counted.
int SqliteAccountStore::CountReferrals(std::string_view referralCode) {
  if (referralCode.empty()) return 0;
  auto lock = db_.Lock();
  auto query = db_.Prepare("SELECT COUNT(*) FROM accounts WHERE referred_by = ?1");
  query.Bind(1, referralCode);
  return query.Step() ? static_cast<int>(query.Int(0)) : 0;
}

std::optional<Account> SqliteAccountStore::Create(const NewAccount& account) {
  auto lock = db_.Lock();
  // Each try draws a fresh referral code. An insert refused for some other cause also uses up the
  // eight tries and then gives nothing.
  for (int attempt = 0; attempt < 8; ++attempt) {
    auto insert = db_.Prepare(
        "INSERT INTO accounts (name, mobile, email, guest_id, login_type, profile_image_type, profile_image, "
        "referral_code, referred_by, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    insert.Bind(1, account.name)
        .Bind(2, account.mobile)
        .Bind(3, account.email)
        .Bind(4, account.guestId)
        .Bind(5, static_cast<int>(account.loginType))
        .Bind(6, account.profileImageType)
        .Bind(7, account.profileImage)
        .Bind(8, NewReferralCode())
        .Bind(9, account.referredBy)
        .Bind(10, NowSeconds());
    // The INSERT does not name level, rewarded_level or the flags, so the row is read back to
    // return the values the database gave them. This also puts the new account in the cache.
    if (insert.Run()) return FindById(static_cast<int>(db_.LastInsertId()));
    // A refused insert is either a taken login key (final) or, rarely, a referral code clash (retry).
    if (FindByLogin(KeyOf(account))) return std::nullopt;
  }
  return std::nullopt;
}

// Unset members are written back with their current values, so a change holding only a name
// rewrites the other four columns unchanged. One lock spans the read and the write; otherwise a
// change made in between through this store could be overwritten with old values.
std::optional<Account> SqliteAccountStore::UpdateProfile(int userId, const ProfileChange& change) {
  auto lock = db_.Lock();
  auto current = FindById(userId);
  if (!current) return std::nullopt;
  auto update = db_.Prepare(
      "UPDATE accounts SET name = ?2, profile_image_type = ?3, profile_image = ?4, is_self_declared = ?5, "
      "is_sms_notify = ?6 WHERE user_id = ?1");
  update.Bind(1, userId)
      .Bind(2, change.name.value_or(current->name))
      .Bind(3, change.profileImageType.value_or(current->profileImageType))
      .Bind(4, change.profileImage.value_or(current->profileImage))
      .Bind(5, change.isSelfDeclared.value_or(current->isSelfDeclared))
      .Bind(6, change.isSmsNotify.value_or(current->isSmsNotify));
  const bool updated = update.Run();
  // The entry goes before the read below, or FindById would return the old copy. It is dropped
  // after a failed update too, which costs only one more query.
  byId_.erase(userId);
  if (!updated) return std::nullopt;
  return FindById(userId);
}

bool SqliteAccountStore::SetLevel(int userId, int level, int rewardedLevel) {
  auto lock = db_.Lock();
  auto update = db_.Prepare("UPDATE accounts SET level = ?2, rewarded_level = ?3 WHERE user_id = ?1");
  update.Bind(1, userId).Bind(2, level).Bind(3, rewardedLevel);
  const bool updated = update.Run();
  byId_.erase(userId);
  // An UPDATE that matches no row is no error in SQLite, so the read back is what tells an unknown
  // user id apart. It also refills the cache with the new levels.
  return updated && FindById(userId).has_value();
}

bool SqliteAccountStore::SetGameBlocked(int userId, bool blocked) {
  auto lock = db_.Lock();
  auto update = db_.Prepare("UPDATE accounts SET is_game_blocked = ?2 WHERE user_id = ?1");
  update.Bind(1, userId).Bind(2, blocked ? 1 : 0);
  const bool updated = update.Run();
  // Without this the cache would go on giving out the old blocked flag.
  byId_.erase(userId);
  return updated && FindById(userId).has_value();
}

}  // namespace tarvolo::server
