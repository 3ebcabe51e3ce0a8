/*
 * Checks how a player's choice of server is applied to the configured list. ChooseServer takes an
 * empty choice, an entry's name or an address, and changes the configuration in place, so the
 * tests look at both its result and the configuration afterwards. The result is a ChosenServer,
 * whose startedElsewhere is true for an address, or an error text.
 */
#include <gtest/gtest.h>

#include "client/app/shell/ServerChoice.h"

namespace tarvolo::qt {
namespace {

// The shipped shape: the embedded server's entry first, then a LAN one.
ServerManager TwoEntries() {
  ServerManager configuration;
  // The last field differs between the entries, so a test can tell which one a new entry took its
  // setting from.
  configuration.serverList = {{"Embedded local server", "http://127.0.0.1:7450/", "ws://127.0.0.1:7450", true},
                              {"Club room", "http://10.0.0.5:7450/", "ws://10.0.0.5:7450", false}};
  return configuration;
}

TEST(ServerChoiceTest, NoChoiceKeepsTheEntryInUse) {
  ServerManager configuration = TwoEntries();
  const auto chosen = ChooseServer(configuration, QString());
  ASSERT_TRUE(std::holds_alternative<ChosenServer>(chosen));
  EXPECT_FALSE(std::get<ChosenServer>(chosen).startedElsewhere);
  EXPECT_EQ(configuration.currentServerIndex(), 0);
  EXPECT_EQ(configuration.serverList.size(), 2u);
}

TEST(ServerChoiceTest, ANameChoosesItsEntryInAnyCase) {
  ServerManager configuration = TwoEntries();
  const auto chosen = ChooseServer(configuration, QStringLiteral("club ROOM"));
  ASSERT_TRUE(std::holds_alternative<ChosenServer>(chosen));
  EXPECT_FALSE(std::get<ChosenServer>(chosen).startedElsewhere);
  EXPECT_EQ(configuration.currentServer()->serverName, "Club room");
}

TEST(ServerChoiceTest, AnAddressBecomesTheEntryInUseWithItsSocketOnTheSameHostAndPort) {
  struct Case {
    const char* address;
    const char* rest;
    const char* socket;
  };
  const Case cases[] = {
      {"http://192.168.1.20:7450", "http://192.168.1.20:7450/", "ws://192.168.1.20:7450"},
      {"ws://127.0.0.1:7451", "http://127.0.0.1:7451/", "ws://127.0.0.1:7451"},
      {"https://cards.example/tarvolo", "https://cards.example/tarvolo/", "wss://cards.example"},
      {"HTTP://[::1]:7450/", "http://[::1]:7450/", "ws://[::1]:7450"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    ServerManager configuration = TwoEntries();
    const auto chosen = ChooseServer(configuration, QString::fromLatin1(c.address));
    ASSERT_TRUE(std::holds_alternative<ChosenServer>(chosen));
    EXPECT_TRUE(std::get<ChosenServer>(chosen).startedElsewhere);
    const ServerDetail* entry = configuration.currentServer();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->serverBaseUrl, c.rest);
    EXPECT_EQ(entry->socketServerURL, c.socket);
    EXPECT_TRUE(entry->isEncrepted);  // like the entry that was in use
    // The address is added as a third entry; the two configured ones stay.
    EXPECT_EQ(configuration.serverList.size(), 3u);
  }
}

TEST(ServerChoiceTest, AnUnknownNameIsRefusedWithTheNamesThereAre) {
  ServerManager configuration = TwoEntries();
  const auto chosen = ChooseServer(configuration, QStringLiteral("Friday club"));
  ASSERT_TRUE(std::holds_alternative<std::string>(chosen));
  const std::string& error = std::get<std::string>(chosen);
  EXPECT_NE(error.find("\"Friday club\""), std::string::npos) << error;
  // The names are quoted and listed in the order of the configuration.
  EXPECT_NE(error.find("\"Embedded local server\", \"Club room\""), std::string::npos) << error;
  // A refused choice leaves the entry in use as it was.
  EXPECT_EQ(configuration.currentServerIndex(), 0);
}

}  // namespace
}  // namespace tarvolo::qt
