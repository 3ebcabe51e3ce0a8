// tarvolo-server: the reference game server on one port, until SIGINT or SIGTERM.

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "server/app/GameServer.h"
#include "server/app/ServerOptions.h"
#include "server/app/ShippedFiles.h"
#include "server/app/StderrLog.h"

using namespace tarvolo::server;

int main(int argc, char** argv) {
  // argv[0], the program's own name, is left out.
  const auto parsed = ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "%s\n%s\n", error->c_str(), kServerUsage);
    // Exit codes: 2 for a bad command line, 1 when the configuration or the start fails, 0 for
    // help and a normal stop.
    return 2;
  }
  const ServerOptions& options = std::get<ServerOptions>(parsed);
  if (options.help) {
    std::printf("%s\n", ServerHelp(DefaultServerConfigFile()).c_str());
    return 0;
  }

  const ServerLog log = StderrLog();
  auto loaded = LoadServerConfig(options.configFile.value_or(DefaultServerConfigFile()));
  if (const auto* error = std::get_if<std::string>(&loaded)) {
    log("configuration: " + *error);
    return 1;
  }
  ServerConfig config = std::get<ServerConfig>(std::move(loaded));
  // The command line overrides the file, which has already overridden the defaults in
  // ServerConfig.
  if (options.port) config.port = *options.port;
  if (options.dataFolder) config.dataFolder = *options.dataFolder;

  // The signals are taken by sigwait below; blocked here, before any thread starts, so no thread gets them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Threads inherit the mask of the thread that creates them, so this has to stay ahead of Create
  // and Start.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  auto created = GameServer::Create(std::move(config), log);
  if (const auto* error = std::get_if<std::string>(&created)) {
    log(*error);
    return 1;
  }
  // A reference into `created`, which keeps owning the server until main returns.
  auto& server = std::get<std::unique_ptr<GameServer>>(created);
  if (const auto error = server->Start()) {
    log(*error);
    return 1;
  }

  int signal = 0;
  // Blocks the main thread until a stop signal. One that arrived during startup has stayed pending
  // and is taken here at once, so it is not lost.
  sigwait(&stopSignals, &signal);
  log(signal == SIGINT ? "SIGINT received, stopping" : "SIGTERM received, stopping");
  server->Stop();
  log("tarvolo-server stopped");
  return 0;
}
