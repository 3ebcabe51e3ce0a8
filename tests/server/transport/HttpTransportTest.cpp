// Plain HTTP on the transport's port: REST requests reach the handler as they came, within the limits.

#include "tests/server/transport/TransportFixture.h"

#include <gmock/gmock.h>

namespace tarvolo::server::testing {
namespace {

// Answers HTTP requests with a fixed 201 and keeps a copy of what the handler was given, so a test
// can compare the raw bytes it sent with what the server made of them. A test starts the server,
// writes requests built by Post through ExchangeHttp, then checks the responses and the list from
// Requests. The list is shared between the handler and the test thread, so both take the mutex.
// Tests of refused input expect that list to stay empty.
class HttpTransportTest : public TransportFixture {
 protected:
  void StartWithRecordingHandler(TransportConfig config = {}) {
    StartServer(config, [this](const HttpRequest& request) {
      std::lock_guard lock(mutex_);
      // Recorded before the throw below, so a request to /boom is in the list as well.
      requests_.push_back(request);
      if (request.path == "/boom") throw std::runtime_error("handler failure");
      // The first literal ends after "ok " and the path follows, so /settings gives {"Data":"ok
      // /settings"}.
      return HttpResponse{201, "application/json", R"({"Data":"ok )" + request.path + "\"}"};
    });
  }
  std::vector<HttpRequest> Requests() {
    std::lock_guard lock(mutex_);
    // The copy is made under the lock, so the caller can walk it while the server is still
    // running.
    return requests_;
  }

 private:
  std::mutex mutex_;
  std::vector<HttpRequest> requests_;
};

// The extra text goes between two header lines, so it must be whole lines that each end in CRLF.
std::string Post(const std::string& path, const std::string& body, const std::string& extra = "") {
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAPIKEY: key-1\r\n" + extra +
         "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + body;
}

TEST_F(HttpTransportTest, PostReachesTheHandlerAndKeepAliveServesTheNext) {
  StartWithRecordingHandler();
  // Both requests are written at once on one connection, so the server must keep the bytes of the
  // second while it answers the first.
  const auto responses =
      ExchangeHttp(Port(), Post("/auth/login?ignored=1", "Data=%7B%22a%22%3A1%7D") + Post("/settings", "Data=x"), 2);
  ASSERT_EQ(responses.size(), 2u);
  EXPECT_EQ(responses[0].status, 201);
  EXPECT_EQ(responses[0].contentType, "application/json");
  EXPECT_EQ(responses[0].body, R"({"Data":"ok /auth/login"})");
  EXPECT_EQ(responses[1].body, R"({"Data":"ok /settings"})");

  const auto requests = Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "POST");
  // The query is not part of the path: ?ignored=1 was sent and is gone here.
  EXPECT_EQ(requests[0].path, "/auth/login");
  EXPECT_EQ(requests[0].body, "Data=%7B%22a%22%3A1%7D") << "the body is handed on as it came";
  // Sent as APIKEY and found under its lower-case name; at() throws if the header is absent, which
  // fails the test.
  EXPECT_EQ(requests[0].headers.at("apikey"), "key-1");
  EXPECT_EQ(requests[0].headers.at("content-type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(requests[0].peer, "127.0.0.1");
}

TEST_F(HttpTransportTest, ClientWaitingForContinueGetsItBeforeTheAnswer) {
  StartWithRecordingHandler();
  // The interim 100 is read as a response of its own, hence two for one request.
  const auto responses = ExchangeHttp(Port(), Post("/auth/login", "Data=x", "Expect: 100-continue\r\n"), 2);
  ASSERT_EQ(responses.size(), 2u);
  EXPECT_EQ(responses[0].status, 100);
  EXPECT_EQ(responses[1].status, 201);
  ASSERT_EQ(Requests().size(), 1u);
  EXPECT_EQ(Requests()[0].body, "Data=x");
}

TEST_F(HttpTransportTest, BadRequestsGetAClearStatusAndNeverReachTheHandler) {
  TransportConfig config;
  config.maxBodyBytes = 1000;
  config.maxHeaderBytes = 2000;
  StartWithRecordingHandler(config);
  struct Case {
    const char* label;
    std::string request;
    int status;
  };
  // The body is one byte over its limit of 1000, and the 3000-byte filler alone passes the header
  // limit of 2000.
  const Case cases[] = {
      {"body over the limit", Post("/auth/login", std::string(1001, 'x')), 413},
      {"headers over the limit", Post("/auth/login", "", "X-Filler: " + std::string(3000, 'y') + "\r\n"), 431},
      {"not HTTP", "HELLO\r\n\r\n", 400},
      {"polling on the socket path", "GET /socket.io/?EIO=4&transport=polling HTTP/1.1\r\nHost: x\r\n\r\n", 400},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.label);
    const auto responses = ExchangeHttp(Port(), bad.request);
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].status, bad.status);
  }
  EXPECT_TRUE(Requests().empty());
}

TEST_F(HttpTransportTest, RequestThatDoesNotCompleteIsCutAfterTheReadTimeout) {
  TransportConfig config;
  config.httpReadTimeout = 50ms;
  StartWithRecordingHandler(config);
  // Ten body bytes are announced and four sent, so the server is left waiting for six more.
  EXPECT_TRUE(ExchangeHttp(Port(), "POST /auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 10\r\n\r\nData").empty());
  // ExchangeHttp also returns nothing when its own wait runs out; the log line shows that the
  // server made the cut.
  EXPECT_TRUE(WaitForLogged("request not complete within 50 ms", 1));
  EXPECT_TRUE(Requests().empty());
}

TEST_F(HttpTransportTest, HandlerThatThrowsGives500AndTheServerGoesOn) {
  StartWithRecordingHandler();
  const auto failed = ExchangeHttp(Port(), Post("/boom", "Data=x"));
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].status, 500);
  EXPECT_EQ(Logged("HTTP handler threw: handler failure"), 1u);
  // ExchangeHttp opens a new connection, so this shows the server surviving, not the old
  // connection.
  const auto next = ExchangeHttp(Port(), Post("/settings", "Data=x"));
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].status, 201);
}

TEST_F(HttpTransportTest, WithoutAHandlerEveryPathIsNotFound) {
  StartServer();
  const auto responses = ExchangeHttp(Port(), Post("/settings", "Data=x"));
  ASSERT_EQ(responses.size(), 1u);
  EXPECT_EQ(responses[0].status, 404);
}

}  // namespace
}  // namespace tarvolo::server::testing
