#pragma once
// The load generator's command line. Every run is bounded: a loopback target, a capped number of
// connections and a capped duration.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/wire/EventName.h"

namespace tarvolo::bench {

// What one simulated player sends: the CONNECT auth token and the acknowledged event's argument.
struct PlayerScript {
  std::string token = "load";
  std::string payload = R"({"Data":"{\"UserId\":0,\"DeviceId\":\"load\"}"})";
};

struct LoadOptions {
  std::uint16_t port = 0;
  int connections = 100;
  int threads = 2;
  int inFlight = 1;  // acknowledged requests outstanding per connection; 0 keeps the players idle
  std::chrono::milliseconds pause{0};  // between an acknowledgement and the next request (light traffic)
  std::chrono::seconds duration{10};
  std::chrono::seconds warmup{2};
  // The threads poll their sockets instead of sleeping until one is ready. On loopback the server's send
  // does the receiving side's work too, waking a sleeping load thread included; polling threads are awake,
  // so the server's core is not charged for waking the load generator (as with clients on other machines).
  bool busyPoll = false;
  std::string event = std::string(EventName::GET_PROFILE);
  int serverPid = 0;  // when set, the server's processor time per acknowledged request is reported too
  std::vector<PlayerScript> players{PlayerScript{}};  // connection i plays players[i % size]
};

inline constexpr int kMaxConnections = 20000;
inline constexpr int kMaxThreads = 64;
inline constexpr std::chrono::seconds kMaxDuration{600};

// The options, or why the command line is not acceptable.
std::variant<LoadOptions, std::string> ParseLoadOptions(int argc, char** argv);

inline constexpr const char* kLoadUsage =
    "usage: tarvolo-loadgen --port N [--connections N] [--threads N] [--in-flight N (0: idle)] [--pause-ms N]\n"
    "                       [--duration-s N] [--warmup-s N] [--event NAME] [--players FILE] [--busy-poll 0|1]\n"
    "  Connects to 127.0.0.1 only. FILE has one player per line: <token> TAB <event argument as JSON>.\n";

}  // namespace tarvolo::bench
