/*
 * Drives the socket component over a fake WebSocket and a virtual clock, with the test playing the
 * server. A connection takes three steps: the link opens, the engine's open packet is answered
 * with a CONNECT carrying the access token, and the server's own CONNECT answer brings the session
 * id. Pushed frames then run through the component to the handlers registered under the event's
 * name, and emitted frames are read back from the fake. Reconnects and signal checks happen when a
 * test advances the clock, not in real time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/net/MSSocketIOComponent.h"
#include "client/core/platform/FakeWebSocket.h"
#include "client/core/runtime/Runtime.h"
#include "tests/client/core/net/ServerSide.h"
#include "tests/client/core/net/SessionFixture.h"

namespace tarvolo {
namespace {

using std::chrono::seconds;
using ::testing::ElementsAre;

// The component runs on the runtime_ and socket_ declared here, not on the runtime and socket that
// the base fixture's core uses. Frames and clock steps have to go to these two to have an effect.
class MSSocketIOComponentTest : public testing::SessionFixture {
 protected:
  MSSocketIOComponentTest() { manager().AccessToken("token-1"); }

  // Builds the component at the first call, so a test decides when it takes its server entry. The
  // token goes in as a callable, which lets a later token reach the next attempt.
  MSSocketIOComponent& Component() {
    if (!component_) {
      component_ = std::make_unique<MSSocketIOComponent>(runtime_, socket_, core->configuration().currentServer(),
                                                         [this] { return manager().AccessToken(); });
    }
    return *component_;
  }

  // Leaves the sent list empty, so what a test takes from it afterwards is its own traffic without
  // the CONNECT frame.
  void ConnectFully() {
    Component().Connect();
    testing::AcceptConnection(socket_);
    socket_.TakeSent();
  }

  // A handler that records each event it sees as "name data".
  SocketHandler Recorder(std::string label = {}) {
    return MakeSocketHandler(
        [this, label](const SocketEvent& event) { seen_.push_back(label + event.name + " " + event.data.dump()); });
  }

  // Members are destroyed in reverse order, so component_ goes first, while the runtime and socket
  // it works on still exist.
  runtime::Runtime runtime_;
  FakeWebSocket socket_;
  std::unique_ptr<MSSocketIOComponent> component_;
  std::vector<std::string> seen_;
};

TEST_F(MSSocketIOComponentTest, KeepsTheServerEntryItWasBuiltForAndSendsTheCurrentTokenAtEveryAttempt) {
  // Builds the component while the configured address still has port 7450. The change on the next
  // line must not show up in the opened URL.
  Component();
  core->configuration().serverList[0].socketServerURL = "ws://127.0.0.2:1";
  Component().Connect();
  ASSERT_THAT(socket_.openedUrls, ElementsAre("ws://127.0.0.1:7450/socket.io/?EIO=4&transport=websocket"));
  socket_.AcceptOpen();
  socket_.Receive(testing::kEngineOpen);
  EXPECT_THAT(socket_.TakeSent(), ElementsAre(R"(40{"token":"token-1"})"));
  // The two states differ at this point: connected() holds once the CONNECT has gone out,
  // IsConnected() after the server's answer with its sid.
  EXPECT_TRUE(Component().connected());
  EXPECT_FALSE(Component().IsConnected());
  socket_.Receive(R"(40{"sid":"S1"})");
  EXPECT_TRUE(Component().IsConnected());
  EXPECT_EQ(Component().sid(), "S1");

  manager().AccessToken("token-2");
  socket_.EndFromPeer();
  // The component tries again by itself after the peer ends the link. Five seconds on, an attempt
  // is waiting for AcceptOpen.
  runtime_.Advance(seconds(5));
  socket_.AcceptOpen();
  socket_.Receive(testing::kEngineOpen);
  EXPECT_THAT(socket_.TakeSent(), ElementsAre(R"(40{"token":"token-2"})"));

  Component().Close();
  EXPECT_FALSE(Component().connected());
  EXPECT_FALSE(Component().IsConnected());
}

TEST_F(MSSocketIOComponentTest, PushedEventsArriveAsObjectsOfStringMembers) {
  ConnectFully();
  Component().On("ON_RECEIVE_MESSAGE", Recorder());
  testing::Push(socket_, "ON_RECEIVE_MESSAGE", Json{{"Data", "abc"}});
  testing::Push(socket_, "ON_RECEIVE_MESSAGE", "bare text");
  // Members are flattened to text: the object {"A":1} arrives as its JSON text, 5 as "5" and true
  // as "true". The bare string pushed before has no member name and is put under "Data".
  testing::Push(socket_, "ON_RECEIVE_MESSAGE", Json{{"Data", Json{{"A", 1}}}, {"N", 5}, {"B", true}});
  // An event array that holds just the name has no argument, and the handler then gets an empty
  // object.
  socket_.Receive(R"(42["ON_RECEIVE_MESSAGE"])");
  EXPECT_THAT(seen_,
              ElementsAre(R"(ON_RECEIVE_MESSAGE {"Data":"abc"})", R"(ON_RECEIVE_MESSAGE {"Data":"bare text"})",
                          R"(ON_RECEIVE_MESSAGE {"Data":"{\"A\":1}","N":"5","B":"true"})", R"(ON_RECEIVE_MESSAGE {})"));
}

TEST_F(MSSocketIOComponentTest, EmitsTheDataArgumentAsMemberTextsAndConvertsTheAcknowledgement) {
  ConnectFully();
  std::vector<std::string> acks;
  // Acknowledgement ids are counted over the emits that have a callback. LOGIN takes 0 and
  // WITH_ACK takes 1, while PING_ME between them uses none. The id stands right after the packet
  // type 42, hence 420 and 421.
  Component().Emit("LOGIN", Json{{"Data", Json{{"UserId", 7}}}, {"N", 1}},
                   [&](const Json& objects) { acks.push_back(objects.dump()); });
  Component().Emit("PING_ME");
  Component().Emit("WITH_ACK", [&](const Json& objects) { acks.push_back(objects.dump()); });
  EXPECT_THAT(socket_.TakeSent(), ElementsAre(R"(420["LOGIN",{"Data":"{\"UserId\":7}","N":"1"}])", R"(42["PING_ME"])",
                                              R"(421["WITH_ACK"])"));

  testing::Acknowledge(socket_, 0, Json::array({Json{{"Data", "r"}, {"Code", 200}}}));
  // An acknowledgement argument that is no object becomes an empty object, whereas a pushed event
  // would keep such a text under "Data".
  testing::Acknowledge(socket_, 1, Json::array({"not an object"}));
  EXPECT_THAT(acks, ElementsAre(R"([{"Data":"r","Code":"200"}])", R"([{}])"));
}

TEST_F(MSSocketIOComponentTest, OffRemovesOneHandlerAndOnReplaceLeavesOnlyTheNewOne) {
  ConnectFully();
  const SocketHandler first = Recorder("1:");
  const SocketHandler second = Recorder("2:");
  Component().On("EV", first);
  Component().On("EV", second);
  Component().On("OTHER", first);
  // Removal goes by event name and handler together, so the same handler stays registered for
  // OTHER.
  Component().Off("EV", first);
  testing::Push(socket_, "EV", "x");
  testing::Push(socket_, "OTHER", "y");
  EXPECT_THAT(seen_, ElementsAre(R"(2:EV {"Data":"x"})", R"(1:OTHER {"Data":"y"})"));
  EXPECT_EQ(Component().handlers().at("EV").size(), 1U);

  Component().Off("EV", second);
  // The name leaves the map along with its last handler, so no empty list stays behind.
  EXPECT_FALSE(Component().handlers().contains("EV"));
  Component().Off("EV", second);  // no longer registered: nothing happens

  seen_.clear();
  Component().On("OTHER", second);
  // OTHER holds first and second by now. If either survived the replacement, the next push would
  // record more than the one entry.
  Component().OnReplace("OTHER", MakeSocketHandler([this](const SocketEvent&) { seen_.push_back("replaced"); }));
  testing::Push(socket_, "OTHER", "z");
  EXPECT_THAT(seen_, ElementsAre("replaced"));
  EXPECT_EQ(Component().handlers().at("OTHER").size(), 1U);
  EXPECT_EQ(Component().msHandlerCount(), 1U);

  Component().AllOff();
  testing::Push(socket_, "OTHER", "z");
  EXPECT_THAT(seen_, ElementsAre("replaced"));
  EXPECT_TRUE(Component().handlers().empty());
  EXPECT_EQ(Component().msHandlerCount(), 0U);
}

TEST_F(MSSocketIOComponentTest, SessionEventsReachTheirHandlers) {
  Component().On("connect", Recorder());
  Component().On("disconnect", Recorder());
  Component().On("error", Recorder());
  Component().Connect();
  // The link ends before it was ever accepted, which is reported as an error with the reason and
  // not as a disconnect.
  socket_.EndFromPeer("refused");
  runtime_.Advance(seconds(5));
  testing::AcceptConnection(socket_, "S2");
  // This time a session was established, so its end is a disconnect, with "transport close" as the
  // reason.
  socket_.EndFromPeer();
  EXPECT_THAT(seen_, ElementsAre(R"(error {"Data":"refused"})", R"(connect {"sid":"S2"})",
                                 R"(disconnect {"Data":"transport close"})"));
}

TEST_F(MSSocketIOComponentTest, SignalIndicatorIsHiddenEveryFiveSecondsWhileTheLinkIsDown) {
  runtime::Node& signal = runtime_.stage().SceneRoot().CreateChild("signal");
  Component().SetSignalObject(&signal);
  runtime_.Advance(seconds(5));
  EXPECT_FALSE(signal.ActiveSelf()) << "not connected";

  ConnectFully();
  // The check before the connection hid the node, and a check on a live link does not show it
  // again, so the test has to.
  signal.SetActive(true);
  runtime_.Advance(seconds(5));
  EXPECT_TRUE(signal.ActiveSelf()) << "connected with a measured round trip: left as it is";

  socket_.EndFromPeer();
  runtime_.Advance(seconds(4));
  EXPECT_TRUE(signal.ActiveSelf()) << "the next check is due at 10 s";
  runtime_.Advance(seconds(1));
  EXPECT_FALSE(signal.ActiveSelf());

  // No expectation follows: the check comes round once more after the node is destroyed, and
  // getting through it is the test.
  signal.Destroy();
  runtime_.Advance(seconds(5));  // a destroyed indicator is left alone
}

}  // namespace
}  // namespace tarvolo
