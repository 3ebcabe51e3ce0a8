/*
 * Exercises the socket side of the common services over a fake WebSocket: starting, logging in,
 * requests with acknowledgements, pushed events and stopping. Most tests begin with
 * StartConnected, which makes the client send LOGIN at once, so they drain the sent frames before
 * looking at their own requests. Emit returns the acknowledgement id of its request; handing that
 * id to Acknowledge brings the server's reply back through the callback into `replies`. Effects
 * that wait for a frame or a delay appear only after the virtual clock is moved.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/client/core/ui/common/GeneralFunctionFixture.h"

namespace tarvolo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class GeneralFunctionSocketTest : public testing::GeneralFunctionFixture {
 protected:
  GeneralFunctionSocketTest() {
    manager().isLogin(true);
    manager().UserId(42);
    manager().AccessToken("secret-token");
  }

  // StartSocket only begins the connection; the fake server has to accept it before the client
  // counts as connected and logs in.
  void StartConnected() {
    general->StartSocket();
    testing::AcceptConnection(socket);
  }


  // Emits a request and records the replies its callback sees.
  int Emit(std::string_view event, std::optional<Json> request) {
    general->EmitSocketEvent(event, std::move(request), [this](const Json& reply) { replies.push_back(reply); });
    // Taking the requests also empties the sent queue, and the last one is the request just
    // emitted. The result is -1 when nothing went out, for example before the socket was started.
    const std::vector<testing::SentRequest> sent = TakeRequests();
    return sent.empty() ? -1 : sent.back().ackId;
  }

  std::vector<Json> replies;
};

TEST_F(GeneralFunctionSocketTest, StartSocketRegistersTheSessionThenTheRegistrarsAndConnects) {
  std::vector<std::string> registered;
  // The registrar runs inside StartSocket. It notes the events that already have handlers before
  // adding its own, so the list below shows what was registered ahead of it.
  general->AddSocketRegistrar([&](MSSocketIOComponent& component) {
    for (const auto& [event, list] : component.handlers()) registered.push_back(event);
    component.On("ON_JOIN_ROOM", MakeSocketHandler([](const SocketEvent&) {}));
  });
  general->StartSocket();
  EXPECT_THAT(registered, ElementsAre("ON_GAME_STATUS_CHANGE", "ON_JOIN_ROOM", "ON_LEAVE_ROOM", "ON_PLAYER_ACTION",
                                      "ON_PLAYER_TURN_CHANGE", "ON_RECEIVE_MESSAGE", "ON_SIDE_SHOW_REQUEST_ACCEPTED",
                                      "ON_UNAUTHORISED_LOGIN", "ON_UPDATE_PLAYER_CARDS", "connect", "disconnect",
                                      "error"))
      << "the session's own handlers and the run's pushed events are on before any registrar";
  EXPECT_TRUE(general->socketIo().handlers().contains("ON_JOIN_ROOM"));
  EXPECT_TRUE(general->socketIo().connected());
  EXPECT_THAT(LinesAfter("Start Socket"), ElementsAre(""));
}

TEST_F(GeneralFunctionSocketTest, EveryConnectClearsTheSocketErrorAndLogsIn) {
  Json loginReply;
  general->SetSessionLoginHandler([&](const Json& reply) { loginReply = reply; });
  // Raised before connecting, so the false checked below can only come from the connect.
  manager().socketError = true;
  StartConnected();
  EXPECT_FALSE(manager().socketError);
  EXPECT_TRUE(LoadingOn());
  EXPECT_THAT(LinesAfter("Socket Connected "), ElementsAre(R"({"sid":"S1"})"));
  const std::vector<testing::SentRequest> sent = TakeRequests();
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0].event, "LOGIN");
  // Comparing dumps also fixes the order of the LOGIN fields.
  EXPECT_EQ(sent[0].request.dump(), Json({{"UserId", 42},
                                          {"DeviceId", "TestPhone_0123456789abcdef"},
                                          {"NotificationId", "_NotificationID_"},
                                          {"AppVersion", "1.0.0"}})
                                        .dump());
  // The reply to LOGIN goes to the session login handler, already decrypted.
  testing::Acknowledge(socket, sent[0].ackId, Json::array({ReplyObject(200, "ok", Json{{"UserId", 42}})}));
  EXPECT_EQ(loginReply.value("StatusCode", 0), 200);
}

TEST_F(GeneralFunctionSocketTest, DeviceIdIsAddedAfterTheUserIdUnlessTheRequestHasOne) {
  StartConnected();
  // Drops the LOGIN frame, so the three requests below are the only ones taken.
  socket.TakeSent();
  general->EmitSocketEvent("GET_PROFILE", Json{{"UserId", 42}, {"RoomId", "_1"}});
  general->EmitSocketEvent("GET_PROFILE", Json{{"UserId", 42}, {"DeviceId", "own"}});
  general->EmitSocketEvent("GET_STATISTICS");
  const std::vector<testing::SentRequest> sent = TakeRequests();
  ASSERT_EQ(sent.size(), 3U);
  // The id goes in right behind UserId and ahead of RoomId. A request with its own DeviceId is
  // left as it is, and one without a body becomes an object holding the id alone.
  EXPECT_EQ(sent[0].request.dump(), R"({"UserId":42,"DeviceId":"TestPhone_0123456789abcdef","RoomId":"_1"})");
  EXPECT_EQ(sent[1].request.dump(), R"({"UserId":42,"DeviceId":"own"})");
  EXPECT_EQ(sent[2].request.dump(), R"({"DeviceId":"TestPhone_0123456789abcdef"})");
}

TEST_F(GeneralFunctionSocketTest, A401AcknowledgementGivesOneToastAndOneLogoutAndNoReply) {
  StartConnected();
  socket.TakeSent();
  const int id = Emit("GET_PROFILE", Json{{"UserId", 42}});
  testing::Acknowledge(socket, id, Json::array({ReplyObject(401, "Session expired")}));
  // Long enough for the half-second wait of the logout that the 401 sets off; a second logout
  // would show as a second call.
  AdvanceSeconds(1.0);
  EXPECT_THAT(replies, IsEmpty());
  EXPECT_THAT(Toasts(), ElementsAre("Session expired"));
  EXPECT_EQ(CallsTo("auth/logout"), 1);
  http.AnswerBody(ReplyBody(200));
  EXPECT_EQ(scenes.ActiveSceneName(), "LoginScene");
  EXPECT_EQ(manager().UserId(), -1);
}

TEST_F(GeneralFunctionSocketTest, RepliesThatCannotBeReadReachTheCallerAsStatusZero) {
  StartConnected();
  socket.TakeSent();
  // Three unreadable acknowledgements: data that does not decrypt, no argument at all, and a
  // number where an object belongs. Each still reaches the callback, so a caller is not left
  // waiting.
  testing::Acknowledge(socket, Emit("GET_PROFILE", Json{{"UserId", 42}}), Json::array({Json{{"Data", "garbage"}}}));
  testing::Acknowledge(socket, Emit("GET_PROFILE", Json{{"UserId", 42}}), Json::array());
  testing::Acknowledge(socket, Emit("GET_PROFILE", Json{{"UserId", 42}}), Json::array({17}));
  ASSERT_EQ(replies.size(), 3U);
  for (const Json& reply : replies) {
    const ReplyEnvelope envelope = ReplyEnvelope::Read(reply);
    EXPECT_EQ(envelope.StatusCode, 0) << reply;
    EXPECT_EQ(envelope.Message, "Message Not Found") << reply;
  }
}

TEST_F(GeneralFunctionSocketTest, ARequestThatCannotBeSentGetsAFailedReplyOnTheNextFrame) {
  Emit("GET_PROFILE", Json{{"UserId", 42}});  // the socket was never started
  // The failed reply is put off to the next frame, so the callback does not run while
  // EmitSocketEvent is still on the stack.
  EXPECT_THAT(replies, IsEmpty());
  runtime.Advance(runtime::kFrameInterval);
  ASSERT_EQ(replies.size(), 1U);
  EXPECT_EQ(ReplyEnvelope::Read(replies[0]).StatusCode, 0);
}

TEST_F(GeneralFunctionSocketTest, RequestAndReplyLinesMaskTheAccessToken) {
  StartConnected();
  socket.TakeSent();
  const int id = Emit("VERIFY", Json{{"UserId", 42}, {"AccessToken", "secret-token"}});
  testing::Acknowledge(socket, id, Json::array({ReplyObject(200, "ok", Json{{"AccessToken", "new-secret"}})}));
  EXPECT_THAT(LinesAfter("Client Emit VERIFY : "), ElementsAre(HasSubstr(R"("AccessToken":"********")")));
  EXPECT_THAT(LinesAfter("Client Emit VERIFY Responce : "), ElementsAre(HasSubstr(R"("AccessToken":"********")")));
  // Both the sent "secret-token" and the received "new-secret" contain "secret", so this one
  // search covers both directions and every other line logged.
  for (const std::string& line : log.lines) EXPECT_THAT(line, Not(HasSubstr("secret"))) << line;
}

TEST_F(GeneralFunctionSocketTest, SocketErrorsRaiseTheNetworkViewUntilTheNextConnect) {
  general->StartSocket();
  // The link ends before it was accepted, which counts as a socket error; the drop after a
  // completed connect further down does not.
  socket.EndFromPeer("refused");
  runtime.Advance(runtime::kFrameInterval);
  EXPECT_TRUE(manager().socketError);
  EXPECT_TRUE(View("networkError").ActiveSelf());
  // Gives the client time to try again by itself, since the test does not call StartSocket a
  // second time.
  AdvanceSeconds(5.0);
  testing::AcceptConnection(socket);
  runtime.Advance(runtime::kFrameInterval);
  EXPECT_FALSE(View("networkError").ActiveSelf());
  socket.EndFromPeer();
  // Only the later drop is logged as a disconnect; the refused attempt leaves no such line.
  EXPECT_THAT(LinesAfter("Socket DisConnected "), ElementsAre("False"));
  EXPECT_FALSE(manager().socketError) << "a dropped link is no socket error";
}

TEST_F(GeneralFunctionSocketTest, StopSocketUnregistersEverythingAndCloses) {
  StartConnected();
  // Raised by hand to show that stopping clears it too.
  manager().socketError = true;
  general->StopSocket();
  EXPECT_TRUE(general->socketIo().handlers().empty());
  EXPECT_FALSE(general->socketIo().connected());
  EXPECT_FALSE(general->socketIo().IsConnected());
  EXPECT_FALSE(manager().socketError);
  EXPECT_THAT(LinesAfter("Stop Socket"), ElementsAre(""));
}

TEST_F(GeneralFunctionSocketTest, TheUnauthorisedPushStopsTheSocketAndLogsOut) {
  StartConnected();
  // The push is encrypted like a reply but carries only a Message, which becomes the toast. The
  // socket is already closed before the logout request goes out half a second later.
  testing::Push(socket, "ON_UNAUTHORISED_LOGIN",
                WrapRestPayload(Json{{"Message", "Signed in elsewhere"}}, &encryptor.Cipher()));
  EXPECT_THAT(Toasts(), ElementsAre("Signed in elsewhere"));
  EXPECT_FALSE(general->socketIo().connected());
  AdvanceSeconds(0.5);
  EXPECT_EQ(CallsTo("auth/logout"), 1);
  http.AnswerBody(ReplyBody(200));
  EXPECT_EQ(scenes.ActiveSceneName(), "LoginScene");
}

TEST_F(GeneralFunctionSocketTest, ComingBackFromALongStayInTheBackgroundLogsInAgain) {
  struct Case {
    double away;
    std::size_t logins;
  };
  StartConnected();
  // The limit lies between the two cases: 4 s away sends no new LOGIN, 6 s sends one. Both show
  // the loading view for a while.
  for (const Case& c : {Case{4.0, 0}, Case{6.0, 1}}) {
    SCOPED_TRACE(c.away);
    // Empties the queue each round; in the first it still holds the LOGIN of the connect.
    socket.TakeSent();
    // Turned off first, so finding it on below is the work of the return.
    general->setLoadingView(false);
    general->OnApplicationPause(true);
    general->OnApplicationPause(false);
    runtime.Tick(runtime::FromSeconds(c.away));  // the first frame after the return carries the whole stay
    EXPECT_EQ(TakeRequests().size(), c.logins);
    EXPECT_TRUE(LoadingOn());
    AdvanceSeconds(2.0);
    EXPECT_FALSE(LoadingOn());
  }
}

}  // namespace
}  // namespace tarvolo
