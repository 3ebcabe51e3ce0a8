/*
 * Exercises the local push messaging and the two local analytics sinks against temporary folders.
 * The push tests register callbacks and then run the event loop, because the answers are delivered
 * from there and not inside the call. The analytics test logs through two sinks that share a
 * folder and a fake clock, then reads both files back with ReadLines. A second folder plays the
 * part of a second installation.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "client/app/adapters/LocalAnalyticsSinks.h"
#include "client/app/adapters/LocalPushMessaging.h"
#include "client/core/platform/FakeWallClock.h"
#include "tests/client/app/adapters/EventLoopWait.h"

namespace tarvolo::qt {
namespace {

using ::testing::ElementsAre;
using Json = nlohmann::ordered_json;

// Expects one JSON value per line and keeps the keys in file order. A file that cannot be opened
// gives an empty list, so a sink that wrote nothing shows up as a failed comparison.
std::vector<Json> ReadLines(const QString& path) {
  QFile file(path);
  std::vector<Json> lines;
  if (!file.open(QIODevice::ReadOnly)) return lines;
  while (!file.atEnd()) lines.push_back(Json::parse(file.readLine().toStdString()));
  return lines;
}

TEST(LocalPushMessaging, IsAvailableAndIssuesOneTokenPerInstallationFromTheEventLoop) {
  QTemporaryDir folder;
  LocalPushMessaging push(folder.path());
  std::vector<PushDependencyStatus> answers;
  std::vector<std::string> tokens;
  push.CheckDependencies([&](PushDependencyStatus status) { answers.push_back(status); });
  push.Subscribe({.onTokenReceived = [&](std::string_view token) { tokens.emplace_back(token); }});
  EXPECT_TRUE(answers.empty() && tokens.empty()) << "nothing answers inside the call";

  ASSERT_TRUE(testing::RunEventsUntil([&] { return !tokens.empty(); }));
  // The dependency check was asked for first, so its answer must be there by the time the token
  // has arrived.
  EXPECT_THAT(answers, ElementsAre(PushDependencyStatus::Available));
  EXPECT_EQ(tokens.size(), 1U);
  EXPECT_EQ(tokens[0].size(), 64U);

  // A new object on the same folder has to know the token without a subscription or a turn of the
  // event loop, so it must have been kept in the folder.
  EXPECT_EQ(LocalPushMessaging(folder.path()).token().toStdString(), tokens[0]) << "the next start has the same";
  QTemporaryDir otherInstallation;
  EXPECT_NE(LocalPushMessaging(otherInstallation.path()).token().toStdString(), tokens[0]);
}

TEST(LocalPushMessaging, OnlyTheLatestSubscriptionReceivesTheToken) {
  QTemporaryDir folder;
  LocalPushMessaging push(folder.path());
  int first = 0;
  int second = 0;
  push.Subscribe({.onTokenReceived = [&](std::string_view) { ++first; }});
  push.Subscribe({.onTokenReceived = [&](std::string_view) { ++second; }});
  // A fixed wait, not one that ends when the second count rises, leaves time for a wrong call of
  // the replaced callback to show.
  testing::RunEventsFor(50);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST(LocalAnalyticsSinks, EachSinkWritesTypedEventsToItsOwnFile) {
  QTemporaryDir folder;
  FakeWallClock clock;
  LocalFirebaseAnalytics firebase(folder.path(), clock);
  LocalMixpanel mixpanel(folder.path(), clock);

  firebase.LogEvent("login", {});
  // The expected lines take the fake clock to start at 09:00:00.000, so everything logged after
  // this step carries 09:00:01.500.
  clock.Advance(std::chrono::milliseconds(1500));
  firebase.LogEvent("TV3_screenviews_entry", {{"Duration", std::int64_t{4}}, {"Mode", std::string("Tv3")}});
  // The switch concerns this sink alone: otp_sent must leave no line, while the mixpanel event
  // after it is still written.
  firebase.SetAnalyticsCollectionEnabled(false);
  firebase.LogEvent("otp_sent", {});
  // The C++ type of a value decides its type field: the same 4 is written as int32 here and as
  // int64 above, which is why the integers are given with explicit widths.
  mixpanel.Track("custom", {{"Duration", std::int32_t{4}}, {"Share", 0.5}, {"Flag", true}});

  const auto firebaseLines = ReadLines(QDir(folder.path()).filePath(LocalFirebaseAnalytics::kFileName));
  EXPECT_THAT(firebaseLines,
              ElementsAre(Json::parse(R"({"time":"2026-03-14T09:00:00.000Z","event":"login","parameters":[]})"),
                          Json::parse(R"({"time":"2026-03-14T09:00:01.500Z","event":"TV3_screenviews_entry",
                                 "parameters":[{"name":"Duration","type":"int64","value":4},
                                               {"name":"Mode","type":"text","value":"Tv3"}]})")));
  const auto mixpanelLines = ReadLines(QDir(folder.path()).filePath(LocalMixpanel::kFileName));
  EXPECT_THAT(mixpanelLines, ElementsAre(Json::parse(R"({"time":"2026-03-14T09:00:01.500Z","event":"custom",
                                 "parameters":[{"name":"Duration","type":"int32","value":4},
                                               {"name":"Share","type":"double","value":0.5},
                                               {"name":"Flag","type":"bool","value":true}]})")));
}

}  // namespace
}  // namespace tarvolo::qt
