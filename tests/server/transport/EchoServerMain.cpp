// A small server for interoperability checks: the transport with an echo application on a free loopback
// port. It prints "listening <port>" on stdout and stops when its standard input closes, so it never
// outlives the process that started it.
//
//   ECHO          acknowledged with its own arguments
//   PUSH_ME       pushed back as ON_PUSHED, then acknowledged
//   DISCONNECT_ME acknowledged, then the server disconnects the link
// A CONNECT needs a non-empty "token" in its auth object; the refusal says "Invalid token".
// Options: --ping-interval-ms N, --ping-timeout-ms N, --events-per-second N (0: no rate limit, for load runs).

#include "server/transport/TransportServer.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

namespace {

using tarvolo::server::AckReply;
using tarvolo::server::Json;
using tarvolo::server::LinkId;
using tarvolo::server::LinkSender;

class EchoApplication final : public tarvolo::server::SocketApplication {
 public:
  void Attach(LinkSender& sender) { sender_ = &sender; }

  std::optional<std::string> OnConnect(LinkId, const Json& auth) override {
    if (auth.is_object() && auth.contains("token") && auth["token"].is_string() &&
        !auth["token"].get_ref<const std::string&>().empty()) {
      return std::nullopt;
    }
    return "Invalid token";
  }

  void OnEvent(LinkId link, const std::string& name, const Json& args, AckReply ack) override {
    if (name == "PUSH_ME") sender_->Emit(link, "ON_PUSHED", args);
    if (ack) ack(args);
    if (name == "DISCONNECT_ME") sender_->Disconnect(link);
  }

  void OnDisconnect(LinkId) override {}

 private:
  LinkSender* sender_ = nullptr;
};

long NumberArgument(int argc, char** argv, std::string_view name, long fallback) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (argv[i] == name) return std::strtol(argv[i + 1], nullptr, 10);
  }
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  tarvolo::server::TransportConfig config;
  config.address = "127.0.0.1";
  config.port = 0;
  config.pingInterval =
      std::chrono::milliseconds(NumberArgument(argc, argv, "--ping-interval-ms", config.pingInterval.count()));
  config.pingTimeout =
      std::chrono::milliseconds(NumberArgument(argc, argv, "--ping-timeout-ms", config.pingTimeout.count()));
  // For load runs: --events-per-second 0 lifts the per-link rate limit.
  config.eventsPerSecond = static_cast<double>(
      NumberArgument(argc, argv, "--events-per-second", static_cast<long>(config.eventsPerSecond)));
  config.log = [](std::string_view line) { std::cerr << "echo-server: " << line << std::endl; };

  EchoApplication application;
  tarvolo::server::TransportServer server(config, {}, application);
  application.Attach(server);
  if (const auto error = server.Start()) {
    std::cerr << "echo-server: " << *error << std::endl;
    return 1;
  }
  std::cout << "listening " << server.Port() << std::endl;

  std::string ignored;
  while (std::getline(std::cin, ignored)) {
  }
  server.Stop();
  return 0;
}
