/*
 * Follows a one-time code from saving to its end: accepted, expired or out of attempts, after
 * which a further check finds no code. Each test has a new store in its own folder and passes the
 * times in, so deadlines are tested without waiting.
 */
#include <gtest/gtest.h>

#include "server/store/ServerStore.h"
#include "tests/server/store/TempFolder.h"

namespace tarvolo::server {
namespace {

using namespace std::chrono_literals;

class OneTimeCodeStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = ServerStore::Open(folder.Path() / "codes.db");
    store = std::move(std::get<std::unique_ptr<ServerStore>>(opened));
  }
  OneTimeCodeStore& Codes() { return store->Codes(); }

  // Declared before the store so that it is destroyed after it, when the database file is no
  // longer open.
  testing::TempFolder folder;
  std::unique_ptr<ServerStore> store;
  const StoreTime t0 = StoreTime{} + 1000h;
};

TEST_F(OneTimeCodeStoreTest, ARightCodeInTimeIsAcceptedOnce) {
  Codes().Save("9876543210", "123456", t0, t0 + 5min, 3);
  EXPECT_EQ(Codes().Check("9876543210", "123456", t0 + 4min), CodeCheck::Accepted);
  EXPECT_EQ(Codes().Check("9876543210", "123456", t0 + 4min), CodeCheck::NoCode);
  EXPECT_EQ(Codes().SentAt("9876543210"), std::nullopt);
}

TEST_F(OneTimeCodeStoreTest, CodesBelongToTheirAddress) {
  Codes().Save("9876543210", "123456", t0, t0 + 5min, 3);
  EXPECT_EQ(Codes().Check("1111111111", "123456", t0), CodeCheck::NoCode);
  EXPECT_EQ(Codes().Check("9876543210", "123456", t0), CodeCheck::Accepted);
}

TEST_F(OneTimeCodeStoreTest, ACodeExpiresAtItsDeadline) {
  Codes().Save("a@b.in", "123456", t0, t0 + 5min, 3);
  // The deadline itself is already too late: a code valid until t0 + 5min is refused at exactly
  // that moment.
  EXPECT_EQ(Codes().Check("a@b.in", "123456", t0 + 5min), CodeCheck::Expired);
  // The expired check removed the code, so even a time before the deadline finds nothing.
  EXPECT_EQ(Codes().Check("a@b.in", "123456", t0), CodeCheck::NoCode);
}

TEST_F(OneTimeCodeStoreTest, WrongTriesUseUpTheAttemptsAndThenTheCodeIsGone) {
  Codes().Save("9876543210", "123456", t0, t0 + 5min, 3);
  EXPECT_EQ(Codes().Check("9876543210", "000000", t0), CodeCheck::Wrong);
  EXPECT_EQ(Codes().Check("9876543210", "111111", t0), CodeCheck::Wrong);
  // With three attempts, the first two misses say Wrong and the one that uses up the last says
  // TooManyAttempts. The right code then comes too late.
  EXPECT_EQ(Codes().Check("9876543210", "222222", t0), CodeCheck::TooManyAttempts);
  EXPECT_EQ(Codes().Check("9876543210", "123456", t0), CodeCheck::NoCode);
}

TEST_F(OneTimeCodeStoreTest, ANewCodeReplacesTheOldOneAndItsSpentAttempts) {
  Codes().Save("9876543210", "123456", t0, t0 + 5min, 2);
  EXPECT_EQ(Codes().Check("9876543210", "000000", t0), CodeCheck::Wrong);
  Codes().Save("9876543210", "654321", t0 + 1min, t0 + 10min, 2);
  EXPECT_EQ(Codes().SentAt("9876543210"), t0 + 1min);
  // One of two attempts was spent before the new code was saved. A carried-over count would give
  // TooManyAttempts here, so Wrong shows that it started again.
  EXPECT_EQ(Codes().Check("9876543210", "123456", t0), CodeCheck::Wrong);
  // Six minutes is past the old deadline of 5 and within the new one of 10.
  EXPECT_EQ(Codes().Check("9876543210", "654321", t0 + 6min), CodeCheck::Accepted);
}

}  // namespace
}  // namespace tarvolo::server
