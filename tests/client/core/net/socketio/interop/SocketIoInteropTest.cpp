// Our Socket.IO engine against the official Socket.IO server, over real WebSockets on loopback. The runtime is
// ticked with the real time that passes; each wait is bounded so that a fault fails the test instead of hanging it.

#include "client/core/net/socketio/SocketIoClient.h"
#include "common/protocol/JsonText.h"
#include "common/wire/Envelope.h"
#include "tests/client/core/net/socketio/interop/BeastWebSocket.h"
#include "tests/client/core/net/socketio/interop/NodeServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace tarvolo {
namespace {

using nlohmann::ordered_json;
using std::chrono::seconds;

// Given both to the test's cipher and to the server, because each side must be able to open what
// the other has encrypted.
constexpr std::string_view kPassphrase = "Qm7tWz2LpR9vKx4NcY8sJd3HfB6gTa1EuZ5oXi0VnMk=";

// Fixture that holds a server, a client and the runtime that drives the client. A test calls
// StartServer before StartClient, because the client's URL is built from the port the server
// reports. After that nothing on the client side moves by itself: network input and timers advance
// only inside RunUntil, so every expectation about a later event has to wait through it.
class SocketIoInteropTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!NodeServer::Available()) GTEST_SKIP() << "Node or the socket.io package is not installed";
  }

  void StartServer(NodeServer::Settings settings) {
    const auto port = server_.Start(settings);
    ASSERT_TRUE(port) << "the official server did not start";
    // Kept for the client's URL, and for the restart test, which asks for the same port again.
    port_ = *port;
  }

  void StartClient(std::string token = "good") {
    // The auth payload is handed over as a function that owns a copy of the token, so it stays
    // valid after this method has returned.
    client_ = std::make_unique<SocketIoClient>(
        runtime_, socket_,
        SocketIoClientOptions{"http://127.0.0.1:" + std::to_string(port_), seconds(1), seconds(5),
                              [token] { return ordered_json{{"token", token}}; }},
        [this](std::string_view line) { logs_.emplace_back(line); });
    // The handlers are set before Connect so that the first event cannot be missed. Each event
    // becomes one line, the kind followed by its reason or message, and the tests compare these
    // lines exactly.
    client_->OnConnect([this](const ordered_json&) { events_.push_back("connect"); });
    client_->OnDisconnect([this](std::string_view reason) { events_.push_back("disconnect " + std::string(reason)); });
    client_->OnError([this](std::string_view message) { events_.push_back("error " + std::string(message)); });
    client_->Connect();
  }

  // Polls the network and ticks the runtime until `done` holds; false after `limit` of real time.
  template <typename Done>
  bool RunUntil(Done done, std::chrono::steady_clock::duration limit = seconds(10)) {
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    while (!done()) {
      // One reading of the clock serves both the limit and the tick, so the time ticked is the
      // time that passed since the previous pass.
      const auto now = std::chrono::steady_clock::now();
      if (now - start > limit) return false;
      // Input is taken in before the runtime ticks, so a message that has already arrived is
      // handled before the timers of the same pass see the time move on.
      socket_.Poll();
      runtime_.Tick(std::chrono::duration_cast<runtime::Duration>(now - last));
      last = now;
      // Yields the processor between passes, as the server needs time to answer.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Matches the whole line, so a disconnect is counted only when its reason is given too, as in
  // "disconnect transport close".
  std::size_t Count(std::string_view event) const {
    return static_cast<std::size_t>(std::count(events_.begin(), events_.end(), event));
  }

  // Emits ECHO with the request enveloped as a client sends it, and returns the reply envelope.
  std::optional<ordered_json> Echo(const ordered_json& request, const PayloadCipher* cipher) {
    std::optional<ordered_json> reply;
    // A null cipher sends the plain envelope. The acknowledgement arrives as a list of arguments,
    // with the reply envelope first.
    const auto result = client_->Emit("ECHO", WrapRestPayload(request, cipher), [&](const ordered_json& args) {
      auto unwrapped = UnwrapSocketPayload(args.at(0), cipher);
      // If the payload does not unwrap to JSON, the reply stays empty and the wait below runs to
      // its limit.
      if (auto* value = std::get_if<ordered_json>(&unwrapped)) {
        // The unwrapped value may itself be a string holding JSON text, which then needs a second
        // parse.
        reply = value->is_string() ? ParseJsonText(value->get<std::string>()) : *value;
      }
    });
    // An emit that was not sent returns at once, without waiting ten seconds for a reply that
    // cannot come.
    if (result != EmitResult::Sent || !RunUntil([&] { return reply.has_value(); })) return std::nullopt;
    return reply;
  }

  runtime::Runtime runtime_;
  BeastWebSocket socket_;
  NodeServer server_;
  int port_ = 0;
  // Declared after the runtime and the socket it is built on, so it is destroyed before them.
  std::unique_ptr<SocketIoClient> client_;
  std::vector<std::string> events_;
  std::vector<std::string> logs_;
};

TEST_F(SocketIoInteropTest, ConnectsWithAuthAndEchoesThroughPlainAndEncryptedEnvelopes) {
  const PayloadCipher cipher(kPassphrase, PayloadCipher::Iv{});
  ordered_json request;
  request["UserId"] = 7;
  request["DeviceId"] = "d-1";
  // Text outside ASCII shows that UTF-8 survives the envelope and the encryption in both
  // directions.
  request["Name"] = "नमस्ते";
  // The cast gives both list entries one type, which the braced list needs in order to be deduced.
  // The first pass runs plain on both ends, the second encrypted on both.
  for (const PayloadCipher* serverCipher : {static_cast<const PayloadCipher*>(nullptr), &cipher}) {
    NodeServer::Settings settings;
    if (serverCipher != nullptr) settings.passphrase = kPassphrase;
    StartServer(settings);
    StartClient();
    ASSERT_TRUE(RunUntil([&] { return client_->IsConnected(); })) << testing::PrintToString(events_);
    EXPECT_FALSE(client_->Sid().empty());
    EXPECT_TRUE(client_->LastPingRoundTrip());

    const auto reply = Echo(request, serverCipher);
    ASSERT_TRUE(reply) << testing::PrintToString(logs_);
    EXPECT_EQ(reply->value("StatusCode", 0), 200) << reply->dump();
    EXPECT_EQ((*reply)["Content"], request);
    // The client goes first, so stopping the server is not recorded as a disconnect. Clearing the
    // events lets the next pass start from an empty list.
    client_.reset();
    server_.Stop();
    events_.clear();
  }
}

TEST_F(SocketIoInteropTest, ATokenTheServerRefusesIsReportedAsAnError) {
  StartServer({});
  StartClient("bad");
  // Waits for any event at all, so a connection accepted by mistake would fail the next line
  // instead of running into the time limit.
  ASSERT_TRUE(RunUntil([&] { return !events_.empty(); }));
  EXPECT_EQ(events_.front(), "error Invalid token");
  EXPECT_FALSE(client_->IsConnected());
}

TEST_F(SocketIoInteropTest, DeliversPushedObjectsAndBareStrings) {
  StartServer({});
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return client_->IsConnected(); }));
  std::optional<ordered_json> status, message;
  client_->On("ON_GAME_STATUS_CHANGE", [&](const ordered_json& args) { status = args; });
  client_->On("ON_RECEIVE_MESSAGE", [&](const ordered_json& args) { message = args; });
  // Sent only after both handlers are in place, since the server answers it with the two events.
  client_->Emit("PUSH", ordered_json::object());
  ASSERT_TRUE(RunUntil([&] { return status && message; }));
  // Handlers receive the full argument list, and JSON held inside a string is passed on as it
  // came, not decoded.
  EXPECT_EQ(status->dump(), R"([{"Data":"{\"GameStatus\":2}"}])");
  EXPECT_EQ(message->dump(), R"(["{\"Message\":\"hi\"}"])");
}

TEST_F(SocketIoInteropTest, ReconnectsAfterTheServerDisconnectsTheSocket) {
  StartServer({});
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return client_->IsConnected(); }));
  const std::string firstSid = client_->Sid();
  client_->Emit("KICK", ordered_json::object());
  ASSERT_TRUE(RunUntil([&] { return Count("connect") == 2; })) << testing::PrintToString(events_);
  // The client reconnects by itself after a disconnect ordered by the server, and the new
  // connection has a new session id.
  EXPECT_EQ(events_, (std::vector<std::string>{"connect", "disconnect io server disconnect", "connect"}));
  EXPECT_NE(client_->Sid(), firstSid);
}

TEST_F(SocketIoInteropTest, ReconnectsWhenARestartedServerComesBack) {
  StartServer({});
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return client_->IsConnected(); }));
  server_.Stop();
  ASSERT_TRUE(RunUntil([&] { return Count("disconnect transport close") == 1; })) << testing::PrintToString(events_);
  // At least one attempt fails while the server is away.
  ASSERT_TRUE(RunUntil([&] { return events_.size() >= 3; })) << testing::PrintToString(events_);
  NodeServer::Settings samePort;
  // The client keeps dialling the URL it was built with, so the new server must listen on the old
  // port.
  samePort.port = port_;
  StartServer(samePort);
  ASSERT_TRUE(RunUntil([&] { return Count("connect") == 2; })) << testing::PrintToString(events_);
  EXPECT_TRUE(client_->IsConnected());
}

TEST_F(SocketIoInteropTest, DetectsAServerThatStopsPingingAndComesBackAfterwards) {
  NodeServer::Settings quickPings;
  // The client allows the interval plus the timeout, 300 + 200 = 500 ms, between pings. The 1200
  // ms watch below is longer than that, so the link survives it only if pings are arriving and
  // being handled.
  quickPings.pingIntervalMs = 300;
  quickPings.pingTimeoutMs = 200;
  StartServer(quickPings);
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return client_->IsConnected(); }));
  // A few pings answered keep the link up.
  ASSERT_FALSE(RunUntil([&] { return events_.size() > 1; }, std::chrono::milliseconds(1200)));
  server_.Pause();
  ASSERT_TRUE(RunUntil([&] { return events_.size() > 1; })) << testing::PrintToString(events_);
  EXPECT_EQ(events_.at(1), "disconnect ping timeout");
  server_.Resume();
  ASSERT_TRUE(RunUntil([&] { return Count("connect") == 2; })) << testing::PrintToString(events_);
}

TEST_F(SocketIoInteropTest, RefusesAPayloadAboveTheServersLimitAndKeepsTheLink) {
  NodeServer::Settings smallFrames;
  smallFrames.maxPayload = 1000;
  StartServer(smallFrames);
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return client_->IsConnected(); }));
  // The text alone is twice the 1000 allowed, so Emit refuses it on the client. The echo that
  // follows and the single "connect" event show that nothing reached the server to break the link.
  EXPECT_EQ(client_->Emit("ECHO", ordered_json{{"Data", std::string(2000, 'x')}}, [](const ordered_json&) {}),
            EmitResult::TooLarge);
  const auto reply = Echo(ordered_json{{"UserId", 7}}, nullptr);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->value("StatusCode", 0), 200);
  EXPECT_EQ(events_, std::vector<std::string>{"connect"});
}

}  // namespace
}  // namespace tarvolo
