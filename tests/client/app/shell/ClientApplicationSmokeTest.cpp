// The whole application on the offscreen platform: it starts its embedded server, shows the splash, its core's
// socket session connects to that server, it renders frames that are not blank, and quits by itself.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSet>
#include <QTemporaryDir>

#include "client/app/shell/ClientApplication.h"
#include "client/core/runtime/Node.h"
#include "client/core/entry/SplashScreenManager.h"
#include "client/core/runtime/widgets/FadeGroup.h"
#include "tests/client/app/adapters/EventLoopWait.h"

namespace tarvolo::qt {
namespace {

using tarvolo::testing::RunEventsUntil;

int DistinctColours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 4) {
    for (int x = 0; x < image.width(); x += 4) colours.insert(image.pixel(x, y));
  }
  return static_cast<int>(colours.size());
}

// The shipped assets, with its data and its last frame in `data`, quitting after the given time.
AppOptions ShippedAppIn(const QTemporaryDir& data, double quitAfterSeconds) {
  AppOptions options;
  options.assetsFolder = QStringLiteral(TARVOLO_ASSETS_DIR);
  options.dataFolder = data.path();
  options.quitAfterSeconds = quitAfterSeconds;
  options.screenshotFile = data.filePath(QStringLiteral("last.png"));
  return options;
}

TEST(ClientApplicationSmokeTest, StartsShowsTheSplashConnectsAndRenders) {
  QTemporaryDir data;
  const AppOptions options = ShippedAppIn(data, 30.0);

  ClientApplication app(options);
  const auto error = app.Start();
  ASSERT_FALSE(error) << *error;
  ClientCore& core = app.Core();
  EXPECT_EQ(core.scenes().ActiveSceneName(), "SplashScene");
  ASSERT_NE(core.screens().Current<SplashScreenManager>(), nullptr);

  // Faded in, the splash is on screen in full. It is looked up afresh each time: the scene may change.
  ASSERT_NE(core.runtime().stage().Find("Splash"), nullptr);
  ASSERT_TRUE(RunEventsUntil(
      [&] {
        const runtime::Node* splash = core.runtime().stage().Find("Splash");
        return splash && splash->GetComponent<runtime::FadeGroup>()->alpha() >= 1.0F;
      },
      20000));
  ASSERT_TRUE(RunEventsUntil([&] { return app.Frames() >= 3; }));
  const QImage frame = app.GrabFrame();
  ASSERT_FALSE(frame.isNull());
  EXPECT_GT(DistinctColours(frame), 50);  // felt, cards and text, not one flat colour

  // What the login screen does once signed in: the socket session reaches the embedded server. Without a stored
  // login the server refuses the session and the client goes on to the login screen.
  core.socketSession().StartSocket();
  ASSERT_TRUE(RunEventsUntil([&] { return core.socketIo().IsConnected(); }, 20000)) << "no connection";
}

TEST(ClientApplicationSmokeTest, QuitsByItselfAndLeavesItsLastFrame) {
  QTemporaryDir data;
  AppOptions options = ShippedAppIn(data, 0.5);
  options.screenshotFile = data.filePath(QStringLiteral("last-frame"));  // a PNG, though the name does not say so

  ClientApplication app(options);
  ASSERT_FALSE(app.Start());
  EXPECT_EQ(QCoreApplication::exec(), 0);
  const QImage saved(options.screenshotFile);
  ASSERT_FALSE(saved.isNull());
  EXPECT_GT(DistinctColours(saved), 50);
}

TEST(ClientApplicationSmokeTest, RefusesAtOnceADataFolderThatAnotherRunHolds) {
  QTemporaryDir data;
  ClientApplication first(ShippedAppIn(data, 30.0));
  ASSERT_FALSE(first.Start());

  ClientApplication second(ShippedAppIn(data, 30.0));
  const auto error = second.Start();
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("is in use by another Tarvolo"), std::string::npos) << *error;
}

TEST(ClientApplicationSmokeTest, SaysWhatIsMissingInsteadOfStarting) {
  QTemporaryDir empty;
  AppOptions options;
  options.assetsFolder = empty.path();
  options.dataFolder = empty.path();
  ClientApplication app(options);
  const auto error = app.Start();
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("ServerSetting.json"), std::string::npos) << *error;
}

}  // namespace
}  // namespace tarvolo::qt
