// Access tokens expire after an idle time on the store's clock: each use renews them, an idle one is dropped
// like a revoked one, and the last use outlives a restart.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "server/store/ServerStore.h"
#include "tests/server/store/TempFolder.h"

namespace tarvolo::server {
namespace {

using namespace std::chrono_literals;
constexpr std::chrono::seconds kIdle = 24h * 30;

class TokenLifetimeTest : public ::testing::Test {
 protected:
  std::unique_ptr<ServerStore> OpenStore() {
    StoreOptions options;
    options.tokenIdleLimit = kIdle;
    options.clock = [this] { return now; };
    auto opened = ServerStore::Open(folder.Path() / "tokens.db", options);
    EXPECT_TRUE(std::holds_alternative<std::unique_ptr<ServerStore>>(opened));
    return std::move(std::get<std::unique_ptr<ServerStore>>(opened));
  }
  int NewAccount(ServerStore& store) {
    server::NewAccount account;
    account.loginType = LoginType::MobileOtp;
    account.name = "PlayerM123456";
    account.mobile = "9876543210";
    return store.Accounts().Create(account)->userId;
  }

  testing::TempFolder folder;
  StoreTime now = StoreTime{} + 500000h;
};

TEST_F(TokenLifetimeTest, UsesWithinTheIdleTimeRenewTheTokenAndIdlenessPastItEndsIt) {
  auto store = OpenStore();
  const int user = NewAccount(*store);
  std::vector<int> revoked;
  store->Tokens().OnRevoked([&](int userId) { revoked.push_back(userId); });
  const std::string token = store->Tokens().Issue(user, "Pixel_1").value();
  revoked.clear();

  for (int use = 0; use < 3; ++use) {  // 87 days in all, never 30 idle
    now += kIdle - 1h;
    EXPECT_EQ(store->Tokens().UserFor(token), user) << "use " << use;
  }
  EXPECT_TRUE(revoked.empty());

  store.reset();  // the last use is in the file
  store = OpenStore();
  store->Tokens().OnRevoked([&](int userId) { revoked.push_back(userId); });
  now += kIdle - 1s;
  EXPECT_EQ(store->Tokens().UserFor(token), user);
  now += kIdle;
  EXPECT_EQ(store->Tokens().UserFor(token), std::nullopt);
  EXPECT_EQ(revoked, std::vector<int>{user}) << "told like a revocation";
  EXPECT_FALSE(store->Tokens().Revoke(token));
  now = StoreTime{} + 500000h;  // even a clock set back finds it gone
  EXPECT_EQ(store->Tokens().UserFor(token), std::nullopt);
}

TEST_F(TokenLifetimeTest, TokensOfAFileFromBeforeLifetimesCountFromTheirIssue) {
  std::string token;
  int user = 0;
  {
    auto store = OpenStore();
    user = NewAccount(*store);
    token = store->Tokens().Issue(user, "Pixel_1").value();
  }
  now += 24h;  // issued a day before the file's last run; the older file has no last use
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder.Path() / "tokens.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE access_tokens DROP COLUMN last_used_at", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  now += kIdle - 24h - 1s;
  {
    auto store = OpenStore();
    EXPECT_EQ(store->Tokens().UserFor(token), user);
  }
  now += kIdle;
  auto store = OpenStore();
  EXPECT_EQ(store->Tokens().UserFor(token), std::nullopt);
}

}  // namespace
}  // namespace tarvolo::server
