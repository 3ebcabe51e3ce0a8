/*
 * Acts as one Socket.IO client that sends requests over a WebSocket and records how long their
 * acknowledgements take. Control passes through asynchronous handlers: the start timer leads to
 * Connect, ReadNext hands frames to OnFrame, the server's confirmation releases the first
 * requests, and acknowledgements release later ones. sentAt_ holds the requests still awaiting an
 * answer, and pauses_ the times when further ones are due. The object must be owned by a
 * shared_ptr before Start, because the handlers keep it alive through shared_from_this.
 */
#include "bench/server/LoadConnection.h"

#include <boost/asio/ip/tcp.hpp>
#include <nlohmann/json.hpp>

#include <charconv>

namespace tarvolo::bench {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

LoadConnection::LoadConnection(asio::io_context& io, const LoadOptions& options, const PlayerScript& player,
                               const LoadWindow& window, LoadStats& stats)
    : ws_(io), startTimer_(io), pauseTimer_(io), options_(options), player_(player), window_(window), stats_(stats) {
  // The body is the same for each request, so it is built once. The event name is dumped to get
  // its JSON quotes, while the payload is JSON text already: event "E" with payload {} gives
  // ["E",{}].
  requestBody_ = "[" + nlohmann::json(options.event).dump() + "," + player.payload + "]";
}

void LoadConnection::Start(std::chrono::microseconds delay) {
  startTimer_.expires_after(delay);
  startTimer_.async_wait([self = shared_from_this()](beast::error_code error) {
    if (!error) self->Connect();
  });
}

void LoadConnection::Connect() {
  auto& stream = beast::get_lowest_layer(ws_);
  // One limit of ten seconds covers both the TCP connect and the WebSocket handshake. It is lifted
  // after the handshake, or it would cut off the session itself.
  stream.expires_after(std::chrono::seconds(10));
  const tcp::endpoint server(asio::ip::make_address_v4("127.0.0.1"), options_.port);
  stream.async_connect(server, [self = shared_from_this()](beast::error_code error) {
    if (error) return self->Fail();
    beast::error_code ignored;
    // Without this option small frames could be held back to be merged, and that wait would show
    // up in the latencies.
    beast::get_lowest_layer(self->ws_).socket().set_option(tcp::no_delay(true), ignored);
    self->ws_.async_handshake("127.0.0.1", "/socket.io/?EIO=4&transport=websocket",
                              [self](beast::error_code handshakeError) {
                                if (handshakeError) return self->Fail();
                                beast::get_lowest_layer(self->ws_).expires_never();
                                self->ReadNext();
                              });
  });
}

void LoadConnection::ReadNext() {
  ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
    if (error) {
      // A read that ends because Close shut the socket is expected and must not count as a
      // failure.
      if (!self->done_) self->Fail();
      return;
    }
    const auto bytes = self->buffer_.data();
    self->OnFrame(std::string_view(static_cast<const char*>(bytes.data()), bytes.size()));
    // The frame passed to OnFrame points into buffer_, so the bytes are released after it returns
    // and before the next read.
    self->buffer_.consume(self->buffer_.size());
    if (!self->done_) self->ReadNext();
  });
}

void LoadConnection::OnFrame(std::string_view frame) {
  // "2" is the Engine.IO ping; a client that leaves it without the "3" is dropped by the server.
  if (frame == "2") {
    Send("3");
  } else if (frame.rfind("0{", 0) == 0) {
    Send("40" + nlohmann::json{{"token", player_.token}}.dump());
  } else if (frame.rfind("40", 0) == 0) {
    ++stats_.connected;
    // This sets the number of requests under way; with no pause, an acknowledgement before the
    // stop time replaces its request with one new one.
    for (int i = 0; i < options_.inFlight; ++i) SendRequest();
    // With no requests there is no acknowledgement to lead to Close, so a timer has to end the
    // connection.
    if (options_.inFlight == 0) CloseAtStop();
  } else if (frame.rfind("43", 0) == 0) {
    OnAck(frame.substr(2));
  } else if (frame.rfind("44", 0) == 0 || frame == "41") {
    Fail();
  }
}

void LoadConnection::OnAck(std::string_view digits) {
  std::uint64_t id = 0;
  // Parsing stops at the first character that is not a digit: the frame 4312[...] arrives here as
  // 12[...] and gives id 12.
  std::from_chars(digits.data(), digits.data() + digits.size(), id);
  const auto sent = sentAt_.find(id);
  if (sent == sentAt_.end()) return;
  const auto now = std::chrono::steady_clock::now();
  // A sample counts if it was sent no earlier than measureFrom and answered by stopAt, so a
  // request from before the measurement is left out even when its answer falls inside.
  if (sent->second >= window_.measureFrom && now <= window_.stopAt) {
    ++stats_.acknowledged;
    stats_.latencyMicros.push_back(static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(now - sent->second).count()));
  }
  sentAt_.erase(sent);
  if (now >= window_.stopAt) {
    if (sentAt_.empty()) Close();
  } else if (options_.pause.count() == 0) {
    SendRequest();
  } else {
    // The same pause is added to a rising clock, so the queue stays in time order and one timer on
    // its front is enough.
    pauses_.push_back(now + options_.pause);
    // A longer queue already has a wait running, and its handler goes on to the next entry.
    if (pauses_.size() == 1) WaitForPause();
  }
}

void LoadConnection::WaitForPause() {
  pauseTimer_.expires_at(pauses_.front());
  pauseTimer_.async_wait([self = shared_from_this()](beast::error_code error) {
    if (error || self->done_) return;
    self->pauses_.pop_front();
    if (std::chrono::steady_clock::now() >= self->window_.stopAt) {
      if (self->sentAt_.empty() && self->pauses_.empty()) self->Close();
      return;
    }
    self->SendRequest();
    if (!self->pauses_.empty()) self->WaitForPause();
  });
}

void LoadConnection::CloseAtStop() {
  // startTimer_ is free for reuse, as its first wait has finished before a connection can exist.
  startTimer_.expires_at(window_.stopAt);
  startTimer_.async_wait([self = shared_from_this()](beast::error_code error) {
    if (!error) self->Close();
  });
}

void LoadConnection::SendRequest() {
  const std::uint64_t id = nextAckId_++;
  // The time is taken before the frame is queued, so waiting behind other frames in outgoing_ is
  // part of the latency.
  sentAt_[id] = std::chrono::steady_clock::now();
  Send("42" + std::to_string(id) + requestBody_);
}

void LoadConnection::Send(std::string frame) {
  if (done_) return;
  outgoing_.push_back(std::move(frame));
  // A WebSocket stream allows one write at a time; while one is running, its handler picks up the
  // frame just queued.
  if (!writing_) WriteNext();
}

void LoadConnection::WriteNext() {
  writing_ = true;
  ws_.text(true);
  ws_.async_write(asio::buffer(outgoing_.front()), [self = shared_from_this()](beast::error_code error, std::size_t) {
    self->writing_ = false;
    if (self->done_) return;
    if (error) return self->Fail();
    // The frame is removed after its write has finished, because async_write reads from the
    // string's own memory.
    self->outgoing_.pop_front();
    if (!self->outgoing_.empty()) self->WriteNext();
  });
}

void LoadConnection::Fail() {
  // This check keeps a connection from being counted as failed twice, or after an ordinary close.
  if (done_) return;
  ++stats_.failed;
  Close();
}

void LoadConnection::Close() {
  if (done_) return;
  // done_ is set before the socket and timers are stopped, so the handlers which then run with an
  // error see a finished connection and start nothing new.
  done_ = true;
  beast::error_code ignored;
  beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
  beast::get_lowest_layer(ws_).socket().close(ignored);
  pauseTimer_.cancel();
  startTimer_.cancel();
}

}  // namespace tarvolo::bench
