#pragma once
// The reference game server inside the application, for a server entry on this machine: it listens on a free
// loopback port with the client's own passphrase, API key and encryption choice, and keeps its data in the
// application's data folder. The entry is then pointed at that port.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "client/core/net/ServerManager.h"
#include "server/app/GameServer.h"

namespace tarvolo::qt {

// Whether the entry's addresses name this machine (127.0.0.1, ::1 or localhost).
bool IsLoopbackEntry(const ServerDetail& entry);

// The same entry on `port`: the REST base and the socket address keep their scheme, host and path.
ServerDetail EntryOnPort(const ServerDetail& entry, std::uint16_t port);

// Started and listening, or why not. The server's own settings come from `serverConfigFile`; `botsAfterSeconds`,
// when given, replaces its tables' wait for opponents.
std::variant<std::unique_ptr<server::GameServer>, std::string> StartEmbeddedServer(
    const ServerManager& client, const ServerDetail& entry, const std::filesystem::path& serverConfigFile,
    const std::filesystem::path& dataFolder, std::optional<int> botsAfterSeconds, server::ServerLog log);

}  // namespace tarvolo::qt
