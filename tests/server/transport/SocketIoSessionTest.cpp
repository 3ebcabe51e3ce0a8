// The Socket.IO layer over real loopback sockets: CONNECT with its auth object, events and their
// acknowledgements, pushes, disconnects from either side, and the per-link event rate limit.

#include "tests/server/transport/TransportFixture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <future>

namespace tarvolo::server::testing {
namespace {

namespace websocket = boost::beast::websocket;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

// Talks to a running server in literal Socket.IO frames and checks both the frames that come back
// and the calls the application recorded. In these frames 40 is a CONNECT, 41 a disconnect, 42 an
// event, 43 an acknowledgement and 44 a refused CONNECT, with an acknowledgement id right after
// the type. Most tests set the application's answers, start the server, Open a client and then
// read replies in order. That something is not sent is shown by a later frame being the very next
// one read.
class SocketIoSessionTest : public TransportFixture {};

TEST_F(SocketIoSessionTest, ConnectHandsTheAuthObjectToTheApplication) {
  StartServer();
  WebSocketTestClient withToken;
  ASSERT_THAT(withToken.Open(Port(), R"(40{"token":"abc"})"), MatchesRegex(R"(40\{"sid":"[A-Za-z0-9_-]{20}"\})"));
  WebSocketTestClient withoutAuth;
  ASSERT_THAT(withoutAuth.Open(Port(), "40"), StartsWith("40{"));

  ASSERT_TRUE(app_.WaitFor(AppCall::Kind::Connect, 2));
  const auto connects = app_.Calls(AppCall::Kind::Connect);
  // The first client had its reply before the second one connected, so the calls are in this
  // order.
  EXPECT_EQ(connects[0].payload, Json({{"token", "abc"}}));
  EXPECT_TRUE(connects[1].payload.is_null());
  EXPECT_NE(connects[0].link, connects[1].link);
}

TEST_F(SocketIoSessionTest, RefusedConnectGetsConnectErrorAndMayBeRetried) {
  // Replaced before the server starts, because the application calls it on the loop thread without
  // a lock. A returned text refuses the CONNECT, nullopt accepts it.
  app_.connect = [](LinkId, const Json& auth) -> std::optional<std::string> {
    if (auth.value("token", "") == "good") return std::nullopt;
    return "Invalid token";
  };
  StartServer();
  WebSocketTestClient client;
  EXPECT_EQ(client.Open(Port(), R"(40{"token":"bad"})"), R"(44{"message":"Invalid token"})");
  ASSERT_TRUE(client.SendText(R"(42["GET_PROFILE"])")) << "events stay refused until a CONNECT is accepted";
  EXPECT_EQ(client.Read().closeCode, websocket::close_code::protocol_error);

  // The early event cost the first client its connection, so the retry needs a new one.
  WebSocketTestClient retrying;
  EXPECT_EQ(retrying.Open(Port(), R"(40{"token":"bad"})"), R"(44{"message":"Invalid token"})");
  ASSERT_TRUE(retrying.SendText(R"(40{"token":"good"})"));
  EXPECT_THAT(retrying.ReadText(), StartsWith("40{\"sid\""));
  EXPECT_TRUE(app_.Calls(AppCall::Kind::Event).empty());
}

TEST_F(SocketIoSessionTest, ConnectToAnotherNamespaceIsRefused) {
  StartServer();
  WebSocketTestClient client;
  EXPECT_EQ(client.Open(Port(), R"(40/admin,{"token":"t"})"), R"(44/admin,{"message":"Invalid namespace"})");
  // The namespace is refused without the application being asked.
  EXPECT_TRUE(app_.Calls(AppCall::Kind::Connect).empty());
}

TEST_F(SocketIoSessionTest, EventReachesTheApplicationAndItsAckIsSentOnce) {
  app_.event = [this](LinkId link, const std::string&, const Json&, AckReply ack) {
    // An event sent without an id comes with an empty reply, as SEND_MESSAGE does below.
    if (!ack) return;
    ack(Json::array({{{"Data", "first"}}}));
    ack(Json::array({{{"Data", "second"}}}));
    // Emitted after both answers, so a second acknowledgement would be read before this marker.
    server_->Emit(link, "AFTER_ACK", Json("marker"));
  };
  StartServer();
  WebSocketTestClient client;
  ASSERT_THAT(client.Open(Port()), StartsWith("40{"));

  // 42 is the event and 12 its id, so the answer starts with 43 and 12.
  ASSERT_TRUE(client.SendText(R"(4212["LOGIN",{"Data":"{\"UserId\":7}"}])"));
  EXPECT_EQ(client.ReadText(), R"(4312[{"Data":"first"}])");
  EXPECT_EQ(client.ReadText(), R"(42["AFTER_ACK","marker"])") << "the second answer is not sent";

  ASSERT_TRUE(client.SendText(R"(42["SEND_MESSAGE","bare",3])"));
  // No id means no reply to read, so the test waits for the recorded call instead.
  ASSERT_TRUE(app_.WaitFor(AppCall::Kind::Event, 2));
  const auto events = app_.Calls(AppCall::Kind::Event);
  EXPECT_EQ(events[0].name, "LOGIN");
  // Data is a string that holds JSON, and it arrives as that string, not parsed.
  EXPECT_EQ(events[0].payload, Json::parse(R"([{"Data":"{\"UserId\":7}"}])"));
  EXPECT_EQ(events[1].name, "SEND_MESSAGE");
  EXPECT_EQ(events[1].payload, Json::parse(R"(["bare",3])"));
}

TEST_F(SocketIoSessionTest, AckAfterTheLinkIsGoneIsDropped) {
  AckReply kept;
  app_.event = [&](LinkId, const std::string&, const Json&, AckReply ack) { kept = std::move(ack); };
  StartServer();
  {
    // Leaving this block destroys the client, which drops the connection without a closing
    // handshake.
    WebSocketTestClient client;
    ASSERT_THAT(client.Open(Port()), StartsWith("40{"));
    ASSERT_TRUE(client.SendText(R"(420["GET_PROFILE",{}])"));
    ASSERT_TRUE(app_.WaitFor(AppCall::Kind::Event, 1));
  }
  // The event is recorded before the handler stores its reply, so waiting for it alone would not
  // be enough. The disconnect is recorded later on the same loop thread, so the reply is in place
  // by then.
  ASSERT_TRUE(app_.WaitFor(AppCall::Kind::Disconnect, 1));
  OnLoop([&] { kept(Json::array({"late"})); });
  EXPECT_EQ(Logged("threw"), 0u);
}

TEST_F(SocketIoSessionTest, AckMayBeAnsweredLaterFromAnotherThread) {
  // The promise carries the reply from the loop thread to the test thread. It can be set once, so
  // the test sends a single event.
  std::promise<AckReply> handedOver;
  app_.event = [&](LinkId, const std::string&, const Json&, AckReply ack) { handedOver.set_value(std::move(ack)); };
  StartServer();
  WebSocketTestClient client;
  ASSERT_THAT(client.Open(Port()), StartsWith("40{"));
  ASSERT_TRUE(client.SendText(R"(427["GET_PROFILE",{}])"));
  auto pending = handedOver.get_future();
  // Waiting with a limit before get() makes a missing event a failure instead of a hang.
  ASSERT_EQ(pending.wait_for(kWait), std::future_status::ready);
  const AckReply ack = pending.get();
  ack(Json::array({{{"Data", "late"}}}));
  ack(Json::array({{{"Data", "again"}}}));
  EXPECT_EQ(client.ReadText(), R"(437[{"Data":"late"}])");
}

TEST_F(SocketIoSessionTest, WrittenArgumentsAreSentAsTheirJsonWouldBeOnceOnTheLoopOrOffIt) {
  // Long enough for the frame's two-byte length.
  const std::string data = "kept \"reply\" " + std::string(300, 'k');
  // The quotes in the text need escaping and the 7 is a bare value, so a plain copy of the data
  // would not match dump().
  const Json args = Json::array({{{"Data", data}}, 7});
  // One object answers ids 1, 2 and 3, so an answer must not use it up.
  const WrittenArguments kept(args);
  // For id 2 this is 432 followed by the dumped array.
  const auto expected = [&](int id) { return fmt::format("43{}{}", id, args.dump()); };
  std::promise<AckReply> handedOver;
  app_.event = [&](LinkId, const std::string& name, const Json&, AckReply ack) {
    if (name == "LATER") return handedOver.set_value(std::move(ack));
    ack(kept);
    // Other arguments than the first answer, so if this one were sent, the next read would show
    // it.
    ack(Json::array({"again"}));
  };
  StartServer();
  WebSocketTestClient client;
  ASSERT_THAT(client.Open(Port()), StartsWith("40{"));
  ASSERT_TRUE(client.SendText(R"(421["NOW"])"));
  EXPECT_EQ(client.ReadText(), expected(1));

  ASSERT_TRUE(client.SendText(R"(422["LATER"])"));
  auto pending = handedOver.get_future();
  ASSERT_EQ(pending.wait_for(kWait), std::future_status::ready);
  const AckReply ack = pending.get();
  ack(kept);
  ack(kept);
  // Sent after both answers to id 2; a repeated one would be read where the frame for id 3 is
  // expected.
  ASSERT_TRUE(client.SendText(R"(423["NOW"])"));
  EXPECT_EQ(client.ReadText(), expected(2));
  EXPECT_EQ(client.ReadText(), expected(3)) << "the second answer is not sent";
}

TEST_F(SocketIoSessionTest, PushesReachTheLinkAndEmitsDuringConnectFollowTheConnectReply) {
  app_.connect = [this](LinkId link, const Json&) -> std::optional<std::string> {
    // Emitted before the CONNECT has been accepted, so the frame has to wait behind the 40 reply
    // that Open reads.
    server_->Emit(link, "ON_WELCOME", Json::object({{"Data", "hi"}}));
    return std::nullopt;
  };
  StartServer();
  WebSocketTestClient client;
  ASSERT_THAT(client.Open(Port()), StartsWith("40{"));
  EXPECT_EQ(client.ReadText(), R"(42["ON_WELCOME",{"Data":"hi"}])");

  const LinkId link = app_.Calls(AppCall::Kind::Connect).at(0).link;
  server_->Emit(link, "ON_RECEIVE_MESSAGE", Json("bare text"));  // from the test thread: posted to the loop
  EXPECT_EQ(client.ReadText(), R"(42["ON_RECEIVE_MESSAGE","bare text"])");
  // An array is spread over the event's arguments, while another value, such as the text above,
  // becomes the single argument.
  server_->Emit(link, "ON_TWO", Json::array({1, {{"a", true}}}));
  EXPECT_EQ(client.ReadText(), R"(42["ON_TWO",1,{"a":true}])");
  server_->Emit(link + 100, "ON_NOBODY", Json::object());  // an unknown link: dropped
  server_->Emit(link, "disconnect", Json::object());      // a reserved name: not sent
  server_->Emit(link, "ON_LAST", Json::object());
  // Being the next frame read, it shows that neither of the two emits before it reached this
  // client.
  EXPECT_EQ(client.ReadText(), R"(42["ON_LAST",{}])");
  EXPECT_EQ(Logged("event name disconnect is reserved"), 1u);
}

TEST_F(SocketIoSessionTest, ServerDisconnectSendsDisconnectThenCloses) {
  StartServer();
  WebSocketTestClient client;
  ASSERT_THAT(client.Open(Port()), StartsWith("40{"));
  server_->Disconnect(app_.Calls(AppCall::Kind::Connect).at(0).link);
  EXPECT_EQ(client.ReadText(), "41");
  const ReadResult closed = client.Read();
  EXPECT_EQ(closed.error, websocket::error::closed);
  EXPECT_EQ(closed.closeCode, websocket::close_code::normal);
  ASSERT_TRUE(app_.WaitFor(AppCall::Kind::Disconnect, 1));
  // WaitFor is content with one or more, so the exact number is checked separately.
  EXPECT_EQ(app_.Calls(AppCall::Kind::Disconnect).size(), 1u);
}

TEST_F(SocketIoSessionTest, ClientDisconnectOrEngineCloseEndsTheLink) {
  StartServer();
  // 41 leaves the Socket.IO namespace and 1 closes the Engine.IO session beneath it; either one
  // ends the WebSocket.
  for (const char* goodbye : {"41", "1"}) {
    SCOPED_TRACE(goodbye);
    WebSocketTestClient client;
    ASSERT_THAT(client.Open(Port()), StartsWith("40{"));
    ASSERT_TRUE(client.SendText(goodbye));
    EXPECT_EQ(client.Read().error, websocket::error::closed);
  }
  // The recorded calls add up over both rounds, hence two.
  EXPECT_TRUE(app_.WaitFor(AppCall::Kind::Disconnect, 2));
}

TEST_F(SocketIoSessionTest, EventsOverTheRateLimitAreIgnoredWithALogLine) {
  TransportConfig config;
  // One token would take 1000 seconds. Zero would not do, since a zero rate admits everything.
  config.eventsPerSecond = 0.001;  // no refill within the test
  config.eventBurst = 3;
  StartServer(config);
  WebSocketTestClient client;
  ASSERT_THAT(client.Open(Port()), StartsWith("40{"));
  for (int id = 0; id < 5; ++id) {
    // Doubled braces are literal ones to fmt: id 0 gives 420["GET_PROFILE",{}].
    ASSERT_TRUE(client.SendText(fmt::format(R"(42{}["GET_PROFILE",{{}}])", id)));
  }
  // The application's default answer returns the arguments, so ids 0 to 2 get [{}] and use up the
  // burst.
  for (int id = 0; id < 3; ++id) EXPECT_EQ(client.ReadText(), fmt::format(R"(43{}[{{}}])", id));
  ASSERT_TRUE(WaitForLogged("1 event(s) over the rate limit refused, the last GET_PROFILE", 1));
  const LinkId link = app_.Calls(AppCall::Kind::Connect).at(0).link;
  server_->Emit(link, "MARK", Json::object());
  EXPECT_EQ(client.ReadText(), R"(42["MARK",{}])") << "refused events get no acknowledgement";
  EXPECT_EQ(app_.Calls(AppCall::Kind::Event).size(), 3u);
}

TEST_F(SocketIoSessionTest, EventsOverTheRateLimitMayBeAnsweredWithAConfiguredReply) {
  TransportConfig config;
  config.eventsPerSecond = 0.001;
  // Only the first event is admitted; the other three are over the limit.
  config.eventBurst = 1;
  // Called with the name of the refused event; the array it returns becomes the arguments of the
  // acknowledgement.
  config.rateLimitedReply = [](const std::string& name) {
    return Json::array({{{"StatusCode", 429}, {"Event", name}}});
  };
  StartServer(config);
  WebSocketTestClient client;
  ASSERT_THAT(client.Open(Port()), StartsWith("40{"));
  ASSERT_TRUE(client.SendText(R"(420["GET_PROFILE",{}])"));
  ASSERT_TRUE(client.SendText(R"(421["JOIN_ROOM",{}])"));
  // Refused as well, but without an id there is nothing to answer, so 432 follows 431 directly.
  ASSERT_TRUE(client.SendText(R"(42["SEND_MESSAGE",{}])"));
  ASSERT_TRUE(client.SendText(R"(422["LEAVE_ROOM",{}])"));
  EXPECT_EQ(client.ReadText(), "430[{}]");
  // StatusCode stands before Event, so the comparison relies on Json keeping keys in the order
  // they were added.
  EXPECT_EQ(client.ReadText(), R"(431[{"StatusCode":429,"Event":"JOIN_ROOM"}])");
  EXPECT_EQ(client.ReadText(), R"(432[{"StatusCode":429,"Event":"LEAVE_ROOM"}])");
  EXPECT_EQ(app_.Calls(AppCall::Kind::Event).size(), 1u);
}

TEST_F(SocketIoSessionTest, HandlerThatThrowsIsLoggedAndTheLinkGoesOn) {
  app_.event = [](LinkId, const std::string& name, const Json& args, AckReply ack) {
    if (name == "BOOM") throw std::runtime_error("handler failure");
    if (ack) ack(args);
  };
  StartServer();
  WebSocketTestClient client;
  ASSERT_THAT(client.Open(Port()), StartsWith("40{"));
  ASSERT_TRUE(client.SendText(R"(421["BOOM"])"));
  ASSERT_TRUE(client.SendText(R"(422["FINE",1])"));
  // The event that threw gets no acknowledgement: the first frame read belongs to id 2.
  EXPECT_EQ(client.ReadText(), "432[1]");
  EXPECT_EQ(Logged("OnEvent BOOM threw: handler failure"), 1u);
}

}  // namespace
}  // namespace tarvolo::server::testing
