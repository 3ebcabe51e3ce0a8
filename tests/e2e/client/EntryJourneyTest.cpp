// The way in over loopback with the real screens: splash, location check, login screen, home.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "client/core/entry/GPSLocation.h"
#include "client/core/entry/LoginScene.h"
#include "client/core/home/HomeSceneManager.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/Text.h"
#include "tests/e2e/client/LoopbackSession.h"

namespace tarvolo::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class EntryJourneyTest : public LoopbackSession {
 protected:
  // The flag is set in the constructor because GoogleTest builds the fixture before it calls
  // SetUp, so the session is set up with the real screens.
  EntryJourneyTest() { withScreens = true; }

  // Reads the active scene afresh on each call, which lets the polling conditions below notice a
  // change.
  const std::string& Scene() const { return core->scenes().ActiveSceneName(); }
};

TEST_P(EntryJourneyTest, ANewInstallationGoesFromTheSplashToHomeAsAGuest) {
  ASSERT_THAT(core->scenes().LoadScene("SplashScene"), IsEmpty());
  // The splash and the login progress are fixed waits: hurried, up to the form.
  timeScale = 8.0;
  ASSERT_TRUE(RunUntil([this] { return Scene() == "LoginScene"; }, 30s)) << "the location check let the device on";
  ASSERT_TRUE(RunUntil([this] { return !ViewShown("loadingView1"); }, 30s)) << "the form waits";
  // Real time is restored before the click, so the sign-in and the socket session do not run
  // hurried.
  timeScale = 1.0;
  ASSERT_NE(core->screens().Current<LoginScene>(), nullptr);

  runtime::Node* guest = core->runtime().stage().SceneRoot().FindDescendant("guestButton");
  ASSERT_NE(guest, nullptr);
  // The click takes the login screen's own path to a guest account, where other tests call
  // SignInAsGuest directly.
  guest->GetComponent<runtime::Button>()->Click();
  ASSERT_TRUE(RunUntil([this] { return core->screens().Current<HomeSceneManager>() != nullptr; }, 30s));
  // Reaching the home screen is not enough: the link must be up and the loading view gone in the
  // same poll.
  ASSERT_TRUE(RunUntil([this] { return core->socketIo().IsConnected() && !ViewShown("loadingView1"); }, 30s))
      << "the session login answered on the home screen";
  EXPECT_TRUE(core->manager().isLogin());
  EXPECT_GT(core->manager().UserId(), 0);
  EXPECT_THAT(core->manager().UserName(), StartsWith("Guest"));
  EXPECT_EQ(Sends("auth/register"), 1) << "a new device registers";
  EXPECT_EQ(Scene(), "HomeScene");
}

TEST_P(EntryJourneyTest, APositionInABannedStateStopsAtItsNotice) {
  // The position is set before the splash loads, so it is in place when the location check runs.
  location.fix = {26.1445, 91.7362};  // Guwahati, Assam
  ASSERT_THAT(core->scenes().LoadScene("SplashScene"), IsEmpty());
  timeScale = 8.0;
  // The notice belongs to the common views, not to the scene, so it is searched for there and can
  // be found before its popup shows.
  const runtime::Node* views = core->runtime().stage().Find("CommonViews");
  const runtime::Node* notice = views ? views->FindDescendant("NoticeText") : nullptr;
  ASSERT_NE(notice, nullptr);
  ASSERT_TRUE(RunUntil([this] { return ViewShown("noticePopupGo"); }, 20s)) << "the ban check's notice";
  EXPECT_EQ(notice->GetComponent<runtime::Text>()->text, GPSLocation::kBannedNotice);
  // Gives a flow that wrongly carried on time to leave the splash; checked at once, the scene
  // would prove nothing.
  RunFor(500ms);
  EXPECT_EQ(Scene(), "SplashScene") << "a banned position goes no further";
  EXPECT_EQ(Sends("geolocation/check-ban"), 1);
  // No settings call may follow the single ban check, so the way in ends before the settings are
  // fetched.
  EXPECT_EQ(Sends("settings"), 0);
}

// Only the encrypted entry is used, so each journey runs once.
INSTANTIATE_TEST_SUITE_P(ServerEntries, EntryJourneyTest, ::testing::Values(EntryKind::Encrypted), EntryKindName);

}  // namespace
}  // namespace tarvolo::testing
