#pragma once
// One more client of a loopback server: its own settings, device, log and Qt adapters, with the real client
// core over the shipped layouts of the common views and the table scenes, and the login and home scenes as
// plain panels. Several of them share one server to sit at one table.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "client/app/adapters/QtDeviceFacts.h"
#include "client/app/adapters/QtHttp.h"
#include "client/app/adapters/QtSettingsStore.h"
#include "client/app/adapters/QtUrlOpener.h"
#include "client/app/adapters/QtWebSocket.h"
#include "client/core/net/ReplyEnvelope.h"
#include "client/core/platform/FakeLocation.h"
#include "client/core/platform/FakePermissions.h"
#include "client/core/runtime/LayoutSource.h"
#include "client/core/session/ClientCore.h"
#include "server/config/ServerConfig.h"
#include "tests/client/core/model/LogCapture.h"

namespace tarvolo::testing {

struct LoopbackClientOptions {
  std::filesystem::path folder;  // the client's own; created
  std::uint16_t port = 0;
  bool encrypted = true;
  std::string cipherPassphrase;
  std::string apiKey;
  std::string name;  // the guest's name at sign-up
};

class LoopbackClient {
 public:
  // None when the core did not start (a failure is added).
  static std::unique_ptr<LoopbackClient> Start(LoopbackClientOptions options);
  ~LoopbackClient();
  LoopbackClient(const LoopbackClient&) = delete;
  LoopbackClient& operator=(const LoopbackClient&) = delete;

  // Ticks the runtime with the real time passed since the last tick.
  void Tick();
  // Moves the runtime's clock on by a span no one waits for.
  void Skip(runtime::Duration span);

  // Registers a guest with the fields the login screen sends; `done` is set when the call ended, and on 200
  // the user and token are stored as the login screen stores them.
  void RegisterGuest(std::shared_ptr<bool> done);

  const std::string& Name() const { return options_.name; }
  ClientCore& Core() { return *core_; }
  GeneralFunction& General() { return core_->general(); }
  LogCapture log;

 private:
  explicit LoopbackClient(LoopbackClientOptions options);
  bool Boot();

  LoopbackClientOptions options_;
  FakeLocation location_;
  FakePermissions permissions_;
  runtime::MemoryLayoutSource layouts_;
  std::unique_ptr<qt::QtSettingsStore> settings_;
  std::unique_ptr<qt::QtDeviceFacts> device_;
  std::unique_ptr<qt::QtHttp> http_;
  std::unique_ptr<qt::QtWebSocket> socket_;
  std::unique_ptr<qt::QtUrlOpener> urls_;
  std::unique_ptr<ClientCore> core_;
  std::chrono::steady_clock::time_point lastTick_;
};

}  // namespace tarvolo::testing
