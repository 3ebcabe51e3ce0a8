#pragma once
// The whole reference server in one object: the stores in the data folder, the REST service, the socket
// session share and its router, and the tables, on the transport's one port and event-loop thread. tarvolo-server runs one;
// the client application runs one in-process on loopback.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include <boost/asio/io_context.hpp>

#include "common/crypto/PayloadCipher.h"
#include "server/config/ServerConfig.h"
#include "server/socket/LinkDirectory.h"
#include "server/socket/SessionHandlers.h"
#include "server/socket/SocketRouter.h"
#include "server/store/ServerStore.h"

namespace tarvolo::server {

class GameServer {
 public:
  // Opens the store and wires the handlers; nothing listens yet. An error text when the data folder or its
  // database cannot be used.
  static std::variant<std::unique_ptr<GameServer>, std::string> Create(ServerConfig config, ServerLog log);
  ~GameServer();  // stops
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // For wiring further shares before Start.
  SocketRouter& Router();
  SessionHandlers& Session();
  LinkDirectory& Links();
  ServerStore& Store();
  LinkSender& Sender();
  boost::asio::io_context& Context();
  const PayloadCipher* Cipher() const;
  const ServerConfig& Config() const;

  // Listens and logs where; nothing, or why it could not listen.
  std::optional<std::string> Start();
  std::uint16_t Port() const;
  // Closes every connection and ends the event loop; the stores stay consistent for the next start.
  void Stop();

 private:
  struct Parts;
  explicit GameServer(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

// A server for the client application on this machine: the configuration's settings and secrets, listening
// on 127.0.0.1 at the configuration's port (0 picks a free one, see Port()), with its data in the given
// folder. Started and ready when returned.
std::variant<std::unique_ptr<GameServer>, std::string> StartLoopbackServer(ServerConfig config,
                                                                           std::filesystem::path dataFolder,
                                                                           ServerLog log);

}  // namespace tarvolo::server
