/*
 * Pins the command line parser, which takes the arguments without the program name and returns a
 * variant of either the parsed options or a text with the reason for refusal. The help test then
 * checks the text built around a given default configuration path.
 */
#include "server/app/ServerOptions.h"

#include <gtest/gtest.h>

namespace tarvolo::server {
namespace {

TEST(ServerOptionsTest, TheCommandLineIsReadOrRefusedWithAReason) {
  const auto options = std::get<ServerOptions>(ParseServerOptions({"--port", "8123", "--data", "/srv/t", "--config", "c.json"}));
  EXPECT_EQ(options.port, 8123);
  EXPECT_EQ(options.dataFolder, "/srv/t");
  EXPECT_EQ(options.configFile, "c.json");
  EXPECT_FALSE(std::get<ServerOptions>(ParseServerOptions({})).port.has_value());
  EXPECT_TRUE(std::get<ServerOptions>(ParseServerOptions({"--help"})).help);

  // 65536 is one above the highest port, and "80x" starts with a number but does not end with it.
  // An option without its value and an unknown option are refused as well.
  const std::vector<std::vector<std::string>> refused{
      {"--port"}, {"--port", "65536"}, {"--port", "80x"}, {"--port", "-1"}, {"--data", ""}, {"--verbose"}};
  for (const auto& arguments : refused) {
    EXPECT_TRUE(std::holds_alternative<std::string>(ParseServerOptions(arguments))) << arguments[0];
  }
}

TEST(ServerOptionsTest, TheHelpExplainsEveryOptionAndNamesTheDefaultConfiguration) {
  const std::string help = ServerHelp("/usr/share/tarvolo/server-config.json");
  EXPECT_EQ(help.rfind(kServerUsage, 0), 0u);
  for (const char* option : {"  --port N ", "  --data DIR ", "  --config FILE ", "  -h, --help "}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  EXPECT_NE(help.find("(default: /usr/share/tarvolo/server-config.json)"), std::string::npos);
}

}  // namespace
}  // namespace tarvolo::server
