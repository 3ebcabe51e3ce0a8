/*
 * Runs QtHttp against a real server on the loopback address in the same process, so each wait has
 * to run the event loop for the server and the callback alike. A test sets up the HttpResponder,
 * sends through Post and waits in Completed until the callback has stored an HttpCompletion. It
 * then compares what the server received with what the client was told. The TLS test has a
 * responder of its own and changes the process-wide SSL default halfway through.
 */
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/app/adapters/QtHttp.h"
#include "tests/client/app/adapters/EventLoopWait.h"
#include "tests/client/app/adapters/SelfSignedCertificate.h"

namespace tarvolo::qt {
namespace {

using tarvolo::testing::RunEventsFor;
using tarvolo::testing::RunEventsUntil;

// A tiny HTTP/1.1 responder on loopback (over TLS when given a configuration): reads one request (headers and
// a Content-Length body), keeps it, and answers with the configured status and body, or not at all when `silent`.
class HttpResponder {
 public:
  explicit HttpResponder(std::optional<QSslConfiguration> tls = std::nullopt) {
    if (tls) {
      auto secure = std::make_unique<QSslServer>();
      secure->setSslConfiguration(*tls);
      server_ = std::move(secure);
    } else {
      server_ = std::make_unique<QTcpServer>();
    }
    // Port 0 lets the system choose a free port, which Url reads back from the server, so parallel
    // test runs do not collide.
    server_->listen(QHostAddress::LocalHost, 0);
    // This signal comes once a connection is in the queue; for QSslServer that is after the
    // encryption handshake, so a client that breaks off the handshake is not counted.
    QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, [this] {
      while (QTcpSocket* peer = server_->nextPendingConnection()) {
        ++accepted;
        QObject::connect(peer, &QTcpSocket::readyRead, [this, peer] { Read(*peer); });
      }
    });
    scheme_ = tls ? "https" : "http";
  }
  std::string Url(const std::string& path = "api/login") const {
    return scheme_ + "://127.0.0.1:" + std::to_string(server_->serverPort()) + "/" + path;
  }

  int accepted = 0;
  int status = 200;
  QByteArray reply = "{\"Data\":\"ok\"}";
  bool silent = false;
  QByteArray head;  // the request line and headers
  QByteArray body;
  bool complete = false;

 private:
  // Runs for every chunk that arrives. Data gathers in buffer_, and the early returns wait for the
  // next chunk until first the blank line and then the whole body is there.
  void Read(QTcpSocket& peer) {
    buffer_ += peer.readAll();
    const qsizetype end = buffer_.indexOf("\r\n\r\n");
    if (end < 0) return;
    head = buffer_.left(end);
    qsizetype length = 0;
    for (const QByteArray& line : head.split('\n')) {
      // 15 is the length of "content-length:". Splitting at the line feed leaves a carriage return
      // at the end of the line, which trimmed() removes before the number is read.
      if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
    }
    // The 4 is the blank line's "\r\n\r\n": with headers of 200 bytes and a body of 14, the
    // request is whole at 218 bytes.
    if (buffer_.size() < end + 4 + length) return;
    body = buffer_.mid(end + 4, length);
    // Set before the silent check, so a test can tell that the request arrived even though no
    // answer follows.
    complete = true;
    if (silent) return;
    peer.write("HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: application/json\r\n" +
               "Content-Length: " + QByteArray::number(reply.size()) + "\r\nConnection: close\r\n\r\n" + reply);
    // Qt closes the socket after the pending data has been written, so the reply is not cut off.
    peer.disconnectFromHost();
  }

  std::unique_ptr<QTcpServer> server_;
  std::string scheme_;
  QByteArray buffer_;
};

// The body is already percent-encoded and must reach the server as it stands; encoding it again
// would turn %2B into %252B.
HttpPost FormPost(std::string url) {
  HttpPost post;
  post.url = std::move(url);
  post.body = "Data=abc%2B%3D";
  post.headers = {{"APIKEY", "4829173650"}};
  return post;
}

class QtHttpTest : public ::testing::Test {
 protected:
  void Post(HttpPost post) {
    http->Post(std::move(post), [this](const HttpCompletion& c) {
      ++completions;
      completion = c;
    });
    // Set after the call returns, so a callback that finds it false was run from inside Post.
    postReturned = true;
  }
  // Gives false when the default deadline of RunEventsUntil passes. The count is not reset here,
  // so a test that posts repeatedly has to zero it before each post, or the wait ends at once.
  bool Completed() {
    return RunEventsUntil([&] { return completions > 0; });
  }

  HttpResponder responder;
  std::unique_ptr<QtHttp> http = std::make_unique<QtHttp>();
  int completions = 0;
  bool postReturned = false;
  std::optional<HttpCompletion> completion;
};

TEST_F(QtHttpTest, PostsTheFormWithItsHeaderAndReportsTheAnswer) {
  Post(FormPost(responder.Url()));
  ASSERT_TRUE(Completed());
  const QByteArray head = responder.head.toLower();
  EXPECT_TRUE(head.startsWith("post /api/login http/1.1")) << head.toStdString();
  EXPECT_TRUE(head.contains("content-type: application/x-www-form-urlencoded"));
  EXPECT_TRUE(head.contains("apikey: 4829173650"));
  EXPECT_EQ(responder.body, "Data=abc%2B%3D");

  EXPECT_FALSE(completion->isNetworkError);
  EXPECT_FALSE(completion->isHttpError);
  EXPECT_EQ(completion->responseCode, 200);
  EXPECT_EQ(completion->error, "");
  EXPECT_EQ(completion->body, "{\"Data\":\"ok\"}");
  // The counts cover the bodies without headers: the form has 14 bytes and the reply 13.
  EXPECT_EQ(completion->uploadedBytes, 14U);
  EXPECT_EQ(completion->downloadedBytes, 13U);
  EXPECT_EQ(completions, 1);
}

TEST_F(QtHttpTest, StatusesFromTheServerAreHttpErrorsFromFourHundredOn) {
  struct Case {
    int status;
    bool httpError;
  };
  // 201 and 400 lie on either side of the limit. An error status is still an answer from the
  // server: it keeps its code and body and is not a network error, but it does get an error text.
  for (const Case& c : {Case{201, false}, Case{400, true}, Case{401, true}, Case{404, true}, Case{500, true}}) {
    SCOPED_TRACE(c.status);
    responder.status = c.status;
    responder.reply = "{\"message\":\"no\"}";
    completions = 0;
    Post(FormPost(responder.Url()));
    ASSERT_TRUE(Completed());
    EXPECT_EQ(completion->responseCode, c.status);
    EXPECT_EQ(completion->isHttpError, c.httpError);
    EXPECT_FALSE(completion->isNetworkError);
    EXPECT_EQ(completion->error.empty(), !c.httpError);
    EXPECT_EQ(completion->body, "{\"message\":\"no\"}");
  }
}

TEST_F(QtHttpTest, UnreachableOrRefusedAddressesAreNetworkErrorsDeliveredAfterPostReturns) {
  // A port where no server is expected, a scheme that is not HTTP, and a text that is no URL. The
  // last two can be recognised without any traffic, yet their failure must also arrive from the
  // event loop, which the callback checks through postReturned.
  for (const std::string& url :
       {std::string("http://127.0.0.1:1/api"), std::string("ftp://127.0.0.1/x"), std::string("no address")}) {
    SCOPED_TRACE(url);
    completions = 0;
    postReturned = false;
    http->Post(FormPost(url), [this](const HttpCompletion& c) {
      EXPECT_TRUE(postReturned);
      ++completions;
      completion = c;
    });
    postReturned = true;
    ASSERT_TRUE(Completed());
    EXPECT_TRUE(completion->isNetworkError);
    EXPECT_FALSE(completion->isHttpError);
    EXPECT_EQ(completion->responseCode, 0);
    EXPECT_FALSE(completion->error.empty());
  }
}

TEST_F(QtHttpTest, AServerThatNeverAnswersEndsAsANetworkErrorAtTheTimeOut) {
  // The short limit replaces the default adapter, so the test ends well before the deadline of the
  // wait.
  http = std::make_unique<QtHttp>(std::chrono::milliseconds(200));
  responder.silent = true;
  Post(FormPost(responder.Url()));
  ASSERT_TRUE(Completed());
  // The request did arrive, so the failure comes from the missing answer and not from the
  // connection.
  EXPECT_TRUE(responder.complete);
  EXPECT_TRUE(completion->isNetworkError);
  EXPECT_EQ(completion->responseCode, 0);
  EXPECT_EQ(completion->error, "no answer from the server within 200 ms");
}

TEST_F(QtHttpTest, DestroyingTheAdapterDropsWhatIsInFlight) {
  responder.silent = true;
  Post(FormPost(responder.Url()));
  // Waits until the server has the whole request, so that the adapter is destroyed with a request
  // really open.
  ASSERT_TRUE(RunEventsUntil([&] { return responder.complete; }));
  http.reset();
  // Gives a late callback time to show; it would raise the count.
  RunEventsFor(100);
  EXPECT_EQ(completions, 0);
}

TEST(QtHttpsTest, AnUntrustedCertificateIsANetworkErrorAndATrustedOneAnswers) {
  const tarvolo::testing::SelfSigned selfSigned = tarvolo::testing::MakeSelfSignedCertificate();
  // Kept so that the process-wide default can be put back after the trusted call; tests that run
  // later would otherwise inherit the added certificate.
  const QSslConfiguration systemDefault = QSslConfiguration::defaultConfiguration();
  QSslConfiguration tls = systemDefault;
  tls.setLocalCertificate(selfSigned.certificate);
  tls.setPrivateKey(selfSigned.key);
  HttpResponder responder(tls);
  std::optional<HttpCompletion> completion;
  // Each call makes a new adapter, so the second one reuses no connection or state of the first.
  // The adapter lives until the wait is over, since destroying it drops the request. A failed
  // ASSERT leaves the lambda, not the test.
  const auto post = [&] {
    completion.reset();
    QtHttp http;
    http.Post(FormPost(responder.Url()), [&](const HttpCompletion& c) { completion = c; });
    ASSERT_TRUE(RunEventsUntil([&] { return completion.has_value(); }));
  };

  post();
  EXPECT_TRUE(completion->isNetworkError);
  EXPECT_FALSE(completion->error.empty());
  // The handshake failed first, so the form must not have reached the server.
  EXPECT_FALSE(responder.complete);

  QSslConfiguration trusting = systemDefault;
  trusting.addCaCertificate(selfSigned.certificate);
  QSslConfiguration::setDefaultConfiguration(trusting);
  post();
  // Restored before the expectations, so a failing one cannot leave the changed default behind.
  QSslConfiguration::setDefaultConfiguration(systemDefault);
  EXPECT_FALSE(completion->isNetworkError) << completion->error;
  EXPECT_EQ(completion->responseCode, 200);
  EXPECT_EQ(completion->body, "{\"Data\":\"ok\"}");
  EXPECT_EQ(responder.body, "Data=abc%2B%3D");
}

}  // namespace
}  // namespace tarvolo::qt
