#include <gtest/gtest.h>

#include "client/app/shell/AppOptions.h"

namespace tarvolo::qt {
namespace {

std::variant<AppOptions, QString> Parse(QStringList arguments) {
  arguments.prepend(QStringLiteral("tarvolo"));
  return ParseAppOptions(arguments, QStringLiteral("/default/assets"));
}

TEST(AppOptionsTest, ReadsTheOptionsWithTheDefaultAssets) {
  const auto none = Parse({});
  ASSERT_TRUE(std::holds_alternative<AppOptions>(none));
  EXPECT_EQ(std::get<AppOptions>(none).assetsFolder, "/default/assets");
  EXPECT_FALSE(std::get<AppOptions>(none).quitAfterSeconds);

  const auto all = Parse({"--assets", "/a", "--data", "/d", "--quit-after", "2.5", "--screenshot", "/s.png"});
  ASSERT_TRUE(std::holds_alternative<AppOptions>(all));
  const AppOptions& options = std::get<AppOptions>(all);
  EXPECT_EQ(options.assetsFolder, "/a");
  EXPECT_EQ(options.dataFolder, "/d");
  EXPECT_EQ(options.quitAfterSeconds, 2.5);
  EXPECT_EQ(options.screenshotFile, "/s.png");
}

TEST(AppOptionsTest, RefusesWhatItCannotUse) {
  const QStringList bad[] = {{"--quit-after", "soon"},
                             {"--quit-after", "0"},
                             {"--screenshot", "/s.png"},
                             {"--colour", "red"},
                             {"stray"},
                             {"--assets"}};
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
  const auto standardInput = Parse({"--automation", "-"});
  ASSERT_TRUE(std::holds_alternative<AppOptions>(standardInput));
  EXPECT_EQ(std::get<AppOptions>(standardInput).automationScript, "-");
  EXPECT_TRUE(std::holds_alternative<QString>(Parse({"--automation"})));
}

}  // namespace
}  // namespace tarvolo::qt
