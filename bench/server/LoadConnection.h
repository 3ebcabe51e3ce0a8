#pragma once
// One simulated player of the load generator: a WebSocket to 127.0.0.1 that answers the server's pings,
// sends a Socket.IO CONNECT with its token, then keeps a fixed number of acknowledged requests in flight
// until the run's end (optionally pausing after each acknowledgement), timing each acknowledgement.

#include "bench/server/LoadOptions.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarvolo::bench {

using SteadyTime = std::chrono::steady_clock::time_point;

// The run's timeline, shared read-only by every connection.
struct LoadWindow {
  SteadyTime measureFrom;  // acknowledgements of requests sent from here on are counted
  SteadyTime stopAt;       // no request is sent from here on
};

// Counted per event-loop thread, merged at the end.
struct LoadStats {
  std::uint64_t connected = 0;
  std::uint64_t failed = 0;
  std::uint64_t acknowledged = 0;
  std::vector<std::uint32_t> latencyMicros;
};

class LoadConnection : public std::enable_shared_from_this<LoadConnection> {
 public:
  LoadConnection(boost::asio::io_context& io, const LoadOptions& options, const PlayerScript& player,
                 const LoadWindow& window, LoadStats& stats);

  // Starts connecting after the delay (connections ramp up instead of arriving all at once).
  void Start(std::chrono::microseconds delay);

 private:
  void Connect();
  void ReadNext();
  void OnFrame(std::string_view frame);
  void OnAck(std::string_view digits);
  void WaitForPause();
  void CloseAtStop();
  void SendRequest();
  void Send(std::string frame);
  void WriteNext();
  void Fail();
  void Close();

  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  boost::asio::steady_timer startTimer_;
  boost::asio::steady_timer pauseTimer_;
  boost::beast::flat_buffer buffer_;
  const LoadOptions& options_;
  const PlayerScript& player_;
  const LoadWindow& window_;
  LoadStats& stats_;
  std::string requestBody_;  // ["EVENT",payload]
  std::deque<std::string> outgoing_;
  bool writing_ = false;
  bool done_ = false;
  std::uint64_t nextAckId_ = 0;
  std::unordered_map<std::uint64_t, SteadyTime> sentAt_;
  std::deque<SteadyTime> pauses_;  // when each paused request is due, in order
};

}  // namespace tarvolo::bench
