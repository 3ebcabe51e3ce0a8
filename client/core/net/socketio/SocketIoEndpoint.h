#pragma once
// Where a Socket.IO client connects for a server address such as "https://host:port": the WebSocket URL of its
// Engine.IO endpoint, and the namespace named by the address's path ("/" when it has none).

#include <string>
#include <string_view>
#include <variant>

namespace tarvolo {

struct SocketIoEndpoint {
  std::string url;  // ws[s]://host[:port]/socket.io/?EIO=4&transport=websocket[&<the address's query>]
  std::string nsp;
};

// Accepts http, https, ws and wss addresses; the error text says what is wrong with any other.
std::variant<SocketIoEndpoint, std::string> SocketIoEndpointFor(std::string_view serverUrl);

}  // namespace tarvolo
