// From the home screen to a table and back over loopback with the real screens: a guest's free Tv4 button seats
// it at a table; a restart of the client while seated puts it back at that table; leaving brings the win or loss
// popup home; and the analytics files hold one table session with its length.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "client/app/adapters/LocalAnalyticsSinks.h"
#include "client/core/home/HomeSceneManager.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/table/screen/GameSceneManager.h"
#include "client/core/ui/common/LeanPopup.h"
#include "tests/e2e/client/LoopbackSession.h"

namespace tarvolo::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::IsEmpty;

// RunUntil multiplies real time by this factor, so a 5 ms step moves the client on by 40 ms and a
// 20 s bound covers up to 160 s of progress animation.
constexpr double kHurried = 8.0;

// Reads the file whole. A missing file yields an empty string and no failure here, so a wrong
// scene name shows up only when that scene is used.
std::string ShippedLayout(std::string_view scene) {
  std::ifstream in(std::string(TARVOLO_ASSETS_DIR "/layouts/") + std::string(scene) + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class EntryTableTest : public LoopbackSession {
 protected:
  // Both are set in the constructor because the base SetUp already reads them: tableWaitSeconds
  // goes into the server's configuration and withScreens picks the client's layouts. A later
  // change would reach only the next StartServer or StartClient.
  EntryTableTest() {
    withScreens = true;
    tableWaitSeconds = 1;
  }
  void SetUp() override {
    LoopbackSession::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so it has to be asked
    // for here.
    if (HasFatalFailure()) return;
    UseTableLayout();
  }
  void UseTableLayout() { layouts.Set("TV4GameScene", ShippedLayout("TV4GameScene")); }

  const std::string& Scene() const { return core->scenes().ActiveSceneName(); }
  // Searches the active scene and not the common views. A missing button ends only this helper,
  // not the calling test, which then goes on to its next wait.
  void Click(std::string_view button) {
    runtime::Node* node = core->runtime().stage().SceneRoot().FindDescendant(button);
    auto* widget = node ? node->GetComponent<runtime::Button>() : nullptr;
    ASSERT_NE(widget, nullptr) << button;
    widget->Click();
  }
  // A missing node, a node without a LeanPopup and a closed popup all give false, so it can be
  // polled while scenes change.
  bool PopupOpen(std::string_view popup) const {
    runtime::Node* node = core->runtime().stage().SceneRoot().FindDescendant(popup);
    const auto* widget = node ? node->GetComponent<LeanPopup>() : nullptr;
    return widget && widget->isOpen;
  }

  // The login screen of this start with its progress hurried; then the session's own way on.
  void StartAtTheLoginScreen() {
    ASSERT_THAT(core->scenes().LoadScene("LoginScene"), IsEmpty());
    timeScale = kHurried;
    // Two ways out are needed: a stored login can leave the login scene by itself, and the loading
    // view may still be up when it does.
    const bool progressed = RunUntil([this] { return !ViewShown("loadingView1") || Scene() != "LoginScene"; }, 20s);
    // Reset before the assertion, which returns on failure and would leave the clock hurried.
    timeScale = 1.0;
    ASSERT_TRUE(progressed) << "the login progress did not end";
  }
  bool AtTheTable() const { return Scene() == "TV4GameScene" && core->screens().Current<GameSceneManager>(); }

  // Reads the file anew on each call, one JSON value a line; a file not written yet gives no
  // lines. The folder is the one StartClient hands to the analytics sinks.
  std::vector<Json> AnalyticsLines(const char* file) const {
    std::ifstream in(folder / "client" / file);
    std::vector<Json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
  }
  std::vector<Json> Events(const char* file, std::string_view name) const {
    std::vector<Json> found;
    for (const Json& line : AnalyticsLines(file)) {
      if (line.at("event") == name) found.push_back(line);
    }
    return found;
  }
};

TEST_P(EntryTableTest, AGuestsFreeTv4TableSurvivesARestartAndLeavingShowsTheResultAtHome) {
  StartAtTheLoginScreen();
  Click("guestButton");
  // The home screen alone is not enough: the click on the table button waits until the socket is
  // connected and the loading view no longer covers the screen.
  ASSERT_TRUE(RunUntil([this] { return core->screens().Current<HomeSceneManager>() && core->socketIo().IsConnected() &&
                                       !ViewShown("loadingView1"); }, 20s));
  Click("FreeTv4GameButton");
  ASSERT_TRUE(RunUntil([this] { return AtTheTable(); }, 20s)) << "the free Tv4 button reaches a table";
  const std::string roomId = core->manager().RoomId;
  EXPECT_TRUE(roomId.starts_with("Tv4_")) << roomId;
  // Waiting for the cards makes sure the restart falls into a running round, not into the wait for
  // opponents.
  ASSERT_TRUE(RunUntil([this] { return !core->data().myCardsJson.is_null(); }, 20s)) << "a round is dealt";
  EXPECT_EQ(core->data().myCardsJson.at("Cards").size(), 4U);

  RestartClient();
  UseTableLayout();
  // No button is pressed after this restart, so the way back to the table comes from what the
  // first client stored in the shared folder.
  StartAtTheLoginScreen();
  ASSERT_TRUE(RunUntil([this] { return AtTheTable(); }, 20s)) << "the restarted client is put back at its table";
  EXPECT_EQ(core->manager().RoomId, roomId);
  // RestartClient leaves the log alone, so this one send is counted over both starts of the
  // client.
  EXPECT_EQ(Sends("users/profile"), 1) << "by the stored login";

  core->tableRequests().EmitLeaveRoom();
  ASSERT_TRUE(RunUntil([this] { return core->screens().Current<HomeSceneManager>() != nullptr; }, 20s));
  ASSERT_TRUE(RunUntil([this] { return PopupOpen("chipsWinLoosePopup"); })) << "the round's result at home";

  for (const char* file : {qt::LocalFirebaseAnalytics::kFileName, qt::LocalMixpanel::kFileName}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(Events(file, "TV4_session_start").size(), 1U) << "the rejoin starts no session";
    EXPECT_EQ(Events(file, "TV4_session_exit").size(), 1U);
    const std::vector<Json> length = Events(file, "TV4_screenviews_entry");
    ASSERT_EQ(length.size(), 1U);
    const Json& duration = length[0].at("parameters").at(0);
    EXPECT_EQ(duration.at("name"), "Duration");
    // The file name is a plain char pointer; wrapping one side in std::string compares the text
    // and not the addresses.
    EXPECT_EQ(duration.at("type"), file == std::string(qt::LocalMixpanel::kFileName) ? "int32" : "int64");
    EXPECT_EQ(duration.at("value"), 0) << "well under a minute at the table";
  }
}

INSTANTIATE_TEST_SUITE_P(ServerEntries, EntryTableTest, ::testing::Values(EntryKind::Encrypted), EntryKindName);

}  // namespace
}  // namespace tarvolo::testing
