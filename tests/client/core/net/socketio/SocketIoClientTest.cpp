/*
 * Runs SocketIoClient against a fake WebSocket and a runtime whose clock moves when a test
 * advances it, so every time-out can be checked to the tick. A test calls the client, plays the
 * server by feeding raw frames to the socket, then compares the frames sent, the recorded events
 * and the log. Frames start with an Engine.IO digit (0 open, 1 close, 2 ping, 3 pong, 4 message),
 * and a message goes on with a Socket.IO digit (0 connect, 1 disconnect, 2 event, 3
 * acknowledgement, 4 connect error).
 */
#include "client/core/net/socketio/SocketIoClient.h"

#include "client/core/platform/FakeWebSocket.h"
#include "client/core/runtime/Runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tarvolo {
namespace {

using nlohmann::ordered_json;
using runtime::Duration;
using std::chrono::milliseconds;
using std::chrono::seconds;
using testing::ElementsAre;
using testing::HasSubstr;

// The server announces its ping timing and size limit here, in milliseconds and bytes. A change to
// the two ping values must be carried over to kPingPatience.
constexpr std::string_view kOpen =
    R"(0{"sid":"eio1","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})";
// The ping interval plus the ping time-out of kOpen: 25 s + 20 s = 45 s of silence before the link
// counts as dead.
constexpr Duration kPingPatience = seconds(45);

// The client against a fake WebSocket; the test plays the server and records what the client reports.
class SocketIoClientTest : public testing::Test {
 protected:
  // Handlers add up, so a test may register its own besides these recorders. The drop time is
  // taken inside the handler, because the clock may have moved further by the time Advance
  // returns.
  SocketIoClientTest() {
    client_.OnConnect([this](const ordered_json& data) { events_.push_back("connect " + data.dump()); });
    client_.OnDisconnect([this](std::string_view reason) {
      events_.push_back("disconnect " + std::string(reason));
      droppedAt_ = Now();
    });
    client_.OnError([this](std::string_view message) { events_.push_back("error " + std::string(message)); });
  }

  Duration Now() const { return runtime_.clock().RealTimeSinceStartup(); }

  // Plays the server's side of a successful connection.
  void ServerAccepts(std::string_view sid = "S1") {
    // The order matters: the client answers the open packet with its CONNECT, and the server's 40
    // frame with a sid completes the session.
    socket_.AcceptOpen();
    socket_.Receive(kOpen);
    socket_.Receive(R"(40{"sid":")" + std::string(sid) + R"("})");
  }

  // Drops the CONNECT frame and the connect event, so a test sees only what it causes itself.
  void ConnectFully() {
    client_.Connect();
    ServerAccepts();
    socket_.TakeSent();
    events_.clear();
  }

  bool Logged(std::string_view text) const {
    return std::any_of(logs_.begin(), logs_.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }

  runtime::Runtime runtime_;
  FakeWebSocket socket_;
  std::vector<std::string> logs_;
  std::vector<std::string> events_;
  // Read through the options' callback at each connection attempt, so a new value takes effect on
  // the next one.
  std::string token_ = "tok";
  // Negative until the first disconnect, which no clock reading in these tests can equal.
  Duration droppedAt_{-1};
  // Declared last, so it is destroyed first, while the runtime, the socket and the records its
  // callbacks write to still exist. The two durations are the pause before a reconnection, 5 s,
  // and the limit for one attempt, 10 s.
  SocketIoClient client_{runtime_, socket_,
                         SocketIoClientOptions{"http://127.0.0.1:7000", seconds(5), seconds(10),
                                               [this] { return ordered_json{{"token", token_}}; }},
                         [this](std::string_view line) { logs_.emplace_back(line); }};
};

TEST_F(SocketIoClientTest, ConnectsWithTheTokenAndReportsTheSession) {
  client_.Connect();
  EXPECT_THAT(socket_.openedUrls, ElementsAre("ws://127.0.0.1:7000/socket.io/?EIO=4&transport=websocket"));
  socket_.AcceptOpen();
  socket_.Receive(kOpen);
  // The token goes out after the open packet, and the client does not count as connected until the
  // server answers it.
  EXPECT_THAT(socket_.TakeSent(), ElementsAre(R"(40{"token":"tok"})"));
  EXPECT_FALSE(client_.IsConnected());
  EXPECT_FALSE(client_.LastPingRoundTrip());

  runtime_.Advance(milliseconds(30));
  socket_.Receive(R"(40{"sid":"S1"})");
  EXPECT_TRUE(client_.IsConnected());
  EXPECT_EQ(client_.Sid(), "S1");
  // The first round trip is measured from CONNECT to its answer, here 30 ms, before any ping has
  // arrived.
  EXPECT_EQ(client_.LastPingRoundTrip(), milliseconds(30));
  EXPECT_THAT(events_, ElementsAre(R"(connect {"sid":"S1"})"));
}

TEST_F(SocketIoClientTest, AnswersPingsAndDeclaresTheLinkDeadExactlyWhenPingsStop) {
  ConnectFully();
  const Duration openedAt = Now();

  runtime_.Advance(seconds(25));
  // The ping is answered at once with a pong, and the 45 s start again from this moment.
  socket_.Receive("2");
  EXPECT_THAT(socket_.TakeSent(), ElementsAre("3"));
  const Duration lastPing = Now();
  ASSERT_EQ(lastPing - openedAt, seconds(25));

  // Ordinary traffic does not count as a sign of life.
  runtime_.Advance(seconds(30));
  socket_.Receive(R"(42["ON_GAME_STATUS_CHANGE",{"Data":"x"}])");
  socket_.Receive("6");
  // 30 s have passed since the ping, so this adds 15 s less one tick and stops one tick before the
  // deadline. The event and the "6" (noop) received meanwhile must not have moved it.
  runtime_.Advance(kPingPatience - seconds(30) - Duration(1));
  EXPECT_TRUE(client_.IsConnected());

  runtime_.Advance(Duration(1));
  EXPECT_FALSE(client_.IsConnected());
  EXPECT_THAT(events_, ElementsAre("disconnect ping timeout"));
  EXPECT_EQ(droppedAt_, lastPing + kPingPatience);
  EXPECT_EQ(socket_.closeCalls, 1);
  EXPECT_TRUE(client_.Sid().empty());
  EXPECT_FALSE(client_.LastPingRoundTrip());
}

TEST_F(SocketIoClientTest, WithoutAnyPingTheLinkDiesAtTheSumOfTheIntervals) {
  client_.Connect();
  socket_.AcceptOpen();
  socket_.Receive(kOpen);
  // The wait starts at the open packet, not at the later CONNECT answer.
  const Duration openedAt = Now();
  socket_.Receive(R"(40{"sid":"S1"})");
  // Advancing one second too far shows that the timer fires at its own due time: the handler still
  // reads exactly 45 s.
  runtime_.Advance(kPingPatience + seconds(1));
  EXPECT_EQ(droppedAt_, openedAt + kPingPatience);
}

TEST_F(SocketIoClientTest, ReconnectsAfterTheDelayAndAgainAfterEachFailedAttempt) {
  ConnectFully();
  socket_.EndFromPeer();
  EXPECT_THAT(events_, ElementsAre("disconnect transport close"));
  const Duration droppedAt = Now();

  // One tick short of the 5 s pause, so no second attempt may exist yet.
  runtime_.Advance(seconds(5) - Duration(1));
  EXPECT_EQ(socket_.openedUrls.size(), 1U);
  runtime_.Advance(Duration(1));
  ASSERT_EQ(socket_.openedUrls.size(), 2U);
  EXPECT_EQ(Now() - droppedAt, seconds(5));

  // This attempt had not connected, so it is reported as an error and not as a disconnect. The
  // next one again waits the full 5 s.
  socket_.EndFromPeer("connection refused");
  runtime_.Advance(seconds(5));
  EXPECT_EQ(socket_.openedUrls.size(), 3U);

  // Changed while the third attempt is already opening. The CONNECT must still carry it, so the
  // token is fetched when that frame is built.
  token_ = "fresh";
  socket_.AcceptOpen();
  socket_.Receive(kOpen);
  EXPECT_THAT(socket_.TakeSent(), ElementsAre(R"(40{"token":"fresh"})"));
  socket_.Receive(R"(40{"sid":"S2"})");
  EXPECT_THAT(events_,
              ElementsAre("disconnect transport close", "error connection refused", R"(connect {"sid":"S2"})"));
}

TEST_F(SocketIoClientTest, AnAttemptThatDoesNotConnectInTimeFailsAndIsRetried) {
  client_.Connect();
  socket_.AcceptOpen();
  // The socket is open but the server stays silent. The attempt may last one tick less than 10 s
  // without any event.
  runtime_.Advance(seconds(10) - Duration(1));
  EXPECT_TRUE(events_.empty());
  runtime_.Advance(Duration(1));
  EXPECT_THAT(events_, ElementsAre("error timeout"));
  EXPECT_FALSE(socket_.open);
  runtime_.Advance(seconds(5));
  EXPECT_EQ(socket_.openedUrls.size(), 2U);

  // The time-out spans the whole way to the CONNECT answer, open packet included.
  socket_.AcceptOpen();
  socket_.Receive(kOpen);
  runtime_.Advance(seconds(10));
  EXPECT_THAT(events_, ElementsAre("error timeout", "error timeout"));
}

TEST_F(SocketIoClientTest, RefusedAndBrokenConnectAnswersFailTheAttempt) {
  // A refusal, a CONNECT answer without a sid, and an Engine.IO close. Each ends the attempt with
  // exactly one error event.
  for (std::string_view answer : {R"(44{"message":"Invalid token"})", R"(40{})", "1"}) {
    client_.Connect();
    socket_.AcceptOpen();
    socket_.Receive(kOpen);
    socket_.Receive(answer);
    EXPECT_FALSE(client_.IsConnected()) << answer;
    EXPECT_EQ(events_.size(), 1U) << answer;
    EXPECT_THAT(events_.front(), HasSubstr("error ")) << answer;
    // Cancels the pending retry, so the next pass starts with a fresh Connect.
    client_.Close();
    events_.clear();
  }
  client_.Connect();
  socket_.AcceptOpen();
  socket_.Receive(kOpen);
  socket_.Receive(R"(44{"message":"Invalid token"})");
  EXPECT_THAT(events_, ElementsAre("error Invalid token"));
}

TEST_F(SocketIoClientTest, MatchesAcknowledgementsByIdInAnyOrderAndOnlyOnce) {
  ConnectFully();
  std::vector<std::string> replies;
  // An emit with a callback gets the next id, placed between "42" and the array: 0 gives "420["
  // and 1 gives "421[". Without a callback there is no id, and the frame starts with "42[".
  EXPECT_EQ(client_.Emit("LOGIN", ordered_json{{"Data", "a"}},
                         [&](const ordered_json& args) { replies.push_back("LOGIN " + args.dump()); }),
            EmitResult::Sent);
  EXPECT_EQ(client_.Emit("GET_PROFILE", ordered_json{{"Data", "b"}},
                         [&](const ordered_json& args) { replies.push_back("GET_PROFILE " + args.dump()); }),
            EmitResult::Sent);
  EXPECT_EQ(client_.Emit("SEND_MESSAGE", ordered_json{{"Data", "c"}}), EmitResult::Sent);
  EXPECT_THAT(socket_.TakeSent(), ElementsAre(R"(420["LOGIN",{"Data":"a"}])", R"(421["GET_PROFILE",{"Data":"b"}])",
                                              R"(42["SEND_MESSAGE",{"Data":"c"}])"));

  runtime_.Advance(milliseconds(12));
  // "431" is an acknowledgement for id 1. It arrives before that of id 0, so callbacks are found
  // by id and not by order.
  socket_.Receive(R"(431[{"Data":"B"}])");
  socket_.Receive(R"(430[{"Data":"A"}])");
  // The first answer used up id 0, so this repeat is logged as unknown, just like id 7, which was
  // not given out. Neither ends the connection.
  socket_.Receive(R"(430[{"Data":"again"}])");
  socket_.Receive(R"(437[])");
  EXPECT_THAT(replies, ElementsAre(R"(GET_PROFILE [{"Data":"B"}])", R"(LOGIN [{"Data":"A"}])"));
  // An acknowledgement also renews the round trip, here 12 ms from emit to answer.
  EXPECT_EQ(client_.LastPingRoundTrip(), milliseconds(12));
  EXPECT_TRUE(Logged("unknown id 0"));
  EXPECT_TRUE(Logged("unknown id 7"));
  EXPECT_TRUE(client_.IsConnected());
}

TEST_F(SocketIoClientTest, PendingAcknowledgementsOfADroppedLinkAreDroppedAndIdsStartAgain) {
  ConnectFully();
  int called = 0;
  client_.Emit("JOIN_ROOM", ordered_json{{"Data", "a"}}, [&](const ordered_json&) { ++called; });
  socket_.EndFromPeer();
  EXPECT_TRUE(Logged("dropped the acknowledgement 0 of JOIN_ROOM: transport close"));

  runtime_.Advance(seconds(5));
  ServerAccepts("S2");
  socket_.TakeSent();
  // Sent before the new emit on purpose: id 0 now belongs to nobody, so the old callback must not
  // run. Once the next emit has taken id 0, such an answer would match it.
  socket_.Receive(R"(430[{"Data":"late"}])");
  EXPECT_EQ(called, 0);
  client_.Emit("JOIN_ROOM", ordered_json{{"Data", "b"}}, [&](const ordered_json&) { ++called; });
  EXPECT_THAT(socket_.TakeSent(), ElementsAre(R"(420["JOIN_ROOM",{"Data":"b"}])"));
}

TEST_F(SocketIoClientTest, EmitsBeforeTheConnectionGoOutAfterTheConnectHandlers) {
  // Runs in addition to the fixture's handler and emits while the connection is being reported.
  client_.OnConnect([this](const ordered_json&) {
    client_.Emit("LOGIN", ordered_json{{"Data", "l"}}, [](const ordered_json&) {});
  });
  // Before Connect an emit is refused and not kept, so GET_PROFILE appears just once among the
  // sent frames.
  EXPECT_EQ(client_.Emit("GET_PROFILE", ordered_json{{"Data", "p"}}), EmitResult::Closed);
  client_.Connect();
  // An attempt is under way, so this emit waits for the connection. Its id is given when it is
  // sent: LOGIN, emitted later by the handler, goes first with id 0, and this one gets 1.
  EXPECT_EQ(client_.Emit("GET_PROFILE", ordered_json{{"Data", "p"}}, [](const ordered_json&) {}), EmitResult::Queued);
  ServerAccepts();
  EXPECT_THAT(socket_.TakeSent(), ElementsAre(R"(40{"token":"tok"})", R"(420["LOGIN",{"Data":"l"}])",
                                              R"(421["GET_PROFILE",{"Data":"p"}])"));
}

TEST_F(SocketIoClientTest, RefusesReservedNamesAndFramesAboveTheServersLimit) {
  client_.Connect();
  socket_.AcceptOpen();
  socket_.Receive(R"(0{"sid":"e","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":40})");
  socket_.Receive(R"(40{"sid":"S1"})");
  socket_.TakeSent();
  EXPECT_EQ(client_.Emit("disconnect", ordered_json{{"Data", "x"}}), EmitResult::ReservedName);
  // The 40 letters alone reach the limit, and the name, the keys and the id make a frame of 60
  // bytes. The frame sent below has 21.
  EXPECT_EQ(client_.Emit("A", ordered_json{{"Data", std::string(40, 'x')}}, [](const ordered_json&) {}),
            EmitResult::TooLarge);
  EXPECT_EQ(client_.Emit("A", ordered_json{{"Data", "x"}}, [](const ordered_json&) {}), EmitResult::Sent);
  // The id is still 0, so the refused emits used up none.
  EXPECT_THAT(socket_.TakeSent(), ElementsAre(R"(420["A",{"Data":"x"}])"));
  EXPECT_TRUE(Logged("exceed the limit of 40"));
}

TEST_F(SocketIoClientTest, DispatchesPushedEventsByNameUntilTheHandlerIsRemoved) {
  ConnectFully();
  std::vector<std::string> seen;
  // The returned handle removes this one handler, while the second one for the same name stays.
  const auto first =
      client_.On("ON_RECEIVE_MESSAGE", [&](const ordered_json& args) { seen.push_back("1 " + args.dump()); });
  client_.On("ON_RECEIVE_MESSAGE", [&](const ordered_json& args) { seen.push_back("2 " + args.dump()); });
  client_.On("ON_JOIN_ROOM", [&](const ordered_json& args) { seen.push_back("join " + args.dump()); });

  // Handlers of one name run in the order they were added. They get the array without the event
  // name, so "hello" arrives as ["hello"].
  socket_.Receive(R"(42["ON_RECEIVE_MESSAGE","hello"])");
  socket_.Receive(R"(42["ON_JOIN_ROOM",{"Data":"x"}])");
  socket_.Receive(R"(42["ON_LEAVE_ROOM",{"Data":"x"}])");
  client_.Off(first);
  // An event without arguments still reaches the remaining handler, with an empty array.
  socket_.Receive(R"(42["ON_RECEIVE_MESSAGE"])");
  client_.OffEvent("ON_RECEIVE_MESSAGE");
  socket_.Receive(R"(42["ON_RECEIVE_MESSAGE","gone"])");
  client_.AllOff();
  socket_.Receive(R"(42["ON_JOIN_ROOM",{"Data":"x"}])");
  EXPECT_THAT(seen, ElementsAre(R"(1 ["hello"])", R"(2 ["hello"])", R"(join [{"Data":"x"}])", "2 []"));
}

TEST_F(SocketIoClientTest, LogsAndIgnoresFramesThatAreNoPacket) {
  ConnectFully();
  int delivered = 0;
  client_.On("A", [&](const ordered_json&) { ++delivered; });
  // Besides malformed text, the list holds a reserved event name, a binary event, another
  // namespace, and a second open and a second connect packet. The last two must not replace the
  // running session.
  for (std::string_view frame : {"", "abc", "4abc", "42{}", "42abc[\"A\"]", "42[1]", "42[\"connect\"]",
                                 "451-[\"A\",{\"_placeholder\":true,\"num\":0}]", "42/other,[\"A\"]",
                                 R"(0{"sid":"again","pingInterval":1,"pingTimeout":1})", "40{\"sid\":\"S9\"}"}) {
    // Cleared for each frame, so every one must write a log line of its own.
    logs_.clear();
    socket_.Receive(frame);
    EXPECT_FALSE(logs_.empty()) << frame;
  }
  logs_.clear();
  socket_.ReceiveBinary("\x04\x01");
  EXPECT_TRUE(Logged("binary frame"));
  EXPECT_EQ(delivered, 0);
  EXPECT_TRUE(client_.IsConnected());
  EXPECT_EQ(client_.Sid(), "S1");
  // None of the frames may provoke an answer, and the valid event that follows must still be
  // delivered.
  EXPECT_TRUE(socket_.TakeSent().empty());
  socket_.Receive(R"(42["A"])");
  EXPECT_EQ(delivered, 1);
}

TEST_F(SocketIoClientTest, ServerEndingTheLinkLeadsToAReconnection) {
  // "41" ends the Socket.IO session and "1" closes the Engine.IO link. Both count as a lost link,
  // so a new attempt opens after 5 s.
  for (std::string_view ending : {"41", "1"}) {
    ConnectFully();
    socket_.Receive(ending);
    EXPECT_EQ(events_.size(), 1U) << ending;
    EXPECT_THAT(events_.front(), HasSubstr("disconnect ")) << ending;
    runtime_.Advance(seconds(5));
    EXPECT_TRUE(socket_.opening) << ending;
    // Ends the attempt that has just begun, so the next pass can connect from the start.
    client_.Close();
  }
}

TEST_F(SocketIoClientTest, CloseSaysGoodbyeAndStopsReconnecting) {
  ConnectFully();
  int called = 0;
  client_.Emit("A", ordered_json{{"Data", "x"}}, [&](const ordered_json&) { ++called; });
  socket_.TakeSent();
  client_.Close();
  // The goodbye has to go out before the socket closes.
  EXPECT_THAT(socket_.TakeSent(), ElementsAre("41"));
  EXPECT_FALSE(socket_.open);
  EXPECT_FALSE(client_.IsStarted());
  EXPECT_THAT(events_, ElementsAre("disconnect io client disconnect"));
  EXPECT_TRUE(Logged("dropped the acknowledgement 0 of A"));
  // Far beyond the 5 s pause, so a reconnection still planned would show up as a second opened
  // address.
  runtime_.Advance(seconds(60));
  EXPECT_EQ(socket_.openedUrls.size(), 1U);
  EXPECT_EQ(client_.Emit("A", ordered_json{{"Data", "x"}}), EmitResult::Closed);
  EXPECT_EQ(called, 0);
}

TEST_F(SocketIoClientTest, CloseDuringTheReconnectionPauseCancelsTheNextAttempt) {
  ConnectFully();
  socket_.EndFromPeer();
  runtime_.Advance(seconds(2));
  client_.Close();
  runtime_.Advance(seconds(60));
  EXPECT_EQ(socket_.openedUrls.size(), 1U);
  // The link was already reported as lost, so closing during the pause adds no second disconnect.
  EXPECT_THAT(events_, ElementsAre("disconnect transport close"));
  // An explicit Connect opens at once, without waiting for the rest of the pause.
  client_.Connect();
  EXPECT_EQ(socket_.openedUrls.size(), 2U);
}

TEST_F(SocketIoClientTest, AHandlerMayCloseTheClientWhileItIsDispatching) {
  ConnectFully();
  // Close runs while the client is still handling the received frame, so dispatching must cope
  // with the link and the session ending beneath it.
  client_.On("ON_UNAUTHORISED_LOGIN", [this](const ordered_json&) { client_.Close(); });
  socket_.Receive(R"(42["ON_UNAUTHORISED_LOGIN",{"Data":"x"}])");
  EXPECT_FALSE(client_.IsStarted());
  runtime_.Advance(seconds(60));
  EXPECT_EQ(socket_.openedUrls.size(), 1U);
}

}  // namespace
}  // namespace tarvolo
