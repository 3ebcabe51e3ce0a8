/*
 * Feeds argument lists to the option parser and looks at the variant it returns, which holds
 * either the filled options or the text of a refusal. The tests assert which of the two it is
 * before reading it, since std::get throws on the wrong one. The help text is checked separately,
 * by searching it for fixed phrases.
 */
#include <gtest/gtest.h>

#include "client/app/shell/AppOptions.h"

namespace tarvolo::qt {
namespace {

std::variant<AppOptions, QString> Parse(QStringList arguments) {
  // Takes the place of the program's own name, which comes first in a real argument list.
  arguments.prepend(QStringLiteral("tarvolo"));
  return ParseAppOptions(arguments, QStringLiteral("/default/assets"));
}

TEST(AppOptionsTest, ReadsTheOptionsWithTheDefaultAssets) {
  const auto none = Parse({});
  ASSERT_TRUE(std::holds_alternative<AppOptions>(none));
  EXPECT_EQ(std::get<AppOptions>(none).assetsFolder, "/default/assets");
  EXPECT_FALSE(std::get<AppOptions>(none).quitAfterSeconds);
  EXPECT_FALSE(std::get<AppOptions>(none).botsAfterSeconds);

  EXPECT_TRUE(std::get<AppOptions>(none).server.isEmpty());
  EXPECT_FALSE(std::get<AppOptions>(none).showHelp);

  // The screenshot option is accepted here beside a quitting time; given alone, it is among the
  // refused lines further down.
  const auto all = Parse({"--assets", "/a", "--data", "/d", "--server", "http://192.168.1.20:7450", "--quit-after",
                          "2.5", "--screenshot", "/s.png", "--bots-after", "2"});
  ASSERT_TRUE(std::holds_alternative<AppOptions>(all));
  const AppOptions& options = std::get<AppOptions>(all);
  EXPECT_EQ(options.assetsFolder, "/a");
  EXPECT_EQ(options.dataFolder, "/d");
  EXPECT_EQ(options.server, "http://192.168.1.20:7450");
  EXPECT_EQ(options.quitAfterSeconds, 2.5);
  EXPECT_EQ(options.screenshotFile, "/s.png");
  EXPECT_EQ(options.botsAfterSeconds, 2);

  // A server may be given by name as well as by URL. Spaces are fine in a name, whereas a URL with
  // a space in its host is refused below.
  const auto named = Parse({"--server", "Embedded local server"});
  ASSERT_TRUE(std::holds_alternative<AppOptions>(named));
  EXPECT_EQ(std::get<AppOptions>(named).server, "Embedded local server");
}

TEST(AppOptionsTest, AsksForHelpOrTheVersion) {
  for (const char* help : {"--help", "-h"}) {
    const auto parsed = Parse({help});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(parsed)) << help;
    EXPECT_TRUE(std::get<AppOptions>(parsed).showHelp);
  }
  for (const char* version : {"--version", "-v"}) {
    const auto parsed = Parse({version});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(parsed)) << version;
    EXPECT_TRUE(std::get<AppOptions>(parsed).showVersion);
  }
}

TEST(AppOptionsTest, HelpExplainsEveryOption) {
  const QString help = AppHelpText(QStringLiteral("/default/assets"));
  // Not only options are looked for: the assets folder passed in has to show up in the text too.
  for (const char* option : {"--help", "--version", "--data <DIR>", "--server <NAME|URL>", "--assets <DIR>",
                             "--quit-after <SECONDS>", "--screenshot <FILE>", "--automation <FILE>",
                             "--bots-after <SECONDS>", "/default/assets", "tarvolo-server", "-platform offscreen",
                             "LocationLatitude"}) {
    EXPECT_TRUE(help.contains(QLatin1String(option))) << option << "\n" << help.toStdString();
  }
}

TEST(AppOptionsTest, RefusesWhatItCannotUse) {
  // The cases cover a missing value, an empty or blank one, an unknown option and a stray word.
  // For the bots' delay they mark the limits: 0 and 601 are out of range and 1.5 is not a whole
  // number, while 2 was accepted above.
  const QStringList bad[] = {{"--quit-after", "soon"},
                             {"--quit-after", "0"},
                             {"--screenshot", "/s.png"},
                             {"--colour", "red"},
                             {"stray"},
                             {"--assets"},
                             {"--data", ""},
                             {"--server", " "},
                             {"--server", "ftp://files.example"},
                             {"--server", "http://"},
                             {"--server", "http://bad host:7450"},
                             {"--bots-after", "0"},
                             {"--bots-after", "1.5"},
                             {"--bots-after", "601"},
                             {"--bots-after", "soon"}};
  for (const QStringList& arguments : bad) {
    const auto parsed = Parse(arguments);
    ASSERT_TRUE(std::holds_alternative<QString>(parsed)) << arguments.join(' ').toStdString();
    EXPECT_FALSE(std::get<QString>(parsed).isEmpty());
  }
}

TEST(AppOptionsTest, TakesAnAutomationScriptOrStandardInput) {
  const auto file = Parse({"--automation", "/scripts/guest.txt"});
  ASSERT_TRUE(std::holds_alternative<AppOptions>(file));
  EXPECT_EQ(std::get<AppOptions>(file).automationScript, "/scripts/guest.txt");
  // A lone dash counts as the option's value although it starts like an option, and it is handed
  // on unchanged. Leaving the value out altogether is an error.
  const auto standardInput = Parse({"--automation", "-"});
  ASSERT_TRUE(std::holds_alternative<AppOptions>(standardInput));
  EXPECT_EQ(std::get<AppOptions>(standardInput).automationScript, "-");
  EXPECT_TRUE(std::holds_alternative<QString>(Parse({"--automation"})));
}

}  // namespace
}  // namespace tarvolo::qt
