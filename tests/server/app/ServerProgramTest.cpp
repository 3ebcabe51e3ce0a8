// tarvolo-server as a program: it says where it listens, and SIGTERM and SIGINT stop it cleanly.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "tests/server/store/TempFolder.h"

namespace tarvolo::server {
namespace {

struct ProgramRun {
  std::string output;
  int exitCode = -1;
};

// Starts the program, waits (at most 10 s) for its "listening" line, sends the signal and collects the rest.
ProgramRun RunUntilSignal(const std::filesystem::path& data, int signal) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDERR_FILENO);
    close(pipeEnds[0]);
    execl(TARVOLO_SERVER_PROGRAM, TARVOLO_SERVER_PROGRAM, "--port", "0", "--data", data.c_str(), nullptr);
    _exit(127);
  }
  close(pipeEnds[1]);
  ProgramRun run;
  bool signalled = false;
  char buffer[512];
  pollfd readable{pipeEnds[0], POLLIN, 0};
  while (poll(&readable, 1, 10000) > 0) {
    const ssize_t count = read(pipeEnds[0], buffer, sizeof buffer);
    if (count <= 0) break;
    run.output.append(buffer, static_cast<std::size_t>(count));
    if (!signalled && run.output.find("listening on") != std::string::npos) {
      kill(child, signal);
      signalled = true;
    }
  }
  if (!signalled) kill(child, SIGKILL);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(ServerProgramTest, ItLogsWhereItListensAndStopsOnEitherSignal) {
  for (int signal : {SIGTERM, SIGINT}) {
    testing::TempFolder folder;
    const ProgramRun run = RunUntilSignal(folder.Path() / "data", signal);
    EXPECT_NE(run.output.find("listening on 0.0.0.0:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("tarvolo-server stopped"), std::string::npos) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "tarvolo.db"));
  }
}

}  // namespace
}  // namespace tarvolo::server
