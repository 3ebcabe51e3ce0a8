#pragma once
// The official Socket.IO server (server.js under Node) as a child process on loopback. The test starts, pauses,
// resumes and stops it by its own process id.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace tarvolo {

class NodeServer {
 public:
  struct Settings {
    int port = 0;  // 0: any free port
    int pingIntervalMs = 25000;
    int pingTimeoutMs = 20000;
    int maxPayload = 1000000;
    std::string passphrase;  // empty: a plain server
  };

  ~NodeServer() { Stop(); }

  static bool Available() {
    return std::filesystem::exists(TARVOLO_NODE) && std::filesystem::exists(TARVOLO_NODE_MODULES);
  }

  // Starts the server and returns the port it listens on, or nothing when it did not come up.
  std::optional<int> Start(const Settings& settings) {
    Stop();
    int out[2];
    int in[2];
    if (pipe(out) != 0) return std::nullopt;
    if (pipe(in) != 0) {
      close(out[0]);
      close(out[1]);
      return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    std::vector<std::string> args = {TARVOLO_NODE,
                                     TARVOLO_INTEROP_SERVER,
                                     std::to_string(settings.port),
                                     std::to_string(settings.pingIntervalMs),
                                     std::to_string(settings.pingTimeoutMs),
                                     std::to_string(settings.maxPayload)};
    if (!settings.passphrase.empty()) args.push_back(settings.passphrase);
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {std::string("NODE_PATH=") + TARVOLO_NODE_MODULES};
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, TARVOLO_NODE, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(in[0]);
    if (spawned != 0) {
      pid_ = -1;
      close(out[0]);
      close(in[1]);
      return std::nullopt;
    }
    lifeline_ = in[1];
    const auto port = ReadPort(out[0]);
    close(out[0]);
    if (!port) Stop();
    return port;
  }

  void Pause() const { if (pid_ > 0) kill(pid_, SIGSTOP); }
  void Resume() const { if (pid_ > 0) kill(pid_, SIGCONT); }

  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    close(lifeline_);
    lifeline_ = -1;
  }

 private:
  // The first line the server prints; it has ten seconds to print it.
  static std::optional<int> ReadPort(int fd) {
    std::string line;
    pollfd waiting{fd, POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&waiting, 1, 10000) == 1) {
      char chunk[64];
      const auto got = read(fd, chunk, sizeof chunk);
      if (got <= 0) break;
      line.append(chunk, static_cast<std::size_t>(got));
    }
    if (line.find('\n') == std::string::npos) return std::nullopt;
    return std::stoi(line);
  }

  pid_t pid_ = -1;
  int lifeline_ = -1;  // the server's standard input: when the test process dies, the server sees it close and exits
};

}  // namespace tarvolo
