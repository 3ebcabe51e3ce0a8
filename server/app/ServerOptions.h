#pragma once
// The command line of tarvolo-server: [--port N] [--data DIR] [--config FILE].

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tarvolo::server {

struct ServerOptions {
  std::optional<std::uint16_t> port;
  std::optional<std::string> dataFolder;
  std::optional<std::string> configFile;
  bool help = false;
};

inline constexpr const char* kServerUsage = "usage: tarvolo-server [--port N] [--data DIR] [--config FILE]";

// What --help prints: the usage and every option, with the configuration file used when none is given.
std::string ServerHelp(const std::filesystem::path& defaultConfigFile);

// The options, or a message saying what is wrong with them.
std::variant<ServerOptions, std::string> ParseServerOptions(const std::vector<std::string>& arguments);

}  // namespace tarvolo::server
