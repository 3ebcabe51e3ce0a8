#include "server/app/ServerOptions.h"

#include <charconv>

namespace tarvolo::server {

std::variant<ServerOptions, std::string> ParseServerOptions(const std::vector<std::string>& arguments) {
  ServerOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    if (name == "--help" || name == "-h") {
      options.help = true;
      continue;
    }
    if (name != "--port" && name != "--data" && name != "--config") return "unknown option " + name;
    if (i + 1 >= arguments.size() || arguments[i + 1].empty()) return name + " needs a value";
    const std::string& value = arguments[++i];
    if (name == "--port") {
      unsigned port = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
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

}  // namespace tarvolo::server
