#pragma once
// The reference server in this process with quick tables (short waits, fast bots) and guests of their own
// client cores who sit at its free-chip tables. The tables' screens are the shipped ones, driven by tapping
// their widgets. Waits pump the Qt event loop and tick every client with the real time that passed.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/core/runtime/Node.h"
#include "client/core/table/screen/GameSceneManager.h"
#include "server/app/GameServer.h"
#include "tests/e2e/client/LoopbackClient.h"

namespace tarvolo::testing {

// The table screen shown, or null.
GameSceneManager* TableOf(LoopbackClient& player);
// A widget of the screen shown, by its name or its path from a top node; null when there is none.
runtime::Node* Widget(LoopbackClient& player, std::string_view name);
// Taps the named button as a finger would; false when there is none or it is switched off.
bool Tap(LoopbackClient& player, std::string_view button);

class SharedTableSession : public ::testing::Test {
 protected:
  static constexpr std::chrono::seconds kWaitBound{10};

  SharedTableSession();
  void TearDown() override;

  // Starts the server with `rules` on `port` (0: a free one).
  void StartServer(std::uint16_t port = 0);
  void StopServer();
  // A guest signed in on a client of its own, with its socket session logged in and at home; it reaches the
  // server on its port or through `relayPort`.
  LoopbackClient& AddGuest(const std::string& name, std::optional<std::uint16_t> relayPort = std::nullopt);
  std::uint16_t ServerPort() const { return port_; }

  bool RunUntil(const std::function<bool()>& done, std::chrono::seconds bound = kWaitBound);

  // Asks for a free-chip room of the variant and waits for its table screen.
  bool SitDown(LoopbackClient& player, GameMode mode);
  // The chips the server's ledger holds for the player, asked for as the profile is.
  std::optional<std::int64_t> LedgerChips(LoopbackClient& player);

  server::TableRules rules;
  std::filesystem::path folder;
  std::unique_ptr<server::GameServer> server;
  std::vector<std::unique_ptr<LoopbackClient>> players;

 private:
  server::ServerConfig config_;
  std::uint16_t port_ = 0;
  std::mutex serverLinesMutex_;
  std::vector<std::string> serverLines_;
};

}  // namespace tarvolo::testing
