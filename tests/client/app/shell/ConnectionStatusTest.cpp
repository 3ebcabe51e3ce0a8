/*
 * Plays the server's side of a connection through a fake socket and checks the status line
 * ConnectionStatus gives for it, as a label's text or as strings passed to a callback. The fixture
 * owns the runtime, socket and client; each test puts its own ConnectionStatus over them and calls
 * Start. Delays pass by advancing the runtime, without real waiting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "client/app/shell/ConnectionStatus.h"
#include "client/core/platform/FakeWebSocket.h"
#include "client/core/runtime/Node.h"

namespace tarvolo::qt {
namespace {

using namespace std::chrono_literals;

class ConnectionStatusTest : public ::testing::Test {
 protected:
  void SetUp() override { label = &runtime.stage().SceneRoot().CreateChild("Status").AddComponent<runtime::Text>(); }
  SocketIoClientOptions Options() {
    SocketIoClientOptions options;
    options.serverUrl = "ws://127.0.0.1:7450";
    options.reconnectDelay = 2s;
    options.connectTimeout = 3s;
    options.auth = [] { return nlohmann::ordered_json::object(); };
    return options;
  }
  // Two layers answer in turn: 0 opens the Engine.IO session, then 40 connects Socket.IO. The
  // status shows the second sid, Xy7Ab, not eio1.
  void Handshake() {
    socket.AcceptOpen();
    socket.Receive(R"(0{"sid":"eio1","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})");
    socket.Receive(R"(40{"sid":"Xy7Ab"})");
  }

  // Declared before the client, which is built from runtime and socket and so must be destroyed
  // before them.
  runtime::Runtime runtime;
  FakeWebSocket socket;
  SocketIoClient client{runtime, socket, Options(), {}};
  runtime::Text* label = nullptr;
  std::vector<std::string> reported;
  ConnectionStatus::Report report = [this](const std::string& s) { reported.push_back(s); };
};

TEST_F(ConnectionStatusTest, ShowsConnectingThenTheSessionIdThenALostLink) {
  ConnectionStatus shown(client, label, report);
  shown.Start();
  EXPECT_EQ(label->text, "Connecting…");
  Handshake();
  EXPECT_EQ(label->text, "Connected, sid Xy7Ab");
  socket.EndFromPeer("server restart");
  EXPECT_EQ(label->text.rfind("Disconnected (", 0), 0U) << label->text;
  EXPECT_NE(label->text.find("reconnecting"), std::string::npos);
  // Equals reconnectDelay, so the next attempt is under way before the second handshake.
  runtime.Advance(2s);
  Handshake();
  EXPECT_EQ(label->text, "Connected, sid Xy7Ab");
}

TEST_F(ConnectionStatusTest, AFailedAttemptSaysWhyAndThatItRetries) {
  ConnectionStatus status(client, nullptr, report);
  status.Start();
  socket.EndFromPeer("connection refused");
  ASSERT_GE(reported.size(), 2U);
  EXPECT_EQ(reported.front(), "Connecting…");
  EXPECT_NE(reported.back().find("connection refused"), std::string::npos) << reported.back();
  EXPECT_NE(reported.back().find("retrying"), std::string::npos);
}

TEST_F(ConnectionStatusTest, ALabelWhoseNodeIsGoneIsLeftAlone) {
  ConnectionStatus shown(client, label, report);
  // Takes the label's node away, so the result is read through Current and not through the label
  // pointer.
  runtime.stage().ClearScene();
  shown.Start();
  EXPECT_EQ(shown.Current(), "Connecting…");
}

}  // namespace
}  // namespace tarvolo::qt
