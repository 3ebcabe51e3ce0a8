#pragma once
// The server's one port: plain HTTP requests go to the HTTP handler, WebSocket upgrades on
// `/socket.io/?EIO=4&transport=websocket` become Socket.IO links served by the SocketApplication.
// One event-loop thread runs every handler call, so the handlers need no locks.

#include "server/transport/HttpExchange.h"
#include "server/transport/SocketApplication.h"
#include "server/transport/TransportConfig.h"

#include <boost/asio/io_context.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tarvolo::server {

class TransportServer final : public LinkSender {
 public:
  // The application must outlive the server.
  TransportServer(TransportConfig config, HttpHandler http, SocketApplication& application);
  ~TransportServer() override;  // stops

  TransportServer(const TransportServer&) = delete;
  TransportServer& operator=(const TransportServer&) = delete;

  // Binds and listens, then starts the event-loop thread. Nothing, or why it could not listen, for the caller
  // to report (not logged here, so that it is said once). A transport starts once: after a stop, make a new one.
  std::optional<std::string> Start();
  // The port it listens on (the one picked when the configuration asked for 0).
  std::uint16_t Port() const;

  // Stops accepting, closes every connection (links with a WebSocket close "going away", so clients may
  // come back to a restarted server), waits up to stopGrace for their closing handshakes, then ends the
  // loop and joins its thread. Called on the loop thread itself it only begins the stop.
  void Stop();

  // Runs the task on the event-loop thread.
  void Post(std::function<void()> task);
  // The event loop, for the game's scheduler (AsioScheduler) and other work that must share its thread.
  boost::asio::io_context& Context();

  // LinkSender. Called off the loop thread, the call is posted to it.
  void Emit(LinkId link, const std::string& name, const Json& args) override;
  void Disconnect(LinkId link) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tarvolo::server
