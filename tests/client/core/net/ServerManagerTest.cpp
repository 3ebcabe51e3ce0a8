/*
 * Reads the server configuration from JSON text or from the assets folder and picks the server in
 * use by index. Parse and LoadResource give an empty optional after logging a reason, so the
 * result has to be checked before use. The index can be moved later, and currentServer() is then
 * null if no entry stands there. The configuration also turns the operator's page paths into whole
 * addresses.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/core/net/ServerManager.h"
#include "tests/client/core/model/LogCapture.h"

namespace tarvolo {
namespace {

using testing::LogCapture;

TEST(ServerManager, TheShippedConfigurationPointsAtTheEmbeddedServer) {
  LogCapture log;
  const auto configuration = ServerManager::LoadResource(TARVOLO_ASSETS_DIR);
  ASSERT_TRUE(configuration.has_value());
  const ServerDetail* server = configuration->currentServer();
  ASSERT_NE(server, nullptr);
  // rfind from position 0 tests for a prefix. The port that follows is left open, so the shipped
  // file can change it without breaking the test.
  EXPECT_EQ(server->serverBaseUrl.rfind("http://127.0.0.1:", 0), 0u);
  EXPECT_EQ(server->serverBaseUrl.back(), '/');
  EXPECT_EQ(server->socketServerURL.rfind("ws://127.0.0.1:", 0), 0u);
  EXPECT_TRUE(server->isEncrepted);
  EXPECT_EQ(configuration->cipherPassphrase, "Qm7tWz2LpR9vKx4NcY8sJd3HfB6gTa1EuZ5oXi0VnMk=");
  EXPECT_EQ(configuration->apiKey.size(), 10u);
  EXPECT_TRUE(configuration->logSendData && configuration->logResponceData && configuration->logStateData);
  EXPECT_TRUE(log.lines.empty());
}

TEST(ServerManager, FieldsLeftOutTakeTheirDefaults) {
  const auto configuration = ServerManager::Parse(
      R"({"serverList": [{"serverName": "a"}, {"serverName": "b", "isEncrepted": false}],
          "cipherPassphrase": "p", "apiKey": "k"})");
  ASSERT_TRUE(configuration.has_value());
  EXPECT_TRUE(configuration->logImageData);
  EXPECT_EQ(configuration->currentBuildCount, 0);
  EXPECT_EQ(configuration->currentServerIndex(), 0);
  // A server without the flag counts as encrypted, so a plain one has to say so expressly.
  EXPECT_TRUE(configuration->serverList[0].isEncrepted);
  EXPECT_FALSE(configuration->serverList[1].isEncrepted);
}

TEST(ServerManager, OperatorPagesAreUnderTheSiteUnlessTheyNameAWholeAddress) {
  const auto configuration = ServerManager::Parse(
      R"({"serverList": [{"serverName": "a"}], "cipherPassphrase": "p", "apiKey": "k",
          "operatorSiteUrl": "https://site.example/",
          "operatorPages": {"tutorial": "https://video.example/list?id=7", "tds": "pages/tds/"}})");
  ASSERT_TRUE(configuration.has_value());
  const OperatorPages& pages = configuration->operatorPages;
  EXPECT_EQ(configuration->OperatorPageUrl(pages.tutorial), "https://video.example/list?id=7");
  // A value without a scheme is appended to the site address, whose closing slash separates the
  // two. The tutorial value above names a scheme and is returned unchanged.
  EXPECT_EQ(configuration->OperatorPageUrl(pages.tds), "https://site.example/pages/tds/");
  // The JSON does contain operatorPages, so defaults are filled in page by page and not just when
  // the whole object is absent.
  EXPECT_EQ(configuration->OperatorPageUrl(pages.referAndEarn), "https://site.example/the-gamer/refer-earn/")
      << "a page left out keeps its default path";
}

TEST(ServerManager, AnUnusableConfigurationIsRefusedWithAReason) {
  // The texts run in groups: no JSON object at all, then a server list that is absent, empty or
  // not an array, then an index beside the single entry, where 0 alone would fit, and last a
  // missing passphrase or API key.
  const char* broken[] = {
      "",
      "{ not json",
      "[]",
      R"({"cipherPassphrase": "p", "apiKey": "k"})",
      R"({"serverList": [], "cipherPassphrase": "p", "apiKey": "k"})",
      R"({"serverList": {"serverName": "a"}, "cipherPassphrase": "p", "apiKey": "k"})",
      R"({"serverList": [{}], "_currentServerIndex": 1, "cipherPassphrase": "p", "apiKey": "k"})",
      R"({"serverList": [{}], "_currentServerIndex": -1, "cipherPassphrase": "p", "apiKey": "k"})",
      R"({"serverList": [{}], "apiKey": "k"})",
      R"({"serverList": [{}], "cipherPassphrase": "p"})",
  };
  for (const char* text : broken) {
    // A fresh capture for each text keeps the reason logged for one from counting for the next.
    LogCapture log;
    EXPECT_FALSE(ServerManager::Parse(text).has_value()) << text;
    EXPECT_FALSE(log.lines.empty()) << text;
  }
  LogCapture log;
  EXPECT_FALSE(ServerManager::LoadResource("/nonexistent/folder").has_value());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("ServerSetting.json"), std::string::npos);
}

TEST(ServerManager, TheIndexChoosesTheEntryAndAnIndexOutsideTheListChoosesNone) {
  auto configuration = ServerManager::Parse(
      R"({"serverList": [{"serverName": "a"}, {"serverName": "b"}], "cipherPassphrase": "p", "apiKey": "k"})");
  ASSERT_TRUE(configuration.has_value());
  configuration->currentServerIndex(1);
  EXPECT_EQ(configuration->currentServer()->serverName, "b");
  // The capture starts after the valid switch, so the count below covers the bad index alone.
  LogCapture log;
  // Two entries make 0 and 1 the valid indexes, so 2 is one past the end. Parse refuses such an
  // index, whereas here the configuration stays and has no current server. The single log line is
  // counted over setting and lookup together.
  configuration->currentServerIndex(2);
  EXPECT_EQ(configuration->currentServer(), nullptr);
  EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
}  // namespace tarvolo
