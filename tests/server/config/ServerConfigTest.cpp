/*
 * Checks how a JSON text becomes a ServerConfig or a message naming the field at fault.
 * LoadServerConfig is tried on the shipped file and on a path that does not exist, while
 * ParseServerConfig gets short inline texts. Those texts show which fields are required, which
 * ranges hold and which defaults remain when a field is absent.
 */
#include "server/config/ServerConfig.h"

#include <gtest/gtest.h>

namespace tarvolo::server {
namespace {

TEST(ServerConfigTest, TheShippedFileCarriesTheSecretsAndEverySettingTheClientReads) {
  auto loaded = LoadServerConfig(TARVOLO_DEFAULT_SERVER_CONFIG);
  // The text after << is evaluated only when the assertion fails, which is when the variant does
  // hold a message. Read on success, std::get would throw.
  ASSERT_TRUE(std::holds_alternative<ServerConfig>(loaded)) << std::get<std::string>(loaded);
  const ServerConfig& config = std::get<ServerConfig>(loaded);
  EXPECT_EQ(config.cipherPassphrase, "Qm7tWz2LpR9vKx4NcY8sJd3HfB6gTa1EuZ5oXi0VnMk=");
  EXPECT_EQ(config.apiKey.size(), 10u);
  EXPECT_TRUE(config.encryptPayloads);
  EXPECT_EQ(config.tables.waitingForOpponentsSeconds, 20);
  EXPECT_EQ(config.links.eventsPerSecond, 100);
  EXPECT_EQ(config.links.eventBurst, 200);

  const auto& settings = config.settings;
  // The settings are checked for presence and kind, not for their values, so changing a shipped
  // number does not break these lines.
  EXPECT_TRUE(settings["LatestAppVersionInfo"]["Android"]["MinimumVersion"].is_string());
  EXPECT_TRUE(settings["LatestAppVersionInfo"]["IOS"]["UpdateUrl"].is_string());
  EXPECT_TRUE(settings["Freemium"]["MaxGamerLevel"].is_number_integer());
  EXPECT_TRUE(settings["Freemium"]["LeaderboardRewards"][0]["Rewards"]["VCoins"].is_number_integer());
  EXPECT_TRUE(settings["Freemium"]["ReferAndEarnBonuses"][0]["VCoins"].is_number_integer());
  EXPECT_TRUE(settings["DailyRewards"][0]["Day"].is_number_integer());
  EXPECT_TRUE(settings["UserVerification"]["MaximumAttempts"]["Aadhaar"].is_number_integer());
  EXPECT_TRUE(settings["AppBannedStates"][0].is_string());
}

// Each text has a single fault, so the message can only come from the rule under test. The bounded
// numbers other than the port lie one step outside their range, such as BotFillTarget 7 where 6 is
// the highest.
TEST(ServerConfigTest, AFileWithoutItsSecretsOrWithFieldsOfTheWrongKindIsRefused) {
  struct Case {
    const char* text;
    // Compared as a whole, including the dotted path of a nested field, so rewording a message in
    // the parser means changing it here too.
    const char* error;
  };
  const Case cases[] = {
      {R"({"ApiKey":"1"})", "\"CipherPassphrase\" is missing"},
      {R"({"CipherPassphrase":"p"})", "\"ApiKey\" is missing"},
      {R"({"CipherPassphrase":"","ApiKey":"1"})", "\"CipherPassphrase\" must not be empty"},
      {R"({"CipherPassphrase":"p","ApiKey":1})", "\"ApiKey\" must be a text"},
      {R"({"CipherPassphrase":"p","ApiKey":"1","Port":70000})", "\"Port\" must be a whole number from 0 to 65535"},
      {R"({"CipherPassphrase":"p","ApiKey":"1","EncryptPayloads":"yes"})", "\"EncryptPayloads\" must be true or false"},
      {R"({"CipherPassphrase":"p","ApiKey":"1","Accounts":{"CodeAttempts":0}})",
       "\"Accounts.CodeAttempts\" must be a whole number from 1 to 100"},
      {R"({"CipherPassphrase":"p","ApiKey":"1","Accounts":{"WrongCodesPerAddress":0}})",
       "\"Accounts.WrongCodesPerAddress\" must be a whole number from 1 to 1000"},
      {R"({"CipherPassphrase":"p","ApiKey":"1","Accounts":{"AccessTokenIdleDays":0}})",
       "\"Accounts.AccessTokenIdleDays\" must be a whole number from 1 to 3650"},
      {R"({"CipherPassphrase":"p","ApiKey":"1","Tables":{"WaitingForOpponentsSeconds":0}})",
       "\"Tables.WaitingForOpponentsSeconds\" must be a whole number from 1 to 600"},
      {R"({"CipherPassphrase":"p","ApiKey":"1","Tables":{"BotFillTarget":7}})",
       "\"Tables.BotFillTarget\" must be a whole number from 2 to 6"},
      {R"({"CipherPassphrase":"p","ApiKey":"1","Tables":{"MaxPotAmount":0}})",
       "\"Tables.MaxPotAmount\" must be a whole number from 1 to 1125899906842624"},
      {R"({"CipherPassphrase":"p","ApiKey":"1","Links":{"EventsPerSecond":-1}})",
       "\"Links.EventsPerSecond\" must be a whole number from 0 to 1000000"},
      {R"({"CipherPassphrase":"p","ApiKey":"1","Settings":[]})", "\"Settings\" must be an object"},
      {R"([1])", "the configuration is not a JSON object"},
      {R"({"CipherPassphrase":)", "the configuration is not a JSON object"},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseServerConfig(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
    EXPECT_EQ(std::get<std::string>(parsed), c.error) << c.text;
  }
}

TEST(ServerConfigTest, MissingOptionalFieldsKeepTheirDefaults) {
  const auto parsed = ParseServerConfig(R"({"CipherPassphrase":"p","ApiKey":"1","Port":9000,
                                            "Maintenance":{"Enabled":true},"Links":{"EventsPerSecond":0}})");
  const ServerConfig& config = std::get<ServerConfig>(parsed);
  EXPECT_EQ(config.port, 9000);
  EXPECT_TRUE(config.maintenance.enabled);
  // Maintenance is switched on without a message here, and the default one must fill the gap.
  EXPECT_FALSE(config.maintenance.message.empty());
  EXPECT_EQ(config.accounts.codeDigits, 6);
  EXPECT_EQ(config.accounts.wrongCodesPerAddress, 10);
  EXPECT_EQ(config.accounts.accessTokenIdleDays, 30);
  EXPECT_EQ(config.tables.waitingForOpponentsSeconds, 20);
  // A 0 in the file is a valid value and must not be mistaken for a missing field. Its neighbour
  // eventBurst is absent and keeps 200, so giving part of a section leaves the rest at the
  // defaults.
  EXPECT_EQ(config.links.eventsPerSecond, 0);
  EXPECT_EQ(config.links.eventBurst, 200);
  // Without a Settings field the configuration still holds an object, not a JSON null.
  EXPECT_TRUE(config.settings.is_object());
  // A file that cannot be opened is reported through the variant's second alternative, not by an
  // exception.
  EXPECT_EQ(LoadServerConfig("/nonexistent/server-config.json").index(), 1u);
}

TEST(ServerConfigTest, TheFreeTablesPaceStakesAndBotsAreRead) {
  // All the numbers differ from one another, so a value stored in the wrong field shows up.
  // SetupSeconds 0 is accepted, unlike WaitingForOpponentsSeconds, which must be at least 1.
  const auto parsed = ParseServerConfig(R"({"CipherPassphrase":"p","ApiKey":"1","Tables":{
      "TurnSeconds":3,"SideShowAnswerSeconds":4,"SetupSeconds":0,"NextRoundDelaySeconds":1,"BootAmount":5,
      "MaxChaalAmount":40,"MaxPotAmount":90,"BotFillTarget":2,"BotShortestPauseMillis":10,"BotLongestPauseMillis":30}})");
  ASSERT_TRUE(std::holds_alternative<ServerConfig>(parsed)) << std::get<std::string>(parsed);
  const TableRules& tables = std::get<ServerConfig>(parsed).tables;
  // Not in the text above, so this is the default beside the fields that were read.
  EXPECT_EQ(tables.waitingForOpponentsSeconds, 20);
  EXPECT_EQ(tables.turnSeconds, 3);
  EXPECT_EQ(tables.sideShowAnswerSeconds, 4);
  EXPECT_EQ(tables.setupSeconds, 0);
  EXPECT_EQ(tables.nextRoundDelaySeconds, 1);
  EXPECT_EQ(tables.bootAmount, 5);
  EXPECT_EQ(tables.maxChaalAmount, 40);
  EXPECT_EQ(tables.maxPotAmount, 90);
  EXPECT_EQ(tables.botFillTarget, 2);
  EXPECT_EQ(tables.botShortestPauseMillis, 10);
  EXPECT_EQ(tables.botLongestPauseMillis, 30);
}

}  // namespace
}  // namespace tarvolo::server
