/*
 * Turns the command line into checked load options, or into one sentence saying what is wrong.
 * Arguments are taken as name and value pairs, and each number must lie within its option's range
 * before it is stored over the default. A players file is read and checked in full during parsing,
 * so a malformed line ends the program before any connection is made. The first problem found is
 * the one returned.
 */
#include "bench/server/LoadOptions.h"

#include "common/protocol/JsonText.h"

#include <charconv>
#include <fstream>
#include <string_view>

namespace tarvolo::bench {
namespace {

// The whole text has to be one decimal number: "12x", "", " 5" and "+5" all give nothing, as does
// a value too large for long or outside low to high, both ends included.
std::optional<long> Number(std::string_view text, long low, long high) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

std::variant<std::vector<PlayerScript>, std::string> ReadPlayers(const std::string& path) {
  std::ifstream file(path);
  if (!file) return "cannot read " + path;
  std::vector<PlayerScript> players;
  std::string line;
  // Stops once kMaxConnections players are held, since no run can use more; later lines are not
  // checked. Blank lines are skipped but still counted, so the number in an error message matches
  // the line in the file.
  for (int number = 1; std::getline(file, line) && players.size() < kMaxConnections; ++number) {
    if (line.empty()) continue;
    // The first tab ends the token, and everything after it must parse as JSON. The text is stored
    // as it was written, not re-serialised.
    const auto tab = line.find('\t');
    if (tab == std::string::npos || !ParseJsonText(std::string_view(line).substr(tab + 1))) {
      return path + ":" + std::to_string(number) + ": expected <token> TAB <JSON>";
    }
    players.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  if (players.empty()) return path + " names no player";
  return players;
}

}  // namespace

std::variant<LoadOptions, std::string> ParseLoadOptions(int argc, char** argv) {
  LoadOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    // Checked before the name is looked at, so an unknown option in last place is reported as
    // missing its value.
    if (i + 1 >= argc) return "missing value after " + std::string(name);
    // Consumes the value, so the loop advances two arguments per round. An option given twice
    // keeps its last value.
    const std::string_view value = argv[++i];
    const auto number = [&](long low, long high) -> std::optional<long> { return Number(value, low, high); };
    if (name == "--port") {
      const auto port = number(1, 65535);
      if (!port) return "--port takes 1 to 65535";
      options.port = static_cast<std::uint16_t>(*port);
    } else if (name == "--connections") {
      const auto count = number(1, kMaxConnections);
      if (!count) return "--connections takes 1 to " + std::to_string(kMaxConnections);
      options.connections = static_cast<int>(*count);
    } else if (name == "--threads") {
      const auto count = number(1, kMaxThreads);
      if (!count) return "--threads takes 1 to " + std::to_string(kMaxThreads);
      options.threads = static_cast<int>(*count);
    } else if (name == "--in-flight") {
      const auto count = number(0, 64);
      if (!count) return "--in-flight takes 0 (idle players) to 64";
      options.inFlight = static_cast<int>(*count);
    } else if (name == "--pause-ms") {
      const auto millis = number(0, 60000);
      if (!millis) return "--pause-ms takes 0 to 60000";
      options.pause = std::chrono::milliseconds(*millis);
    } else if (name == "--duration-s") {
      const auto seconds = number(1, kMaxDuration.count());
      if (!seconds) return "--duration-s takes 1 to " + std::to_string(kMaxDuration.count());
      options.duration = std::chrono::seconds(*seconds);
    } else if (name == "--warmup-s") {
      const auto seconds = number(0, 60);
      if (!seconds) return "--warmup-s takes 0 to 60";
      options.warmup = std::chrono::seconds(*seconds);
    } else if (name == "--busy-poll") {
      const auto flag = number(0, 1);
      if (!flag) return "--busy-poll takes 0 or 1";
      options.busyPoll = *flag == 1;
    } else if (name == "--server-pid") {
      // Zero is refused because serverPid uses it for "not set".
      const auto pid = number(1, 1L << 22);
      if (!pid) return "--server-pid takes a process id";
      options.serverPid = static_cast<int>(*pid);
    } else if (name == "--event") {
      options.event = std::string(value);
    } else if (name == "--players") {
      auto players = ReadPlayers(std::string(value));
      if (auto* error = std::get_if<std::string>(&players)) return *error;
      // Replaces the built-in default player instead of adding to it. ReadPlayers returns at least
      // one entry, which keeps the `i % size` choice of player free of a division by zero.
      options.players = std::move(std::get<std::vector<PlayerScript>>(players));
    } else {
      return "unknown option " + std::string(name);
    }
  }
  // Zero can only be the untouched default, as the range check above starts at 1. The other
  // options may all be left out.
  if (options.port == 0) return "--port is required";
  return options;
}

}  // namespace tarvolo::bench
