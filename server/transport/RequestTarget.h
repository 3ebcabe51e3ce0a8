#pragma once
// Splits an HTTP request target into its path and query, and judges whether it names our Socket.IO
// endpoint in the one form we serve: `/socket.io/?EIO=4&transport=websocket`, without a session id.

#include <map>
#include <string>
#include <string_view>

namespace tarvolo::server {

struct RequestTarget {
  std::string path;                          // percent-decoded
  std::map<std::string, std::string> query;  // percent-decoded; of a repeated name, the first
};

RequestTarget ParseRequestTarget(std::string_view target);

bool IsSocketPath(std::string_view path);

// The Engine.IO error codes an official server answers a refused handshake with.
enum class HandshakeRefusal {
  None = -1,
  UnknownTransport = 0,
  UnknownSession = 1,
  BadRequest = 3,
  UnsupportedProtocolVersion = 5,
};

// Why a WebSocket upgrade on the socket path is refused, or None to accept it.
HandshakeRefusal CheckSocketHandshake(const RequestTarget& target);

// The error body the official server sends with a refusal: {"code":N,"message":"…"}.
std::string HandshakeRefusalBody(HandshakeRefusal refusal);

}  // namespace tarvolo::server
