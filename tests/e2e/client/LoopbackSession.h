#pragma once
// The real client core with the real Qt adapters against the reference server in this process, on a free
// loopback port with its data in a temporary folder. The client's ServerSetting.json, settings file and log
// file live in the same folder. The server can be stopped and started again on the same port and data.
//
// Both sides' log lines are printed after a test that failed, or after every test when TARVOLO_E2E_VERBOSE is set.
//
// Waits pump the Qt event loop and tick the runtime with the real time that passed, until a condition holds
// or a bound of real time runs out.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "client/app/adapters/DesktopSmsRetriever.h"
#include "client/app/adapters/LocalAnalyticsSinks.h"
#include "client/app/adapters/LocalPushMessaging.h"
#include "client/app/adapters/QtDeviceFacts.h"
#include "client/app/adapters/QtHttp.h"
#include "client/app/adapters/QtSettingsStore.h"
#include "client/app/adapters/QtUrlOpener.h"
#include "client/app/adapters/QtWebSocket.h"
#include "client/app/adapters/SystemWallClock.h"
#include "client/core/net/ReplyEnvelope.h"
#include "client/core/platform/FakeLocation.h"
#include "client/core/platform/FakePermissions.h"
#include "client/core/runtime/LayoutSource.h"
#include "client/core/session/ClientCore.h"
#include "common/wire/WireJson.h"
#include "server/app/GameServer.h"
#include "tests/client/core/model/LogCapture.h"

namespace tarvolo::testing {

// Which kind of server entry the client and the server agree on.
enum class EntryKind { Encrypted, Plain };

class LoopbackSession : public ::testing::TestWithParam<EntryKind> {
 protected:
  static constexpr std::chrono::seconds kWaitBound{10};

  void SetUp() override;
  void TearDown() override;

  bool Encrypted() const { return GetParam() == EntryKind::Encrypted; }

  // Starts the server on `port` (0: a free one) with the session's data folder.
  void StartServer(std::uint16_t port = 0);
  void StopServer();

  // Pumps events and ticks the runtime until `done` holds; false when the bound ran out first.
  bool RunUntil(const std::function<bool()>& done, std::chrono::seconds bound = kWaitBound);
  // Pumps events and ticks the runtime for a span of real time.
  void RunFor(std::chrono::milliseconds span);
  // Ends the client core and starts it again over the same settings, data folder and server: the next start
  // of the app on the same installation.
  void RestartClient();

  // One REST call through the common services; the envelope of a 200 reply, or none when the call failed
  // (its toast and loading view as the reply convention gives them) or did not end within the bound.
  std::optional<ReplyEnvelope> Call(std::string apiName, Json request);
  // A guest sign-in with the fields the login screen sends: "auth/login", and "auth/register" when the
  // device has no account yet. On 200 the user and token are stored as the login screen stores them.
  std::optional<ReplyEnvelope> SignInAsGuest();
  // The reply envelope of a socket request through the common services; none when no acknowledgement came.
  std::optional<ReplyEnvelope> Request(std::string_view event, Json request);

  // The fields the login and sign-up calls share, in the order the client sends them.
  Json LoginFields() const;

  // Whether a node of the common views shows.
  bool ViewShown(std::string_view name) const;
  // Log lines that start with the prefix.
  int Count(std::string_view linePrefix) const;
  // REST calls of the path that went out.
  int Sends(std::string_view apiName) const;
  std::vector<std::string> Toasts() const;
  std::vector<std::string> ServerLines() const;

  // How long a free-chip table waits for people before bots sit down; none keeps the configuration's.
  std::optional<int> tableWaitSeconds;

  // How much faster than the real time the runtime runs while a wait pumps events: a test hurries screens'
  // fixed waits (the splash, the login progress) with it, and sets it back before the socket session runs.
  double timeScale = 1.0;

  // Whether the splash, login and home screens run with their controllers, over small layouts that hold their
  // widgets; otherwise the login and home scenes stand in as plain panels. Set before SetUp.
  bool withScreens = false;

  std::filesystem::path folder;
  std::uint16_t port = 0;
  // A device that allows the location and stands in the capital.
  FakeLocation location;
  FakePermissions permissions;
  LogCapture log;
  runtime::MemoryLayoutSource layouts;
  std::unique_ptr<qt::QtSettingsStore> settings;
  std::unique_ptr<qt::QtDeviceFacts> device;
  std::unique_ptr<qt::QtHttp> http;
  std::unique_ptr<qt::QtWebSocket> socket;
  std::unique_ptr<qt::QtUrlOpener> urls;
  qt::SystemWallClock wallClock;
  qt::DesktopSmsRetriever smsRetriever;
  std::unique_ptr<qt::LocalPushMessaging> pushMessaging;
  std::unique_ptr<qt::LocalFirebaseAnalytics> firebaseAnalytics;
  std::unique_ptr<qt::LocalMixpanel> mixpanel;
  std::unique_ptr<ClientCore> core;
  GeneralFunction* general = nullptr;
  std::unique_ptr<server::GameServer> server;

 private:
  void WriteClientConfiguration() const;
  void StartClient();

  std::chrono::steady_clock::time_point lastTick_;
  std::mt19937 generator_{7};
  mutable std::mutex serverLinesMutex_;
  std::vector<std::string> serverLines_;
};

void PrintTo(EntryKind kind, std::ostream* out);
std::string EntryKindName(const ::testing::TestParamInfo<EntryKind>& info);

}  // namespace tarvolo::testing
