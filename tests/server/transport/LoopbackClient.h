#pragma once
// Test clients on loopback: a WebSocket client speaking raw frames and a one-shot HTTP client. Every
// wait is bounded; a wait that runs out reports failure instead of hanging the test.

#include <boost/asio/io_context.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvolo::server::testing {

using namespace std::chrono_literals;

inline constexpr auto kWait = 5s;

struct ReadResult {
  std::optional<std::string> text;         // the frame, when one came
  boost::beast::error_code error;          // why none came (closed, time-out, ...)
  boost::beast::websocket::close_code closeCode = boost::beast::websocket::close_code::none;
};

class WebSocketTestClient {
 public:
  WebSocketTestClient();

  // Connects and asks for the upgrade; the server's HTTP response is kept either way.
  bool Connect(std::uint16_t port, const std::string& target = "/socket.io/?EIO=4&transport=websocket",
               std::optional<int> receiveBufferBytes = std::nullopt);
  const boost::beast::websocket::response_type& HandshakeResponse() const { return response_; }

  bool SendText(const std::string& frame);
  bool SendBinary(const std::string& bytes);
  // One text message in several WebSocket frames, one per part.
  bool SendFragmented(const std::vector<std::string>& parts);
  // Bytes written as they stand, below the WebSocket layer: frames the client library would never make.
  bool SendRawBytes(const std::string& bytes);
  // A WebSocket ping; the pong is seen by a later Read (see Pongs).
  bool Ping(const std::string& payload);
  // The payloads of the pongs read so far.
  const std::vector<std::string>& Pongs() const { return pongs_; }
  ReadResult Read(std::chrono::milliseconds limit = kWait);
  // The next frame's text, or "" when none came.
  std::string ReadText(std::chrono::milliseconds limit = kWait);

  // Connects, reads the open packet, sends CONNECT with `auth` and reads the reply.
  std::string Open(std::uint16_t port, const std::string& connectFrame = R"(40{"token":"t"})",
                   std::optional<int> receiveBufferBytes = std::nullopt);

 private:
  template <typename Operation>
  boost::beast::error_code RunBounded(std::chrono::milliseconds limit, Operation&& start);

  boost::asio::io_context io_;
  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  boost::beast::websocket::response_type response_;
  boost::beast::flat_buffer buffer_;
  std::vector<std::string> pongs_;
};

struct HttpResult {
  int status = 0;
  std::string contentType;
  std::string body;
};

// Sends the raw request bytes on a fresh connection and reads the responses, one per expected count.
std::vector<HttpResult> ExchangeHttp(std::uint16_t port, const std::string& rawRequests, std::size_t responses = 1);

}  // namespace tarvolo::server::testing
