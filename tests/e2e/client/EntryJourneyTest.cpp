// The way in over loopback with the real screens: splash, location check, login screen, home.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "client/core/entry/LoginScene.h"
#include "client/core/home/HomeSceneManager.h"
#include "client/core/runtime/widgets/Button.h"
#include "tests/e2e/client/LoopbackSession.h"

namespace tarvolo::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class EntryJourneyTest : public LoopbackSession {
 protected:
  EntryJourneyTest() { withScreens = true; }

  const std::string& Scene() const { return core->scenes().ActiveSceneName(); }
};

TEST_P(EntryJourneyTest, ANewInstallationGoesFromTheSplashToHomeAsAGuest) {
  ASSERT_THAT(core->scenes().LoadScene("SplashScene"), IsEmpty());
  ASSERT_TRUE(RunUntil([this] { return Scene() == "LoginScene"; }, 30s)) << "the location check let the device on";
  ASSERT_TRUE(RunUntil([this] { return !ViewShown("loadingView1"); }, 30s)) << "the form waits";
  ASSERT_NE(core->screens().Current<LoginScene>(), nullptr);

  runtime::Node* guest = core->runtime().stage().SceneRoot().FindDescendant("guestButton");
  ASSERT_NE(guest, nullptr);
  guest->GetComponent<runtime::Button>()->Click();
  ASSERT_TRUE(RunUntil([this] { return core->screens().Current<HomeSceneManager>() != nullptr; }, 30s));
  ASSERT_TRUE(RunUntil([this] { return core->socketIo().IsConnected() && !ViewShown("loadingView1"); }, 30s))
      << "the session login answered on the home screen";
  EXPECT_TRUE(core->manager().isLogin());
  EXPECT_GT(core->manager().UserId(), 0);
  EXPECT_THAT(core->manager().UserName(), StartsWith("Guest"));
  EXPECT_EQ(Sends("auth/register"), 1) << "a new device registers";
  EXPECT_EQ(Scene(), "HomeScene");
}

INSTANTIATE_TEST_SUITE_P(ServerEntries, EntryJourneyTest, ::testing::Values(EntryKind::Encrypted), EntryKindName);

}  // namespace
}  // namespace tarvolo::testing
