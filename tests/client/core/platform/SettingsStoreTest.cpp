/*
 * Exercises the settings store through its in-memory fake, then the rule that turns a reachability
 * state into yes or no. Integers share the string entries as decimal text, so a string written
 * under the same key is what GetInt then has to parse.
 */
#include <gtest/gtest.h>

#include "client/core/platform/DeviceFacts.h"
#include "client/core/platform/FakeSettingsStore.h"

namespace tarvolo {
namespace {

TEST(SettingsStore, StringEntriesLiveUntilDeleted) {
  FakeSettingsStore store;
  EXPECT_EQ(store.GetString("a", "fallback"), "fallback");
  store.SetString("a", "one");
  store.SetString("b", "two");
  EXPECT_TRUE(store.HasKey("a"));
  EXPECT_EQ(store.GetString("a", "fallback"), "one");
  store.DeleteKey("a");
  store.DeleteKey("never written");
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_TRUE(store.HasKey("b"));
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("b"));
}

TEST(SettingsStore, IntEntriesAreDecimalTextAndFallBackWhenNotAnInt) {
  FakeSettingsStore store;
  EXPECT_EQ(store.GetInt("tableCounter", 1), 1);
  store.SetInt("tableCounter", -7);
  EXPECT_EQ(store.entries.at("tableCounter"), "-7");
  EXPECT_EQ(store.GetInt("tableCounter", 1), -7);
  // Nothing is read part way: "3.5" and "4 " give the fallback 1, not 3 or 4, and 99999999999 does
  // so because it exceeds a 32-bit int.
  for (const char* text : {"", "abc", "3.5", "99999999999", "4 "}) {
    store.SetString("tableCounter", text);
    EXPECT_EQ(store.GetInt("tableCounter", 1), 1) << '"' << text << '"';
  }
}

TEST(DeviceFacts, UnknownReachabilityCountsAsReachable) {
  EXPECT_TRUE(IsReachable(Reachability::Unknown));
  EXPECT_TRUE(IsReachable(Reachability::Reachable));
  EXPECT_FALSE(IsReachable(Reachability::Unreachable));
}

}  // namespace
}  // namespace tarvolo
