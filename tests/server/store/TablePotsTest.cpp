/*
 * Exercises the chip ledger's table pots over a database file: a stake moves chips from a player's
 * balance into the pot of a named table, and a payout or a return moves them out again. SetUp has
 * to open the store before it can create the players and credit them. Held() adds the balances to
 * the open pots, so a total that stays at 3000 shows that chips were moved and neither made nor
 * lost. The restart test calls Open() a second time on the same file, which leaves only what was
 * written to disk.
 */
#include <gtest/gtest.h>

#include "server/store/ServerStore.h"
#include "tests/server/store/TempFolder.h"

namespace tarvolo::server {
namespace {

// Three players with 1000 chips each, over a store that can be closed and opened again like a restarted server.
class TablePotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Open();
    for (const char* mobile : {"9000000001", "9000000002", "9000000003"}) {
      NewAccount account;
      account.loginType = LoginType::MobileOtp;
      account.name = "PlayerM123456";
      account.mobile = mobile;
      const auto created = store->Accounts().Create(account);
      ASSERT_TRUE(created.has_value());
      users.push_back(created->userId);
      ASSERT_TRUE(store->Chips().Credit(created->userId, Currency::VCoins, 1000, "signup"));
    }
  }
  void Open() {
    // The old store is destroyed before the same file is opened again, so the two never overlap. A
    // ChipLedger reference taken earlier must not be used after this, which is why the restart
    // test goes back to store->Chips().
    store.reset();
    auto opened = ServerStore::Open(folder.Path() / "tarvolo.db");
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<ServerStore>>(opened));
    store = std::move(std::get<std::unique_ptr<ServerStore>>(opened));
  }
  std::int64_t Balance(int user) { return store->Chips().Balance(user, Currency::VCoins); }
  // Every chip the ledger holds: the balances and the open pots.
  std::int64_t Held() {
    std::int64_t total = store->Chips().OpenPotTotal();
    for (int user : users) total += Balance(user);
    return total;
  }

  testing::TempFolder folder;
  std::unique_ptr<ServerStore> store;
  std::vector<int> users;
};

TEST_F(TablePotsTest, StakesLeaveTheBalanceIntoThePotAndThePayoutClosesIt) {
  ChipLedger& chips = store->Chips();
  for (int user : users) ASSERT_TRUE(chips.Stake("Tv3_1", user, Currency::VCoins, 10));
  ASSERT_TRUE(chips.Stake("Tv3_1", users[1], Currency::VCoins, 20));
  EXPECT_EQ(Balance(users[1]), 970);
  EXPECT_EQ(chips.OpenPotTotal(), 50);
  EXPECT_EQ(Held(), 3000);
  // One stake of 10 left users[2] with 990, so 991 is a single chip too many. Both refusals must
  // leave the balance as it was.
  EXPECT_FALSE(chips.Stake("Tv3_1", users[2], Currency::VCoins, 991)) << "more than the balance";
  EXPECT_FALSE(chips.Stake("Tv3_1", users[2], Currency::VCoins, 0));
  EXPECT_EQ(Balance(users[2]), 990);

  ASSERT_TRUE(chips.PayOut("Tv3_1", Currency::VCoins, {{users[0], 50}}));
  EXPECT_EQ(Balance(users[0]), 1040);
  EXPECT_EQ(chips.OpenPotTotal(), 0);
  EXPECT_EQ(Held(), 3000);
  ASSERT_TRUE(chips.Stake("Tv3_1", users[0], Currency::VCoins, 10)) << "the next round opens a new pot";
  EXPECT_EQ(chips.OpenPotTotal(), 10);
}

TEST_F(TablePotsTest, AfterARestartEveryOpenPotGoesBackToItsPayers) {
  ChipLedger& chips = store->Chips();
  ASSERT_TRUE(chips.Stake("Tv3_1", users[0], Currency::VCoins, 10));
  ASSERT_TRUE(chips.Stake("Tv3_1", users[1], Currency::VCoins, 10));
  ASSERT_TRUE(chips.Stake("Tv3_1", users[1], Currency::VCoins, 40));  // then left: the chips stay in the pot
  ASSERT_TRUE(chips.Stake("Tv4_2", users[2], Currency::VCoins, 25));
  ASSERT_TRUE(chips.Stake("TvJ_3", users[2], Currency::VCoins, 5));
  ASSERT_TRUE(chips.PayOut("TvJ_3", Currency::VCoins, {{users[2], 5}}));

  Open();
  // Tv3_1 holds 10 + 10 + 40 = 60 and Tv4_2 holds 25, which gives 85. TvJ_3 was paid out before
  // the restart and adds nothing.
  EXPECT_EQ(store->Chips().OpenPotTotal(), 85);
  EXPECT_EQ(Held(), 3000);
  const auto returned = store->Chips().ReturnOpenPots();
  EXPECT_EQ(returned, (std::vector<std::string>{"Tv3_1", "Tv4_2"}));
  EXPECT_EQ(Balance(users[0]), 1000);
  EXPECT_EQ(Balance(users[1]), 1000);
  EXPECT_EQ(Balance(users[2]), 1000);
  EXPECT_EQ(store->Chips().OpenPotTotal(), 0);
  EXPECT_TRUE(store->Chips().ReturnOpenPots().empty()) << "a pot goes back once";
  EXPECT_TRUE(store->Chips().ReturnPot("Tv3_1")) << "no open pot: nothing to do";
  EXPECT_EQ(Held(), 3000);
}

}  // namespace
}  // namespace tarvolo::server
