/*
 * Turns the command line into ServerOptions or an error text, and formats the help text. Arguments
 * are read left to right, and a repeated option keeps its last value.
 */
#include "server/app/ServerOptions.h"

#include <fmt/format.h>

#include <charconv>

namespace tarvolo::server {

std::variant<ServerOptions, std::string> ParseServerOptions(const std::vector<std::string>& arguments) {
  ServerOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    if (name == "--help" || name == "-h") {
      // Reading goes on after a help request, so a later bad option still gives an error.
      options.help = true;
      continue;
    }
    if (name != "--port" && name != "--data" && name != "--config") return "unknown option " + name;
    // Catches an option at the end of the line as well as one given an empty string.
    if (i + 1 >= arguments.size() || arguments[i + 1].empty()) return name + " needs a value";
    const std::string& value = arguments[++i];
    if (name == "--port") {
      unsigned port = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
      // The whole text must be digits: "80x" stops early, "-1" does not parse, and "70000" parses
      // but is too large. The cast below therefore loses nothing.
      if (error != std::errc{} || end != value.data() + value.size() || port > 65535) {
        return "--port needs a number from 0 to 65535, not " + value;
      }
      options.port = static_cast<std::uint16_t>(port);
    } else if (name == "--data") {
      options.dataFolder = value;
    } else {
      options.configFile = value;
    }
  }
  return options;
}

std::string ServerHelp(const std::filesystem::path& defaultConfigFile) {
  // Filled in by fmt, first with the usage line and then with the default path; a literal brace
  // added to this text must be doubled.
  return fmt::format(R"({}

The Tarvolo game server: REST and the socket channel on one port, accounts and chips in an SQLite database,
until SIGINT or SIGTERM. Players reach it with: tarvolo --server http://<this machine's address>:<port>

  --port N       listen on port N instead of the configuration's Port (0 picks a free port; the
                 "listening on" line names it)
  --data DIR     keep the database and the code outbox in DIR instead of the configuration's DataFolder;
                 a relative folder (the shipped "tarvolo-data") lies under the folder the server is started from
  --config FILE  read the configuration from FILE (default: {})
  -h, --help     print this text and exit

Exit status: 0 after a clean stop, 1 when the configuration, the data folder or the port cannot be used,
2 for a bad command line.)",
                     kServerUsage, defaultConfigFile.string());
}

}  // namespace tarvolo::server
