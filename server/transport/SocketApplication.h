#pragma once
// The seam between the Socket.IO transport and the game server's handlers. The transport runs every call
// on its one event-loop thread; handlers answer and push through the LinkSender it gives them.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "server/transport/AckReply.h"

namespace tarvolo::server {

using LinkId = std::uint64_t;

// What the handlers may do to links. Sends to a link that is gone are dropped.
class LinkSender {
 public:
  virtual ~LinkSender() = default;
  // Pushes 42["name", ...args] to one link.
  virtual void Emit(LinkId link, const std::string& name, const Json& args) = 0;
  // Closes the link (the Socket.IO DISCONNECT, then the WebSocket).
  virtual void Disconnect(LinkId link) = 0;
};

class SocketApplication {
 public:
  virtual ~SocketApplication() = default;
  // A Socket.IO CONNECT with its auth object (null when none). Return an error message to refuse it
  // (sent as CONNECT_ERROR), or nothing to accept.
  virtual std::optional<std::string> OnConnect(LinkId link, const Json& auth) = 0;
  // An EVENT: its name and the arguments after the name; ack is empty when the client asked for none.
  virtual void OnEvent(LinkId link, const std::string& name, const Json& args, AckReply ack) = 0;
  // The link is gone, for whatever reason.
  virtual void OnDisconnect(LinkId link) = 0;
};

}  // namespace tarvolo::server
