/*
 * Turns Asio's and Beast's asynchronous calls into blocking ones with a time limit, for a
 * WebSocket client and a raw HTTP exchange. Each operation is started through RunOn, which drives
 * the client's own io_context on the calling thread until the handler has run or the limit passes.
 * Nothing runs between calls, so pongs and close frames are noticed only while a read is in
 * progress. Connect has to succeed before the send and read methods are of use, and Open bundles
 * it with the Socket.IO greeting.
 */
#include "tests/server/transport/LoopbackClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>

namespace tarvolo::server::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// Runs the loop until the started operation completes or the limit passes; on time-out the socket's
// operations are cancelled and the error is beast::error::timeout.
template <typename Operation>
beast::error_code RunOn(asio::io_context& io, tcp::socket& socket, std::chrono::milliseconds limit,
                        Operation&& start) {
  beast::error_code result = asio::error::would_block;
  bool done = false;
  // A context that ran out of work stays stopped, and without the restart the next run_for would
  // return at once.
  io.restart();
  start([&](beast::error_code error) {
    result = error;
    done = true;
  });
  io.run_for(limit);
  if (!done) {
    beast::error_code ignored;
    // Cancelling makes the pending operation complete with an error, but its handler still has to
    // be run by the loop.
    socket.cancel(ignored);
    io.restart();
    // The handler refers to result and done on this stack frame, so it gets its turn before the
    // function returns.
    io.run_for(1s);
    return beast::error::timeout;
  }
  return result;
}

}  // namespace

WebSocketTestClient::WebSocketTestClient() : ws_(io_) {
  ws_.control_callback([this](websocket::frame_type kind, beast::string_view payload) {
    // The payload view is valid only during the callback, so the text is copied. Pings and close
    // frames come through here too and are left to Beast.
    if (kind == websocket::frame_type::pong) pongs_.emplace_back(payload);
  });
}

template <typename Operation>
beast::error_code WebSocketTestClient::RunBounded(std::chrono::milliseconds limit, Operation&& start) {
  return RunOn(io_, beast::get_lowest_layer(ws_).socket(), limit, std::forward<Operation>(start));
}

bool WebSocketTestClient::Connect(std::uint16_t port, const std::string& target,
                                  std::optional<int> receiveBufferBytes) {
  auto& socket = beast::get_lowest_layer(ws_).socket();
  beast::error_code error;
  socket.open(tcp::v4(), error);
  // Set between open and connect, because the receive window is negotiated when the connection is
  // made.
  if (receiveBufferBytes) socket.set_option(asio::socket_base::receive_buffer_size(*receiveBufferBytes), error);
  const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
  error = RunBounded(kWait, [&](auto done) { socket.async_connect(endpoint, done); });
  if (error) return false;
  error = RunBounded(kWait, [&](auto done) {
    ws_.async_handshake(response_, "127.0.0.1", target, [done](beast::error_code e) { done(e); });
  });
  return !error;
}

bool WebSocketTestClient::SendText(const std::string& frame) {
  // The message type stays set on the stream, so it is chosen before each write; an earlier
  // SendBinary would otherwise make this a binary message.
  ws_.text(true);
  return !RunBounded(kWait, [&](auto done) {
    ws_.async_write(asio::buffer(frame), [done](beast::error_code e, std::size_t) { done(e); });
  });
}

bool WebSocketTestClient::SendBinary(const std::string& bytes) {
  ws_.binary(true);
  return !RunBounded(kWait, [&](auto done) {
    ws_.async_write(asio::buffer(bytes), [done](beast::error_code e, std::size_t) { done(e); });
  });
}

bool WebSocketTestClient::SendFragmented(const std::vector<std::string>& parts) {
  ws_.text(true);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Only the last part carries the final flag: of three parts, the first two leave the message
    // open. With no parts nothing is sent and the result is true.
    const bool last = i + 1 == parts.size();
    const auto error = RunBounded(kWait, [&](auto done) {
      ws_.async_write_some(last, asio::buffer(parts[i]), [done](beast::error_code e, std::size_t) { done(e); });
    });
    if (error) return false;
  }
  return true;
}

bool WebSocketTestClient::SendRawBytes(const std::string& bytes) {
  auto& socket = beast::get_lowest_layer(ws_).socket();
  return !RunBounded(kWait, [&](auto done) {
    asio::async_write(socket, asio::buffer(bytes), [done](beast::error_code e, std::size_t) { done(e); });
  });
}

bool WebSocketTestClient::Ping(const std::string& payload) {
  return !RunBounded(kWait, [&](auto done) {
    // The payload ends at its first NUL, and a control frame holds at most 125 bytes.
    ws_.async_ping(websocket::ping_data(payload.c_str()), [done](beast::error_code e) { done(e); });
  });
}

ReadResult WebSocketTestClient::Read(std::chrono::milliseconds limit) {
  ReadResult result;
  // async_read appends to the buffer, so an earlier frame would otherwise stand in front of this
  // one.
  buffer_.clear();
  result.error = RunBounded(limit, [&](auto done) {
    ws_.async_read(buffer_, [done](beast::error_code e, std::size_t) { done(e); });
  });
  if (!result.error) {
    result.text = beast::buffers_to_string(buffer_.data());
  } else {
    // The reason is filled in by a received close frame; after a time-out on an open connection it
    // stays none.
    result.closeCode = static_cast<websocket::close_code>(ws_.reason().code);
  }
  return result;
}

std::string WebSocketTestClient::ReadText(std::chrono::milliseconds limit) {
  auto result = Read(limit);
  // An empty text frame looks the same as a failed read here; Read tells them apart.
  return result.text.value_or("");
}

std::string WebSocketTestClient::Open(std::uint16_t port, const std::string& connectFrame,
                                      std::optional<int> receiveBufferBytes) {
  if (!Connect(port, "/socket.io/?EIO=4&transport=websocket", receiveBufferBytes)) return "no upgrade";
  // rfind with position 0 is a prefix test. Each stage that fails returns its own text, which then
  // shows up in the caller's failed comparison.
  if (ReadText().rfind("0{", 0) != 0) return "no open packet";
  if (!SendText(connectFrame)) return "CONNECT not sent";
  return ReadText();
}

std::vector<HttpResult> ExchangeHttp(std::uint16_t port, const std::string& rawRequests, std::size_t responses) {
  asio::io_context io;
  tcp::socket socket(io);
  std::vector<HttpResult> results;
  const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
  if (RunOn(io, socket, kWait, [&](auto done) { socket.async_connect(endpoint, done); })) return results;
  if (RunOn(io, socket, kWait, [&](auto done) {
        asio::async_write(socket, asio::buffer(rawRequests), [done](beast::error_code e, std::size_t) { done(e); });
      })) {
    return results;
  }
  // Shared by all the reads: one read may take in bytes of the next response, which a new buffer
  // per response would lose.
  beast::flat_buffer buffer;
  for (std::size_t i = 0; i < responses; ++i) {
    http::response<http::string_body> response;
    if (RunOn(io, socket, kWait, [&](auto done) {
          http::async_read(socket, buffer, response, [done](beast::error_code e, std::size_t) { done(e); });
        })) {
      // Responses already read are kept, so the caller's size check shows how many came.
      break;
    }
    results.push_back({static_cast<int>(response.result_int()), std::string(response[http::field::content_type]),
                       response.body()});
  }
  return results;
}

}  // namespace tarvolo::server::testing
