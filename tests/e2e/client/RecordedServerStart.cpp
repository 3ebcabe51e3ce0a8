/*
 * Turns the two outcomes of a server start, an error text or a running server, into one pointer
 * that a test can check for null.
 */
#include "tests/e2e/client/RecordedServerStart.h"

#include <gtest/gtest.h>

#include <variant>

namespace tarvolo::testing {

std::unique_ptr<server::GameServer> StartRecordedServer(server::ServerConfig config,
                                                        const std::filesystem::path& folder,
                                                        std::vector<std::string>& lines, std::mutex& linesMutex) {
  // The callback holds references to the caller's vector and mutex, so both must outlive the
  // returned server.
  auto started = server::StartLoopbackServer(std::move(config), folder / "server",
                                             [&lines, &linesMutex](std::string_view line) {
                                               const std::lock_guard lock(linesMutex);
                                               lines.emplace_back(line);
                                             });
  if (const auto* error = std::get_if<std::string>(&started)) {
    ADD_FAILURE() << "server start: " << *error;
    return nullptr;
  }
  return std::get<std::unique_ptr<server::GameServer>>(std::move(started));
}

}  // namespace tarvolo::testing
