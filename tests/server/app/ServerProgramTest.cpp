// tarvolo-server as a program: it says where it listens or why it cannot, and SIGTERM and SIGINT stop it cleanly.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/server/store/TempFolder.h"

namespace tarvolo::server {
namespace {

// exitCode stays -1 when the pipe cannot be made, and is also -1 when a signal ended the program
// instead of a normal exit.
struct ProgramRun {
  std::string output;
  int exitCode = -1;
};

// Starts the program with the arguments and collects its standard error until it ends (or 10 s of silence);
// with a signal, sends it once the "listening" line is there.
ProgramRun RunProgram(std::vector<std::string> arguments, std::optional<int> signal) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  arguments.insert(arguments.begin(), TARVOLO_SERVER_PROGRAM);
  // These pointers lead into the strings of arguments, so that vector must not change between here
  // and execv. execv also needs the closing null pointer.
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDERR_FILENO);
    close(pipeEnds[0]);
    execv(TARVOLO_SERVER_PROGRAM, argv.data());
    // Reached only when execv fails. _exit leaves the child without running the exit handlers it
    // copied from the test process.
    _exit(127);
  }
  // The parent must drop its own write end: while it is open, read never reports the end of the
  // output, and every run would wait out the 10 s of poll.
  close(pipeEnds[1]);
  ProgramRun run;
  bool signalled = false;
  char buffer[512];
  pollfd readable{pipeEnds[0], POLLIN, 0};
  while (poll(&readable, 1, 10000) > 0) {
    const ssize_t count = read(pipeEnds[0], buffer, sizeof buffer);
    if (count <= 0) break;
    run.output.append(buffer, static_cast<std::size_t>(count));
    // Searches all output so far, because one line can arrive split over several reads.
    if (signal && !signalled && run.output.find("listening on") != std::string::npos) {
      kill(child, *signal);
      signalled = true;
    }
  }
  // Ends a child that fell silent, so that waitpid cannot block. A child that has already exited
  // keeps its exit status until waitpid collects it.
  kill(child, SIGKILL);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(ServerProgramTest, ItLogsWhereItListensAndStopsOnEitherSignal) {
  for (int signal : {SIGTERM, SIGINT}) {
    testing::TempFolder folder;
    // Port 0 lets the system pick a free port, so the expected line is checked only up to the
    // colon.
    const ProgramRun run = RunProgram({"--port", "0", "--data", (folder.Path() / "data").string()}, signal);
    EXPECT_NE(run.output.find("listening on 0.0.0.0:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("tarvolo-server stopped"), std::string::npos) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "tarvolo.db"));
  }
}

TEST(ServerProgramTest, ATakenPortIsSaidOnceWithTheAddressAndTheReasonOnAStampedLine) {
  const int taken = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // The port is left at 0, so bind picks a free one and getsockname reads it back. The socket
  // stays open until the program has ended, which keeps the port taken.
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(taken, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(taken, 1), 0);
  ASSERT_EQ(getsockname(taken, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::string port = std::to_string(ntohs(address.sin_port));

  testing::TempFolder folder;
  const ProgramRun run = RunProgram({"--port", port, "--data", (folder.Path() / "data").string()}, std::nullopt);
  close(taken);

  EXPECT_EQ(run.exitCode, 1) << run.output;
  const std::string said = "cannot listen on 0.0.0.0:" + port + ": Address already in use";
  const auto first = run.output.find(said);
  ASSERT_NE(first, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("cannot listen", first + 1), std::string::npos) << run.output;
  std::istringstream lines(run.output);
  const std::regex stamped(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ \S.*)");
  // regex_match must cover the whole line, so a single line without a time stamp fails the test.
  for (std::string line; std::getline(lines, line);) EXPECT_TRUE(std::regex_match(line, stamped)) << line;
}

}  // namespace
}  // namespace tarvolo::server
