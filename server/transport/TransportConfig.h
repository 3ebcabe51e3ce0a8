#pragma once
// Everything the transport can be tuned by: where it listens, the Engine.IO heartbeat it announces,
// and the limits that keep one client from holding memory or time without end.

#include "server/transport/SocketApplication.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tarvolo::server {

// Receives one line per notable event (refusals, drops, time-outs); called on the event-loop thread.
using TransportLog = std::function<void(std::string_view line)>;

struct TransportConfig {
  std::string address = "127.0.0.1";
  std::uint16_t port = 0;  // 0 picks a free port; TransportServer::Port() tells which

  // Announced in the Engine.IO open packet and enforced: a ping every pingInterval, and the link closes
  // when its pong has not come pingTimeout later. A frame over maxPayload bytes closes the link.
  std::chrono::milliseconds pingInterval{25000};
  std::chrono::milliseconds pingTimeout{20000};
  std::size_t maxPayload = 1000000;

  // A link that has not completed a Socket.IO CONNECT by then is closed.
  std::chrono::milliseconds connectTimeout{45000};

  // Plain HTTP: each request (headers and body) must arrive within httpReadTimeout, also while a kept-alive
  // connection waits for its next request.
  std::chrono::milliseconds httpReadTimeout{15000};
  std::size_t maxHeaderBytes = 16 * 1024;
  std::size_t maxBodyBytes = 1000000;

  // The WebSocket opening and closing handshakes.
  std::chrono::milliseconds handshakeTimeout{10000};

  // Bytes waiting to be written to one link; a link whose backlog would grow past this is dropped.
  std::size_t sendQueueBytes = 4 * 1024 * 1024;
  // The links' reads and writes of one round of the event loop go to the kernel together through an
  // io_uring, where the kernel gives one; otherwise, or when false, each link reads and writes its socket
  // itself.
  bool useIoRing = true;

  // Events accepted per link: a token bucket refilled at eventsPerSecond, holding at most eventBurst.
  // eventsPerSecond 0 turns the limit off. An event over the limit never reaches the application; it is
  // logged (one line per link and second at most) and, when it asked for an acknowledgement and
  // rateLimitedReply is set, answered with what rateLimitedReply gives for its name. Otherwise it is ignored.
  double eventsPerSecond = 100;
  double eventBurst = 200;
  std::function<Json(const std::string& eventName)> rateLimitedReply;

  // How long Stop() lets open connections finish their closing handshake before it cuts them.
  std::chrono::milliseconds stopGrace{1000};

  TransportLog log;
};

}  // namespace tarvolo::server
