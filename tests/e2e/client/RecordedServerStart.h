#pragma once
// Starts the reference server in process for an end-to-end test, keeping every line it logs.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/app/GameServer.h"
#include "server/config/ServerConfig.h"

namespace tarvolo::testing {

// The server on `config`, its data under `folder`/server, each log line added to `lines` under `linesMutex`; null,
// after a test failure saying why, when it does not start.
std::unique_ptr<server::GameServer> StartRecordedServer(server::ServerConfig config,
                                                        const std::filesystem::path& folder,
                                                        std::vector<std::string>& lines, std::mutex& linesMutex);

}  // namespace tarvolo::testing
