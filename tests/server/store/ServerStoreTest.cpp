/*
 * Tests accounts, the chip ledger, access tokens and finished games through the store's own calls,
 * and in places reads the SQLite file directly to see what was really written. Every test works on
 * one database in its own folder, so closing the store and opening it again stands for a server
 * restart. A direct read has to wait until the store is closed. Refused operations are expected to
 * show in the return value, as an empty optional or false, and to leave the data as it was.
 */
#include "server/store/ServerStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/server/store/TempFolder.h"

namespace tarvolo::server {
namespace {

class ServerStoreTest : public ::testing::Test {
 protected:
  // The path is the same on every call, so a second store in a test sees what the first one wrote,
  // provided the first was closed. If opening failed, std::get throws and the test ends there.
  std::unique_ptr<ServerStore> OpenStore() {
    auto opened = ServerStore::Open(folder.Path() / "tarvolo.db");
    EXPECT_TRUE(std::holds_alternative<std::unique_ptr<ServerStore>>(opened));
    return std::move(std::get<std::unique_ptr<ServerStore>>(opened));
  }
  // All these accounts share one name, so the mobile number is what must differ within a test. A
  // refused creation is recorded as a failure and a blank account returned.
  Account NewMobileAccount(ServerStore& store, std::string mobile) {
    NewAccount account;
    account.loginType = LoginType::MobileOtp;
    account.name = "PlayerM123456";
    account.mobile = std::move(mobile);
    auto created = store.Accounts().Create(account);
    EXPECT_TRUE(created.has_value());
    return created.value_or(Account{});
  }

  // The ledger's rows summed straight from the file, past the store (which must be closed: it holds the file).
  std::int64_t SumOfMovements(int userId, Currency currency) {
    sqlite3* db = nullptr;
    sqlite3_open((folder.Path() / "tarvolo.db").c_str(), &db);
    sqlite3_stmt* query = nullptr;
    // SUM over no rows is NULL, which COALESCE turns into 0, so a user without movements isn't
    // taken for an error.
    sqlite3_prepare_v2(db, "SELECT COALESCE(SUM(amount), 0) FROM chip_movements WHERE user_id = ?1 AND currency = ?2",
                       -1, &query, nullptr);
    sqlite3_bind_int(query, 1, userId);
    sqlite3_bind_int(query, 2, static_cast<int>(currency));
    // The -1 marks a query that gave no row. It can't be mistaken for a real total, since balances
    // never go below zero.
    const std::int64_t sum = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int64(query, 0) : -1;
    sqlite3_finalize(query);
    sqlite3_close(db);
    return sum;
  }

  testing::TempFolder folder;
};

TEST_F(ServerStoreTest, AccountsAreFoundByTheirOwnLoginKeyOnly) {
  auto store = OpenStore();
  const Account mobile = NewMobileAccount(*store, "9876543210");
  NewAccount guest;
  guest.loginType = LoginType::Guest;
  guest.name = "Guest654321";
  guest.guestId = "Pixel 7_abc";
  const auto guestAccount = store->Accounts().Create(guest);
  ASSERT_TRUE(guestAccount);

  EXPECT_EQ(store->Accounts().FindByLogin({LoginType::MobileOtp, "9876543210"})->userId, mobile.userId);
  EXPECT_EQ(store->Accounts().FindByLogin({LoginType::Guest, "Pixel 7_abc"})->userId, guestAccount->userId);
  // The login type is part of the key: the number that finds the mobile account finds nothing as
  // an e-mail login.
  EXPECT_FALSE(store->Accounts().FindByLogin({LoginType::EmailOtp, "9876543210"}));
  EXPECT_FALSE(store->Accounts().FindByLogin({LoginType::Guest, ""}));
  EXPECT_NE(mobile.referralCode, guestAccount->referralCode);
  EXPECT_EQ(mobile.loginType, LoginType::MobileOtp);
  EXPECT_EQ(mobile.level, 1);
}

TEST_F(ServerStoreTest, ASecondAccountWithATakenLoginKeyIsRefused) {
  auto store = OpenStore();
  NewMobileAccount(*store, "9876543210");
  NewAccount again;
  again.loginType = LoginType::MobileOtp;
  // The name differs on purpose, so the refusal can only come from the mobile number.
  again.name = "Other";
  again.mobile = "9876543210";
  EXPECT_FALSE(store->Accounts().Create(again));
}

TEST_F(ServerStoreTest, TextThatLooksLikeSqlIsStoredAsItIs) {
  auto store = OpenStore();
  // Pasted into a statement, the quote would end the string and the rest would run as SQL. The
  // text must instead come back unchanged and still work as a login key.
  const Account account = NewMobileAccount(*store, "1'); DROP TABLE accounts; --");
  ProfileChange change;
  change.name = "Robert'); DELETE FROM chip_movements; --";
  const auto updated = store->Accounts().UpdateProfile(account.userId, change);
  ASSERT_TRUE(updated);
  EXPECT_EQ(updated->name, *change.name);
  EXPECT_EQ(store->Accounts().FindByLogin({LoginType::MobileOtp, "1'); DROP TABLE accounts; --"})->userId,
            account.userId);
}

TEST_F(ServerStoreTest, AccountChangesTouchOnlyTheGivenFields) {
  auto store = OpenStore();
  const Account account = NewMobileAccount(*store, "9876543210");
  ProfileChange change;
  // The name is left unset in the change, and an unset field must keep its stored value.
  change.profileImage = 17;
  change.isSelfDeclared = 1;
  const auto updated = store->Accounts().UpdateProfile(account.userId, change);
  ASSERT_TRUE(updated);
  EXPECT_EQ(updated->name, account.name);
  EXPECT_EQ(updated->profileImage, 17);
  EXPECT_EQ(updated->isSelfDeclared, 1);
  // The store holds a single account, so this id belongs to nobody and the update returns empty.
  EXPECT_FALSE(store->Accounts().UpdateProfile(account.userId + 100, change));

  EXPECT_TRUE(store->Accounts().SetLevel(account.userId, 4, 3));
  EXPECT_TRUE(store->Accounts().SetGameBlocked(account.userId, true));
  // Reads the account again, because the setters only report success and not the new values.
  const auto reread = store->Accounts().FindById(account.userId);
  EXPECT_EQ(reread->level, 4);
  EXPECT_EQ(reread->rewardedLevel, 3);
  EXPECT_EQ(reread->isGameBlocked, 1);
  EXPECT_FALSE(store->Accounts().SetLevel(account.userId + 100, 2, 2));
}

TEST_F(ServerStoreTest, LedgerBalancesAreTheSumOfMovementsAndNeverGoNegative) {
  auto store = OpenStore();
  const int user = NewMobileAccount(*store, "9876543210").userId;
  auto& chips = store->Chips();

  // Credit and Debit return the new balance: 10000 - 2500 = 7500. The next debit asks for 7501,
  // one more than is left, and is refused whole.
  EXPECT_EQ(chips.Credit(user, Currency::VCoins, 10000, "signup"), 10000);
  EXPECT_EQ(chips.Debit(user, Currency::VCoins, 2500, "boot Tv3_1"), 7500);
  EXPECT_EQ(chips.Debit(user, Currency::VCoins, 7501, "boot Tv3_2"), std::nullopt);
  // Zero and negative amounts are refused. The direction comes from the method called, so a
  // negative credit can't serve as a debit.
  EXPECT_EQ(chips.Debit(user, Currency::VCoins, 0, "nothing"), std::nullopt);
  EXPECT_EQ(chips.Credit(user, Currency::VCoins, -5, "negative"), std::nullopt);
  // Each currency has a balance of its own, so the 7500 VCoins can't pay for this.
  EXPECT_EQ(chips.Debit(user, Currency::WonRCoins, 1, "no real money"), std::nullopt);
  EXPECT_EQ(chips.Credit(user, Currency::CashBonusRCoins, 50, "bonus"), 50);
  EXPECT_EQ(chips.Credit(user + 1, Currency::VCoins, 50, "no such account"), std::nullopt);

  const Balances balances = chips.AllBalances(user);
  EXPECT_EQ(balances.vCoins, 7500);
  EXPECT_EQ(balances.cashBonusRCoins, 50);
  EXPECT_EQ(balances.depositedRCoins, 0);
  EXPECT_EQ(balances.wonRCoins, 0);
  store.reset();
  // 10000 - 2500 is still 7500 in the file, so debits are stored as negative amounts and the
  // refused calls left nothing that changes the sum.
  EXPECT_EQ(SumOfMovements(user, Currency::VCoins), 7500) << "every movement is a row";
  EXPECT_EQ(SumOfMovements(user, Currency::CashBonusRCoins), 50);
}

// Reads come from memory once an account was read; every write, refused ones included, must show in the next
// read exactly as the file holds it.
TEST_F(ServerStoreTest, ReadsAfterAReadFollowEveryWrite) {
  auto store = OpenStore();
  const int user = NewMobileAccount(*store, "9876543210").userId;
  auto& chips = store->Chips();
  auto& accounts = store->Accounts();
  // These reads bring the account into memory before the first write. Without them, the later
  // reads wouldn't show whether a kept copy follows the changes.
  ASSERT_EQ(chips.AllBalances(user).vCoins, 0);
  ASSERT_EQ(accounts.FindById(user)->level, 1);

  chips.Credit(user, Currency::VCoins, 1000, "signup");
  EXPECT_EQ(chips.AllBalances(user).vCoins, 1000);
  // One chip more than the balance of 1000, so it is refused and must not touch the remembered
  // value. Only the 400 below counts, leaving 600.
  chips.Debit(user, Currency::VCoins, 1001, "refused");
  chips.Debit(user, Currency::VCoins, 400, "boot");
  chips.Credit(user, Currency::WonRCoins, 7, "pot");
  const Balances balances = chips.AllBalances(user);
  EXPECT_EQ(balances.vCoins, 600);
  EXPECT_EQ(balances.wonRCoins, 7);
  EXPECT_EQ(chips.Balance(user, Currency::WonRCoins), 7);

  ProfileChange change;
  change.name = "Renamed";
  accounts.UpdateProfile(user, change);
  EXPECT_EQ(accounts.FindById(user)->name, "Renamed");
  accounts.SetLevel(user, 5, 4);
  accounts.SetGameBlocked(user, true);
  const auto account = accounts.FindById(user);
  EXPECT_EQ(account->level, 5);
  EXPECT_EQ(account->isGameBlocked, 1);
  EXPECT_EQ(accounts.FindById(user + 100), std::nullopt);

  store.reset();
  // The file has to agree with what memory reported: 1000 - 400 = 600.
  EXPECT_EQ(SumOfMovements(user, Currency::VCoins), 600);
  EXPECT_EQ(SumOfMovements(user, Currency::WonRCoins), 7);
  EXPECT_EQ(OpenStore()->Accounts().FindById(user)->name, "Renamed");
}

TEST_F(ServerStoreTest, ARestartLosesNoAccountBalanceOrToken) {
  int user = 0;
  std::string token;
  {
    // The inner scope destroys this store, and so closes the file, before the second one opens it.
    // Only the user id and the token text are carried across.
    auto store = OpenStore();
    user = NewMobileAccount(*store, "9876543210").userId;
    store->Chips().Credit(user, Currency::VCoins, 10000, "signup");
    store->Chips().Debit(user, Currency::VCoins, 300, "boot");
    store->Chips().Credit(user, Currency::DepositedRCoins, 99, "deposit");
    token = store->Tokens().Issue(user, "Pixel_1").value();
  }
  auto reopened = OpenStore();
  EXPECT_EQ(reopened->Accounts().FindById(user)->mobile, "9876543210");
  EXPECT_EQ(reopened->Chips().Balance(user, Currency::VCoins), 9700);
  EXPECT_EQ(reopened->Chips().Balance(user, Currency::DepositedRCoins), 99);
  // The token was issued by the earlier store, so finding its user shows that sessions are read
  // from the file and don't live in memory alone.
  EXPECT_EQ(reopened->Tokens().UserFor(token), user);
}

TEST_F(ServerStoreTest, TokensAreKeptOnlyAsDigestsAndOneDeviceHoldsTheSession) {
  auto store = OpenStore();
  const int user = NewMobileAccount(*store, "9876543210").userId;
  const std::string first = store->Tokens().Issue(user, "Pixel_1").value();
  EXPECT_EQ(first.size(), 64u);
  EXPECT_EQ(store->Tokens().UserFor(first), user);

  const std::string second = store->Tokens().Issue(user, "Galaxy_2").value();
  EXPECT_NE(first, second);
  // Issuing a token for the second device ended the first device's session, so at most one token
  // per user is valid.
  EXPECT_EQ(store->Tokens().UserFor(first), std::nullopt);
  EXPECT_EQ(store->Tokens().UserFor(second), user);

  EXPECT_EQ(store->Tokens().UserFor(""), std::nullopt);
  // Closed here so that the table can be read directly. The store is opened again below for the
  // revocation checks.
  store.reset();

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder.Path() / "tarvolo.db").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(db, "SELECT token_hash FROM access_tokens", -1, &query, nullptr);
  ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
  // The right-hand side is a std::string, so the contents are compared and not the pointers. The
  // stored text must differ from the token handed out.
  EXPECT_NE(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)), second);
  // A second step that finds no row proves there is exactly one: the first device's row is gone,
  // not merely marked as ended.
  EXPECT_EQ(sqlite3_step(query), SQLITE_DONE) << "one device holds the session";
  sqlite3_finalize(query);
  sqlite3_close(db);

  store = OpenStore();
  // Revoking reports whether there was a token to end, so the second call for the same one returns
  // false.
  EXPECT_TRUE(store->Tokens().Revoke(second));
  EXPECT_FALSE(store->Tokens().Revoke(second));
  EXPECT_EQ(store->Tokens().UserFor(second), std::nullopt);
}

TEST_F(ServerStoreTest, StatisticsCountFinishedGamesPerMoneyKind) {
  auto store = OpenStore();
  const int a = NewMobileAccount(*store, "1111111111").userId;
  const int b = NewMobileAccount(*store, "2222222222").userId;
  // The same object is changed and recorded three times. The third record differs from the second
  // only in its game type, which shows that free and real money games are counted apart.
  FinishedGame game{"Tv3_1", GameType::Freemium, GameMode::Tv3, 600, std::chrono::system_clock::now(),
                    {{a, true, 600, 300, "Pair"}, {b, false, 0, 300, "HighCard"}}};
  store->Games().Record(game);
  game.roomId = "Tv3_2";
  game.seats = {{a, false, 0, 100, ""}, {b, true, 200, 100, "Trio"}};
  store->Games().Record(game);
  game.gameType = GameType::RealMoney;
  store->Games().Record(game);

  const PlayerStatistics freeA = store->Games().StatisticsFor(a, GameType::Freemium);
  EXPECT_EQ(freeA.gamesPlayed, 2);
  EXPECT_EQ(freeA.gamesWon, 1);
  // The sum counts the full 600 of the won game, without taking off the 300 beside it. The lost
  // game adds nothing.
  EXPECT_EQ(freeA.totalWinnings, 600);
  const PlayerStatistics realB = store->Games().StatisticsFor(b, GameType::RealMoney);
  // Player b won 200 in a free game too, so one game and 200 here mean that the free one wasn't
  // mixed in.
  EXPECT_EQ(realB.gamesPlayed, 1);
  EXPECT_EQ(realB.totalWinnings, 200);
}

TEST_F(ServerStoreTest, AnUnusableDatabaseFileIsAnErrorNotACrash) {
  // SQLite creates a missing database file but not a missing folder, so this path can't be opened.
  // The failure comes back as text in the variant, for the caller to report.
  auto opened = ServerStore::Open(folder.Path() / "missing-folder" / "tarvolo.db");
  ASSERT_TRUE(std::holds_alternative<std::string>(opened));
  EXPECT_NE(std::get<std::string>(opened).find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace tarvolo::server
