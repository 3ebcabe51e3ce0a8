/*
 * Plays the server's part in a session login and checks where each reply leads: to the home scene,
 * back into an unfinished game, to the maintenance view or to a logout. A test connects the fake
 * socket, finds the request the client sent, and acknowledges it with a reply built for the case.
 * The reply then shows its effect in the active scene, the manager's data, the log and the
 * recorded rejoins. An acknowledgement only reaches its request through the id in the sent frame,
 * so the frames have to be read before a reply can be given.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/entry/SessionLogin.h"
#include "client/core/runtime/widgets/Text.h"
#include "tests/client/core/ui/common/GeneralFunctionFixture.h"

namespace tarvolo {
namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The first acknowledged request of `event` among the frames sent, with its id.
int AckIdOf(const std::vector<std::string>& frames, std::string_view event) {
  for (const std::string& frame : frames) {
    // In Socket.IO framing 42 marks an event message, and the digits up to the bracket are its
    // acknowledgement id. For 4213["LOGIN",{}] the bracket is at index 4, so the two characters
    // from index 2 give 13. The event looked for must have been sent with an id, because stoi
    // throws on an empty string.
    if (!frame.starts_with("42")) continue;
    const std::size_t open = frame.find('[');
    if (Json::parse(frame.substr(open)).at(0) == event) return std::stoi(frame.substr(2, open - 2));
  }
  // Real ids are not negative, so callers can tell a missing request by the sign.
  return -1;
}

class SessionLoginTest : public testing::GeneralFunctionFixture {
 protected:
  SessionLoginTest() {
    manager().isLogin(true);
    manager().UserId(42);
    manager().AccessToken("secret-token");
    // The callback copies the side show requester at the moment of the rejoin. Reading it after
    // the test would not show whether it was recorded before the rejoin or after it.
    core->entry().sessionLogin().SetRejoin([this](const UnfinishedGame& game) {
      rejoins.push_back(game);
      sideShowAtRejoin = data().SideShowRequestUserId;
    });
  }

  // Connects; the session logs in, and the server answers its LOGIN with `reply`.
  void ConnectAndAnswer(const Json& reply) {
    general->StartSocket();
    testing::AcceptConnection(socket);
    AnswerLogin(reply);
  }
  void AnswerLogin(const Json& reply) {
    const int id = AckIdOf(socket.TakeSent(), "LOGIN");
    // A fatal assertion leaves only this helper, so a missing LOGIN is reported here and no
    // acknowledgement is sent for id -1.
    ASSERT_GE(id, 0) << "no LOGIN sent";
    testing::Acknowledge(socket, id, Json::array({reply}));
  }
  static Json User(const Json& extra = Json::object()) {
    Json user = {{"UserId", 42}, {"Name", "Asha"}, {"VCoins", 1200}};
    // Extra fields are assigned by name, so they can add to the default user or replace part of
    // it, as the profile test does with Name.
    for (const auto& [name, value] : extra.items()) user[name] = value;
    return user;
  }

  std::vector<UnfinishedGame> rejoins;
  int sideShowAtRejoin = 0;
};

TEST_F(SessionLoginTest, TheLoginReplyGoesHomeAndAReplyOnTheHomeScreenOnlyRefreshesIt) {
  ConnectAndAnswer(ReplyObject(200, "ok", User()));
  EXPECT_EQ(scenes.ActiveSceneName(), "HomeScene");
  EXPECT_EQ(manager().UserName(), "Asha");
  EXPECT_EQ(data().GetVcoin(), 1200);
  // The first login has already logged a home scene load, so the log is emptied to leave only what
  // the second login writes.
  log.lines.clear();
  general->EmitLogin();
  AnswerLogin(ReplyObject(200, "ok", User()));
  EXPECT_THAT(LinesAfter("Load Home Scene"), IsEmpty()) << "home is not loaded again";
  EXPECT_FALSE(LoadingOn()) << "from the login: the loading view goes";
  EXPECT_THAT(rejoins, IsEmpty());
}

TEST_F(SessionLoginTest, AnUnfinishedGameIsRejoinedWithTheSideShowRequesterRecordedFirst) {
  ConnectAndAnswer(ReplyObject(
      200, "ok", User({{"UnfinishedGameRoom", {{"SideShow", {{"RequesterUserId", 17}}}, {"RoomId", "room-9"}}}})));
  EXPECT_THAT(rejoins, ElementsAre(UnfinishedGame{std::nullopt, "room-9"}));
  EXPECT_EQ(sideShowAtRejoin, 17);
  EXPECT_EQ(manager().RoomId, "room-9");
  EXPECT_EQ(scenes.ActiveSceneName(), "") << "the home scene is not loaded";
}

TEST_F(SessionLoginTest, MaintenanceShowsItsViewAndAnyOtherFailureLogsOut) {
  ConnectAndAnswer(ReplyObject(503, "Back at six"));
  EXPECT_TRUE(View("maintenanceView").ActiveSelf());
  EXPECT_EQ(Widget<runtime::Text>("maitanceViewMessgaeText").text, "Back at six");
  EXPECT_TRUE(LoadingOn()) << "the loading view stays as it is";

  // The handler is called directly here, which tries a second failure without another connection
  // and request.
  core->entry().sessionLogin().OnLoginOrGetDetails(Json{{"StatusCode", 500}, {"Message", "Account closed"}}, true);
  EXPECT_THAT(Toasts(), Contains("Account closed"));
  EXPECT_FALSE(LoadingOn());
  // The logout request is looked for only after a second of simulated time, not straight after the
  // reply.
  runtime.Advance(1s);
  EXPECT_EQ(CallsTo("auth/logout"), 1);
}

TEST_F(SessionLoginTest, GoingHomeTwiceInARowLoadsTheHomeSceneOnce) {
  // This load is still waiting behind its loading screen when the next call asks for the same
  // scene.
  general->LoadSceneWithLoadingScreen("HomeScene", 1s);
  general->LoadHomeScene();
  runtime.Advance(1s);
  EXPECT_EQ(scenes.ActiveSceneName(), "HomeScene");
  EXPECT_THAT(log.lines, Contains("Home Scene is loaded already"));
  EXPECT_THAT(LinesAfter("Load Home Scene"), IsEmpty());
}

TEST_F(SessionLoginTest, AProfileRefreshActsOnlyOnASuccessfulReply) {
  ConnectAndAnswer(ReplyObject(200, "ok", User()));
  core->entry().sessionLogin().UpdateUserDetail(true);
  const int refused = AckIdOf(socket.TakeSent(), "GET_PROFILE");
  testing::Acknowledge(socket, refused, Json::array({ReplyObject(500, "busy")}));
  EXPECT_THAT(Toasts(), IsEmpty());
  // The refused request has had its acknowledgement, so a new one is sent, with its own id, for
  // the successful reply.
  core->entry().sessionLogin().UpdateUserDetail(true);
  const int answered = AckIdOf(socket.TakeSent(), "GET_PROFILE");
  testing::Acknowledge(socket, answered, Json::array({ReplyObject(200, "ok", User({{"Name", "Asha K"}}))}));
  EXPECT_EQ(manager().UserName(), "Asha K");
}

}  // namespace
}  // namespace tarvolo
