/*
 * Drives a QtWebSocket against real WebSocket servers on loopback, plain and TLS, inside the
 * test's own event loop. Signals from the network arrive only while RunEventsUntil or RunEventsFor
 * turns that loop. Recorder turns the socket's callbacks into counts and lists, which the tests
 * compare with what the peer saw. An expected event is awaited by a condition; to show that
 * nothing more comes, the loop first runs for a fixed time.
 */
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QSslConfiguration>
#include <QWebSocket>
#include <QWebSocketServer>
#include <memory>
#include <string>
#include <vector>

#include "client/app/adapters/QtWebSocket.h"
#include "tests/client/app/adapters/EventLoopWait.h"
#include "tests/client/app/adapters/SelfSignedCertificate.h"

namespace tarvolo::qt {
namespace {

using tarvolo::testing::RunEventsFor;
using tarvolo::testing::RunEventsUntil;

// A loopback WebSocket server that keeps its peers and records what they send.
class LoopbackPeer {
 public:
  LoopbackPeer() : server_(QStringLiteral("test"), QWebSocketServer::NonSecureMode) {
    // Port 0 lets the system pick a free port, which Url() then reads back, so tests running side
    // by side do not collide.
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QWebSocketServer::newConnection, [this] {
      // One signal may stand for several waiting connections, so the queue is emptied until it
      // gives null.
      while (QWebSocket* peer = server_.nextPendingConnection()) {
        // The server stays the owner of its sockets; these pointers hold until server_ is
        // destroyed.
        peers.push_back(peer);
        QObject::connect(peer, &QWebSocket::textMessageReceived,
                         [this](const QString& text) { received.push_back(text.toStdString()); });
      }
    });
  }
  std::string Url() const { return "ws://127.0.0.1:" + std::to_string(server_.serverPort()) + "/socket.io/"; }
  // Needs at least one accepted connection, so tests call OpenToPeer() first.
  QWebSocket& Last() { return *peers.back(); }

  std::vector<QWebSocket*> peers;
  std::vector<std::string> received;

 private:
  QWebSocketServer server_;
};

struct Recorder {
  // The callbacks hold this recorder's address, so it must outlive the socket they are given to.
  // Each view is copied into a string, since it need not stay valid after the call.
  WebSocketCallbacks Callbacks() {
    return {[this] { ++opens; }, [this](std::string_view text) { texts.emplace_back(text); },
            [this](std::string_view bytes) { binaries.emplace_back(bytes); },
            [this](std::string_view reason) { closes.emplace_back(reason); }};
  }
  int opens = 0;
  std::vector<std::string> texts;
  std::vector<std::string> binaries;
  std::vector<std::string> closes;
};

class QtWebSocketTest : public ::testing::Test {
 protected:
  void SetUp() override { socket.SetCallbacks(recorder.Callbacks()); }
  // Waits for both ends, because the client's open and the server's newConnection are separate
  // events. It expects exactly one open, so it suits only the first link of a test.
  void OpenToPeer() {
    socket.Open(peer.Url());
    ASSERT_TRUE(RunEventsUntil([&] { return recorder.opens == 1 && !peer.peers.empty(); }));
  }

  LoopbackPeer peer;
  Recorder recorder;
  // Declared last and so destroyed first, while the recorder and the peer its callbacks use still
  // exist.
  QtWebSocket socket;
};

TEST_F(QtWebSocketTest, CarriesTextBothWaysAndBinaryIn) {
  OpenToPeer();
  socket.SendText("40{\"token\":\"é\"}");
  peer.Last().sendTextMessage(QStringLiteral("0{\"sid\":\"x\"}"));
  peer.Last().sendBinaryMessage(QByteArray("\x01\x02", 2));
  // The peer sent its text before the binary message on the same link, so once the binary is in,
  // the text is too and needs no wait of its own.
  ASSERT_TRUE(RunEventsUntil([&] { return !peer.received.empty() && !recorder.binaries.empty(); }));
  EXPECT_EQ(peer.received, std::vector<std::string>{"40{\"token\":\"é\"}"});
  EXPECT_EQ(recorder.texts, std::vector<std::string>{"0{\"sid\":\"x\"}"});
  EXPECT_EQ(recorder.binaries, std::vector<std::string>{std::string("\x01\x02", 2)});
  EXPECT_TRUE(recorder.closes.empty());
}

TEST_F(QtWebSocketTest, PeerClosingEndsTheLinkOnce) {
  OpenToPeer();
  peer.Last().close(QWebSocketProtocol::CloseCodeGoingAway, QStringLiteral("server restart"));
  ASSERT_TRUE(RunEventsUntil([&] { return !recorder.closes.empty(); }));
  // Time for a second report of the same close to show up, which the count below would catch.
  RunEventsFor(100);
  ASSERT_EQ(recorder.closes.size(), 1U);
  EXPECT_EQ(recorder.closes[0], "server restart");
}

TEST_F(QtWebSocketTest, FailedAttemptsEndOnceWithAReasonAndNeverInsideOpen) {
  // Three ways to fail: a port where no server is expected, a scheme that is not WebSocket, and
  // text that is no address.
  const std::vector<std::string> unreachable = {"ws://127.0.0.1:1/socket.io/", "http://127.0.0.1/", "not a url"};
  for (const std::string& url : unreachable) {
    SCOPED_TRACE(url);
    recorder.closes.clear();
    socket.Open(url);
    // Even an address that can be refused at once is reported later from the event loop, so a
    // caller is not called back while still inside Open().
    EXPECT_TRUE(recorder.closes.empty());
    ASSERT_TRUE(RunEventsUntil([&] { return !recorder.closes.empty(); }));
    RunEventsFor(50);
    EXPECT_EQ(recorder.closes.size(), 1U);
    EXPECT_FALSE(recorder.closes[0].empty());
  }
  EXPECT_EQ(recorder.opens, 0);
}

TEST_F(QtWebSocketTest, NothingFollowsClose) {
  OpenToPeer();
  socket.Close();
  // The loop has not run since Close(), so the peer has not handled the close yet when it sends
  // these.
  peer.Last().sendTextMessage(QStringLiteral("late"));
  peer.Last().close();
  RunEventsFor(200);
  EXPECT_TRUE(recorder.texts.empty());
  EXPECT_TRUE(recorder.closes.empty());
  socket.SendText("after close");
  RunEventsFor(50);
  EXPECT_TRUE(peer.received.empty());
}

TEST_F(QtWebSocketTest, ANewOpenReplacesTheOldLinkSilently) {
  OpenToPeer();
  // Taken now, because after the second Open() Last() gives the new connection.
  QWebSocket& first = peer.Last();
  socket.Open(peer.Url());
  ASSERT_TRUE(RunEventsUntil([&] { return recorder.opens == 2 && peer.peers.size() == 2; }));
  first.sendTextMessage(QStringLiteral("from the old link"));
  RunEventsFor(100);
  EXPECT_TRUE(recorder.texts.empty());
  EXPECT_TRUE(recorder.closes.empty());
  socket.SendText("on the new link");
  ASSERT_TRUE(RunEventsUntil([&] { return !peer.received.empty(); }));
  EXPECT_EQ(peer.received, std::vector<std::string>{"on the new link"});
}

TEST_F(QtWebSocketTest, ACallbackMayCloseOrReopen) {
  // The slots are open, text, binary and close; the two left empty are not needed here. The failed
  // attempt runs the close callback, which opens the real peer, whose open callback closes the
  // link again.
  socket.SetCallbacks({[this] { socket.Close(); }, {}, {}, [this](std::string_view) { socket.Open(peer.Url()); }});
  socket.Open("ws://127.0.0.1:1/");
  ASSERT_TRUE(RunEventsUntil([&] { return !peer.peers.empty(); }));
  RunEventsFor(100);
  // If Close() reported back, the close callback would open another link and this count would grow
  // past 1.
  EXPECT_EQ(peer.peers.size(), 1U);
}

// A TLS WebSocket server on loopback with a fresh self-signed certificate.
class QtSecureWebSocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(selfSigned.certificate.isNull());
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(selfSigned.certificate);
    tls.setPrivateKey(selfSigned.key);
    server.setSslConfiguration(tls);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&server, &QWebSocketServer::newConnection, [this] {
      while (QWebSocket* peer = server.nextPendingConnection()) {
        ++accepted;
        // Echoes each text to its sender, so one SendText() proves both directions.
        QObject::connect(peer, &QWebSocket::textMessageReceived,
                         [peer](const QString& text) { peer->sendTextMessage(text); });
      }
    });
    socket.SetCallbacks(recorder.Callbacks());
  }
  // The default configuration is shared by the whole process; without this, the certificate
  // trusted in one test would stay trusted in the next.
  void TearDown() override { QSslConfiguration::setDefaultConfiguration(systemDefault); }
  std::string Url() const { return "wss://127.0.0.1:" + std::to_string(server.serverPort()) + "/socket.io/"; }

  const QSslConfiguration systemDefault = QSslConfiguration::defaultConfiguration();
  const tarvolo::testing::SelfSigned selfSigned = tarvolo::testing::MakeSelfSignedCertificate();
  QWebSocketServer server{QStringLiteral("tls"), QWebSocketServer::SecureMode};
  int accepted = 0;
  Recorder recorder;
  QtWebSocket socket;
};

TEST_F(QtSecureWebSocketTest, AServerWhoseCertificateIsNotTrustedIsRefused) {
  socket.Open(Url());
  ASSERT_TRUE(RunEventsUntil([&] { return !recorder.closes.empty(); }));
  EXPECT_EQ(recorder.opens, 0);
  // The client gives up during the TLS handshake, before it asks for a WebSocket, so the server
  // has no connection to hand out.
  EXPECT_EQ(accepted, 0);
  EXPECT_FALSE(recorder.closes[0].empty());
}

TEST_F(QtSecureWebSocketTest, ATrustedServerCarriesText) {
  QSslConfiguration trusting = systemDefault;
  trusting.addCaCertificate(selfSigned.certificate);
  // Set before Open(), so that the connection starts with the added certificate among its
  // authorities.
  QSslConfiguration::setDefaultConfiguration(trusting);
  socket.Open(Url());
  // A close ends the wait too, so a refused link fails at once on the next line, with its reason,
  // instead of using up the whole wait.
  ASSERT_TRUE(RunEventsUntil([&] { return recorder.opens == 1 || !recorder.closes.empty(); }));
  ASSERT_TRUE(recorder.closes.empty()) << recorder.closes[0];
  socket.SendText("2probe");
  ASSERT_TRUE(RunEventsUntil([&] { return !recorder.texts.empty(); }));
  EXPECT_EQ(recorder.texts, std::vector<std::string>{"2probe"});
}

}  // namespace
}  // namespace tarvolo::qt
