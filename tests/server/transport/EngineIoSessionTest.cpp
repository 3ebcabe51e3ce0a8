// The Engine.IO layer over real loopback sockets: the upgrade, the open packet, the heartbeat and the
// limits that close a link.

#include "tests/server/transport/TransportFixture.h"

#include <gmock/gmock.h>

#include <regex>

namespace tarvolo::server::testing {
namespace {

namespace websocket = boost::beast::websocket;
using ::testing::MatchesRegex;

class EngineIoSessionTest : public TransportFixture {};

TEST_F(EngineIoSessionTest, UpgradeAnswersWithTheOpenPacketAndAFreshSid) {
  StartServer();
  WebSocketTestClient first;
  WebSocketTestClient second;
  ASSERT_TRUE(first.Connect(Port()));
  ASSERT_TRUE(second.Connect(Port()));
  // The whole packet has to match, so the order of the keys and the default limits are pinned too.
  // The leading 0 is the Engine.IO open type. The raw string needs its own delimiter because the
  // pattern contains a parenthesis followed by a quote right after the sid group.
  const std::regex open(
      R"re(0\{"sid":"([A-Za-z0-9_-]{20})","upgrades":\[\],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000\})re");
  std::smatch firstSid;
  std::smatch secondSid;
  // The match results point into these strings, so both need a name and must live until the sids
  // are compared.
  const std::string firstOpen = first.ReadText();
  const std::string secondOpen = second.ReadText();
  ASSERT_TRUE(std::regex_match(firstOpen, firstSid, open)) << firstOpen;
  ASSERT_TRUE(std::regex_match(secondOpen, secondSid, open)) << secondOpen;
  EXPECT_NE(firstSid[1], secondSid[1]);
}

struct RefusedTarget {
  const char* target;
  unsigned status;
  const char* body;
};

TEST_F(EngineIoSessionTest, UpgradeOnAnyOtherTargetIsRefused) {
  StartServer();
  // Targets that fail in the path, the version, the transport or the session. A missing EIO is
  // answered like a wrong one and a missing transport like an unknown one. The refusal is a plain
  // HTTP response, so the client finds it in its handshake response.
  const RefusedTarget cases[] = {
      {"/socket.io/?EIO=3&transport=websocket", 400, R"({"code":5,"message":"Unsupported protocol version"})"},
      {"/socket.io/?transport=websocket", 400, R"({"code":5,"message":"Unsupported protocol version"})"},
      {"/socket.io/?EIO=4&transport=polling", 400, R"({"code":0,"message":"Transport unknown"})"},
      {"/socket.io/?EIO=4", 400, R"({"code":0,"message":"Transport unknown"})"},
      {"/socket.io/?EIO=4&transport=websocket&sid=abc", 400, R"({"code":1,"message":"Session ID unknown"})"},
      {"/chat/?EIO=4&transport=websocket", 404, R"({"message":"Not Found"})"},
  };
  for (const auto& refused : cases) {
    SCOPED_TRACE(refused.target);
    WebSocketTestClient client;
    EXPECT_FALSE(client.Connect(Port(), refused.target));
    EXPECT_EQ(client.HandshakeResponse().result_int(), refused.status);
    EXPECT_EQ(client.HandshakeResponse().body(), refused.body);
  }
  EXPECT_TRUE(app_.Calls(AppCall::Kind::Connect).empty());
}

TEST_F(EngineIoSessionTest, ServerPingsAndClosesALinkWhosePongIsMissing) {
  TransportConfig config;
  // The short interval brings the first ping quickly, while the longer timeout leaves the test's
  // own pong time to arrive on a busy machine.
  config.pingInterval = 30ms;
  config.pingTimeout = 150ms;
  StartServer(config);
  WebSocketTestClient client;
  ASSERT_TRUE(client.Connect(Port()));
  ASSERT_THAT(client.ReadText(), ::testing::StartsWith("0{"));

  EXPECT_EQ(client.ReadText(), "2");
  ASSERT_TRUE(client.SendText("3"));
  EXPECT_EQ(client.ReadText(), "2") << "a pong is followed by the next ping";

  // This read has to end because the server closed the link. Text here would mean that another
  // ping went out while one was unanswered, and a timeout error would mean that the client gave up
  // waiting first.
  const ReadResult afterSilence = client.Read();  // no pong this time
  EXPECT_FALSE(afterSilence.text) << *afterSilence.text;
  EXPECT_NE(afterSilence.error, boost::beast::error::timeout);
  EXPECT_EQ(Logged("ping timeout"), 1u);
}

TEST_F(EngineIoSessionTest, LinkWithoutConnectIsClosedAfterTheConnectTimeout) {
  TransportConfig config;
  config.connectTimeout = 50ms;
  StartServer(config);
  WebSocketTestClient client;
  // Connect only completes the WebSocket upgrade. The Socket.IO CONNECT, which Open sends as well,
  // is left out on purpose, so the connect timeout is what ends the link.
  ASSERT_TRUE(client.Connect(Port()));
  ASSERT_THAT(client.ReadText(), ::testing::StartsWith("0{"));
  const ReadResult closed = client.Read();
  EXPECT_EQ(closed.error, websocket::error::closed);
  EXPECT_EQ(Logged("no CONNECT within 50 ms"), 1u);
  EXPECT_TRUE(app_.Calls(AppCall::Kind::Disconnect).empty()) << "the application never knew the link";
}

// One frame that ends a link, with the close code the client must see. connectFirst matters
// because some frames are wrong in one state only: "40" is an error after a CONNECT, and an event
// is an error before one.
struct BadFrame {
  const char* label;
  bool connectFirst;
  std::string frame;
  bool binary;
  websocket::close_code code;
};

TEST_F(EngineIoSessionTest, MalformedOversizedAndBinaryFramesCloseTheLink) {
  TransportConfig config;
  config.maxPayload = 1000;
  StartServer(config);
  // In a text frame the first digit is the Engine.IO type. After a 4, a message, comes the
  // Socket.IO type: 40 is a CONNECT, 42 an event and 451- a binary event that announces one
  // attachment. The last case is 8 + 1000 + 2 = 1010 bytes long, just over the maxPayload of 1000
  // set above.
  const BadFrame cases[] = {
      {"client ping", true, "2", false, websocket::close_code::protocol_error},
      {"unknown Engine.IO type", true, "abc", false, websocket::close_code::protocol_error},
      {"empty frame", true, "", false, websocket::close_code::protocol_error},
      {"unknown Socket.IO type", true, "4abc", false, websocket::close_code::protocol_error},
      {"event that is an object", true, "42{}", false, websocket::close_code::protocol_error},
      {"event with garbage before the list", true, R"(42abc["X"])", false, websocket::close_code::protocol_error},
      {"event with a reserved name", true, R"(42["connect"])", false, websocket::close_code::protocol_error},
      {"binary event packet", true, R"(451-["X",{"_placeholder":true,"num":0}])", false,
       websocket::close_code::protocol_error},
      {"event before CONNECT", false, R"(42["X"])", false, websocket::close_code::protocol_error},
      {"second CONNECT", true, "40", false, websocket::close_code::protocol_error},
      {"event on another namespace", true, R"(4/admin,2["X"])", false, websocket::close_code::protocol_error},
      {"binary frame", true, "\x01\x02", true, websocket::close_code::unknown_data},
      {"text that is not UTF-8", true, "42[\"\xff\xfe\"]", false, websocket::close_code::bad_payload},
      {"frame over maxPayload", true, R"(42["X",")" + std::string(1000, 'x') + R"("])", false,
       websocket::close_code::too_big},
  };
  // Counts the links the application got to know. Only "event before CONNECT" skips the CONNECT,
  // so 13 of the 14 cases end in a disconnect call.
  std::size_t disconnects = 0;
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.label);
    WebSocketTestClient client;
    if (bad.connectFirst) {
      ASSERT_THAT(client.Open(Port()), ::testing::StartsWith("40{"));
      ++disconnects;
    } else {
      ASSERT_TRUE(client.Connect(Port()));
      ASSERT_THAT(client.ReadText(), ::testing::StartsWith("0{"));
    }
    ASSERT_TRUE(bad.binary ? client.SendBinary(bad.frame) : client.SendText(bad.frame));
    const ReadResult closed = client.Read();
    EXPECT_EQ(closed.error, websocket::error::closed) << closed.error.message();
    EXPECT_EQ(closed.closeCode, bad.code);
  }
  // The client can see its close before the application has been told, hence the wait. None of the
  // bad frames may reach the application as an event.
  EXPECT_TRUE(app_.WaitFor(AppCall::Kind::Disconnect, disconnects));
  EXPECT_TRUE(app_.Calls(AppCall::Kind::Event).empty());
}

TEST_F(EngineIoSessionTest, UpgradeWithABadKeyOrVersionIsRefused) {
  StartServer();
  struct Case {
    const char* label;
    const char* headers;
    int status;
  };
  // The requests are written by hand because a WebSocket client would fill in a proper version and
  // key itself. A key has to be Base64 for 16 bytes, which takes 24 characters. The last key has
  // that length, so only its characters can give it away. Each entry ends its own header lines,
  // and the extra line break added below ends the header block.
  const Case cases[] = {
      {"version 8", "Sec-WebSocket-Version: 8\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n", 426},
      {"no key", "Sec-WebSocket-Version: 13\r\n", 400},
      {"key of 15 bytes", "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25j\r\n", 400},
      {"key that is not Base64", "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: !!!!!!!!!!!!!!!!!!!!!!!!\r\n", 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto responses = ExchangeHttp(Port(), std::string("GET /socket.io/?EIO=4&transport=websocket HTTP/1.1\r\n"
                                                            "Host: 127.0.0.1\r\nUpgrade: websocket\r\n"
                                                            "Connection: Upgrade\r\n") +
                                                    c.headers + "\r\n");
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].status, c.status);
  }
  EXPECT_TRUE(app_.Calls(AppCall::Kind::Connect).empty());
  EXPECT_EQ(Logged("WebSocket handshake failed"), 4u);
}

TEST_F(EngineIoSessionTest, FragmentedMessagesPingsAndBurstsAreServedInOrder) {
  // An event sent without an id has no ack to call, so ack is tested first.
  app_.event = [](LinkId, const std::string&, const Json& args, AckReply ack) {
    if (ack) ack(args);
  };
  StartServer();
  WebSocketTestClient client;
  ASSERT_THAT(client.Open(Port()), ::testing::StartsWith("40{"));

  // The three fragments join to 421["ECHO","x"], an event with ack id 1, so the answer starts with
  // 431. The ping was sent first and is served first, so its pong has already been seen by the
  // time the ack is read.
  ASSERT_TRUE(client.Ping("p1"));
  ASSERT_TRUE(client.SendFragmented({R"(421["EC)", R"(HO",)", R"("x"])"}));
  EXPECT_EQ(client.ReadText(), R"(431["x"])");
  EXPECT_EQ(client.Pongs(), std::vector<std::string>{"p1"});

  // Events that arrive together are answered together, in their order.
  for (int i = 2; i <= 5; ++i) ASSERT_TRUE(client.SendText("42" + std::to_string(i) + R"(["ECHO",)" + std::to_string(i) + "]"));
  for (int i = 2; i <= 5; ++i) EXPECT_EQ(client.ReadText(), "43" + std::to_string(i) + "[" + std::to_string(i) + "]");
}

// A continuation whose 64-bit length, added to the part already gathered, would wrap around past the limit.
TEST_F(EngineIoSessionTest, AContinuationLengthThatWouldWrapAroundIsTooBig) {
  StartServer();
  WebSocketTestClient client;
  ASSERT_THAT(client.Open(Port()), ::testing::StartsWith("40{"));
  // These are 11 bytes, so the continuation claims 2^64 - 11. A limit check on the plain 64-bit
  // sum would get 0 and let the frame through.
  const std::string firstPart = R"(42["ECHO",")";
  std::string frames;
  frames += static_cast<char>(0x01);  // text, not final
  // The high bit says the frame is masked, and the low seven bits hold the length. That works only
  // for parts below 126 bytes, because 126 and 127 announce a longer length field. Here the byte
  // is 0x80 | 11 = 0x8B.
  frames += static_cast<char>(0x80 | firstPart.size());
  frames += std::string(4, '\0');  // a zero mask leaves the payload as it stands
  frames += firstPart;
  frames += static_cast<char>(0x80);  // continuation, final
  // 127 announces a length of eight bytes, highest byte first, which is why the loop below starts
  // at shift 56.
  frames += static_cast<char>(0x80 | 127);
  const std::uint64_t wrapping = ~std::uint64_t{0} - firstPart.size() + 1;  // gathered + this = 2^64
  for (int shift = 56; shift >= 0; shift -= 8) frames += static_cast<char>((wrapping >> shift) & 0xFF);
  frames += std::string(4, '\0');
  // No payload follows the second header. The server has to refuse on the announced length alone,
  // since waiting for the bytes would leave the read below without a close.
  ASSERT_TRUE(client.SendRawBytes(frames));
  const ReadResult closed = client.Read();
  EXPECT_EQ(closed.error, websocket::error::closed) << closed.error.message();
  EXPECT_EQ(closed.closeCode, websocket::close_code::too_big);
  WebSocketTestClient next;
  EXPECT_THAT(next.Open(Port()), ::testing::StartsWith("40{")) << "the server still serves";
}

// The socket's reads and writes both ways: handed to the kernel in batches by the poller's io_uring (where
// the kernel gives one), and made by each link itself.
class EngineIoSocketPathTest : public EngineIoSessionTest, public ::testing::WithParamInterface<bool> {
 protected:
  TransportConfig SocketPathConfig() const {
    TransportConfig config;
    config.useIoRing = GetParam();
    return config;
  }
  // Where the kernel gives no io_uring, the ring's path is the direct one and has nothing of its own.
  bool RingPathMissing() { return GetParam() && Logged("gives no io_uring") > 0; }
};

// Bool() gives false and true, so each TEST_P below runs once per path, and the generator ends its
// name in /Direct or /Ring.
INSTANTIATE_TEST_SUITE_P(BothSocketPaths, EngineIoSocketPathTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& path) { return path.param ? "Ring" : "Direct"; });

// Many reads' worth: a burst of events larger than one read takes, then one event that spans many reads.
TEST_P(EngineIoSocketPathTest, EventsLargerThanOneReadArriveWholeAndInOrder) {
  StartServer(SocketPathConfig());
  // Asked after StartServer because it searches the server's log. It never skips the direct path,
  // whose parameter is false.
  if (RingPathMissing()) GTEST_SKIP() << "no io_uring here";
  WebSocketTestClient client;
  ASSERT_THAT(client.Open(Port()), ::testing::StartsWith("40{"));
  constexpr int kEvents = 40;
  const std::string filler(900, 'f');
  for (int i = 0; i < kEvents; ++i) {
    ASSERT_TRUE(client.SendText(R"(42["E",)" + std::to_string(i) + R"(,")" + filler + R"("])"));
  }
  // 102400 characters stay under the default maxPayload of 1000000, so the event is split over
  // many reads but not refused.
  const std::string large(100 * 1024, 'L');
  ASSERT_TRUE(client.SendText(R"(42["LARGE",")" + large + R"("])"));
  // The events carry no ack id, so the client gets no answer to wait for. The test waits for the
  // application's record instead, and the number in each payload then proves the order.
  ASSERT_TRUE(app_.WaitFor(AppCall::Kind::Event, kEvents + 1));
  const auto events = app_.Calls(AppCall::Kind::Event);
  for (int i = 0; i < kEvents; ++i) {
    EXPECT_EQ(events[i].name, "E");
    EXPECT_EQ(events[i].payload, Json::array({i, filler}));
  }
  EXPECT_EQ(events[kEvents].name, "LARGE");
  EXPECT_EQ(events[kEvents].payload, Json::array({large}));
}

TEST_P(EngineIoSocketPathTest, ClientThatStopsReadingIsDroppedWhenItsSendQueueFills) {
  TransportConfig config = SocketPathConfig();
  config.sendQueueBytes = 64 * 1024;
  StartServer(config);
  if (RingPathMissing()) GTEST_SKIP() << "no io_uring here";
  WebSocketTestClient reader;
  ASSERT_THAT(reader.Open(Port()), ::testing::StartsWith("40{"));
  WebSocketTestClient sleeper;
  ASSERT_THAT(sleeper.Open(Port(), R"(40{"token":"t"})", 4096), ::testing::StartsWith("40{"));
  ASSERT_TRUE(app_.WaitFor(AppCall::Kind::Connect, 2));
  // The reader's CONNECT was answered before the sleeper even connected, so the recorded calls are
  // in that order.
  const LinkId readerLink = app_.Calls(AppCall::Kind::Connect).at(0).link;
  const LinkId sleeperLink = app_.Calls(AppCall::Kind::Connect).at(1).link;

  // Both get the same pushes, each batch well under the bound; only the one that reads nothing falls behind.
  const Json big = Json::object({{"Data", std::string(16 * 1024, 'x')}});
  // How much the kernel buffers before the sleeper's queue starts to grow is not fixed, so pushing
  // goes on until a disconnect is seen. The cap of 4000 batches of 32 KB, about 125 MB, ends the
  // loop if none ever comes.
  int batches = 0;
  for (; batches < 4000 && app_.Calls(AppCall::Kind::Disconnect).empty(); ++batches) {
    OnLoop([&] {
      for (const LinkId link : {readerLink, sleeperLink}) {
        server_->Emit(link, "BIG", big);
        server_->Emit(link, "BIG", big);
      }
    });
    // Reading both frames in every round keeps the reader's backlog to one batch, half of the 64
    // KB bound.
    for (int i = 0; i < 2; ++i) ASSERT_THAT(reader.ReadText(), ::testing::StartsWith(R"(42["BIG")"));
  }
  ASSERT_TRUE(app_.WaitFor(AppCall::Kind::Disconnect, 1));
  const auto dropped = app_.Calls(AppCall::Kind::Disconnect);
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(dropped[0].link, sleeperLink);
  EXPECT_GT(batches, 1) << "the bound is on the backlog, not on one burst";
  EXPECT_EQ(Logged("send queue full"), 1u);
}

TEST_P(EngineIoSocketPathTest, ClientThatReadsSlowlyGetsEveryFrameOfABurstInOrder) {
  TransportConfig config = SocketPathConfig();
  // The burst is 64 pushes of 128 KB, about 8 MB. It fits this queue, so the link must survive,
  // but it is more than the socket takes at once.
  config.sendQueueBytes = 32 * 1024 * 1024;
  StartServer(config);
  if (RingPathMissing()) GTEST_SKIP() << "no io_uring here";
  WebSocketTestClient client;
  ASSERT_THAT(client.Open(Port(), R"(40{"token":"t"})", 4096), ::testing::StartsWith("40{"));
  ASSERT_TRUE(app_.WaitFor(AppCall::Kind::Connect, 1));
  const LinkId link = app_.Calls(AppCall::Kind::Connect).at(0).link;

  // Far more than the socket's send buffer holds (at most 4 MB here): the rest waits for room.
  constexpr int kPushes = 64;
  constexpr std::size_t kBytes = 128 * 1024;
  OnLoop([&] {
    for (int i = 0; i < kPushes; ++i) {
      server_->Emit(link, "BIG", Json::object({{"Seq", i}, {"Data", std::string(kBytes, 'x')}}));
    }
  });
  for (int i = 0; i < kPushes; ++i) {
    const std::string text = client.ReadText();
    ASSERT_THAT(text, ::testing::StartsWith(R"(42["BIG",{"Seq":)" + std::to_string(i) + ","));
    // The size shows that no bytes were lost in the middle of a frame. For Seq 7 it is 28 + 1 +
    // 131072 = 131101.
    EXPECT_EQ(text.size(), std::string(R"(42["BIG",{"Seq":,"Data":""}])").size() + std::to_string(i).size() + kBytes);
  }
  EXPECT_TRUE(app_.Calls(AppCall::Kind::Disconnect).empty());
}

TEST_P(EngineIoSocketPathTest, StopClosesOpenLinksAsGoingAway) {
  StartServer(SocketPathConfig());
  if (RingPathMissing()) GTEST_SKIP() << "no io_uring here";
  WebSocketTestClient client;
  ASSERT_THAT(client.Open(Port()), ::testing::StartsWith("40{"));
  // Stop gets its own thread because this one has to read meanwhile. If Stop waits for the
  // client's close, calling it here would hold up the very read that answers it.
  auto stopping = std::async(std::launch::async, [&] { server_->Stop(); });
  const ReadResult closed = client.Read();  // also answers the server's close
  EXPECT_EQ(closed.error, websocket::error::closed);
  EXPECT_EQ(closed.closeCode, websocket::close_code::going_away);
  ASSERT_EQ(stopping.wait_for(kWait), std::future_status::ready);
  // Counted without a wait: the application must have been told by the time Stop returns.
  EXPECT_EQ(app_.Calls(AppCall::Kind::Disconnect).size(), 1u);
}

}  // namespace
}  // namespace tarvolo::server::testing
