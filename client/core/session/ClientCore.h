#pragma once
// The client core of one run, built from the platform's ports: it owns every object of the run and hands each the
// references it needs. The application, the scenario tests and the end-to-end tests all build the client this
// way. The contract's static accessors (GameManager::Instance, GameData::Instance, GeneralFunction::Instance,
// ServerManager::serverManager, DiagnosticLog::Instance, Runtime::Current) forward to the one core that runs.
//
// While it runs, Log() and the runtime's failure reports go to its diagnostic log: the console and the log file
// in the data folder.

#include <functional>
#include <random>
#include <memory>
#include <string>
#include <vector>

#include "client/core/entry/AnalyticsRun.h"
#include "client/core/entry/EntryScreens.h"
#include "client/core/home/HomeScreens.h"
#include "client/core/model/GameData.h"
#include "client/core/model/GameManager.h"
#include "client/core/model/Log.h"
#include "client/core/net/EnvelopeOperations.h"
#include "client/core/net/MSSocketIOComponent.h"
#include "client/core/net/SecureEncryptor.h"
#include "client/core/net/ServerManager.h"
#include "client/core/platform/AnalyticsSinks.h"
#include "client/core/platform/AudioPort.h"
#include "client/core/platform/DeviceFacts.h"
#include "client/core/platform/HttpPort.h"
#include "client/core/platform/LocationPort.h"
#include "client/core/platform/PermissionsPort.h"
#include "client/core/platform/PushMessagingPort.h"
#include "client/core/platform/SettingsStore.h"
#include "client/core/platform/SmsRetrieverPort.h"
#include "client/core/platform/UrlOpener.h"
#include "client/core/platform/WallClock.h"
#include "client/core/platform/WebSocketPort.h"
#include "client/core/runtime/Diagnostics.h"
#include "client/core/runtime/LayoutLoader.h"
#include "client/core/runtime/LayoutSource.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/runtime/SceneManager.h"
#include "client/core/session/ScreenRegistry.h"
#include "client/core/session/SocketEventIntegration.h"
#include "client/core/session/SocketEvents.h"
#include "client/core/table/socket/TableRequests.h"
#include "client/core/ui/common/ApiClient.h"
#include "client/core/ui/common/CommonViews.h"
#include "client/core/ui/common/ContactUsPopup.h"
#include "client/core/ui/common/GeneralFunction.h"
#include "client/core/ui/common/LogoutFlow.h"
#include "client/core/ui/common/Navigation.h"
#include "client/core/ui/common/SocketSession.h"

namespace tarvolo {

// The platform facilities of a run; each outlives the core.
struct ClientPorts {
  SettingsStore& settings;
  const DeviceFacts& device;
  HttpPort& http;
  WebSocketPort& socket;
  UrlOpener& urls;
  // The scenes' layouts, "CommonViews" among them.
  runtime::LayoutSource& layouts;
  // Sound output; without it the run is silent.
  AudioPort* audio = nullptr;
  // Ends the application.
  std::function<void()> quit = {};
  // Where console lines go; empty: standard error.
  LogOutputs::ConsoleSink console = {};
  // The location service and the runtime permissions of the location check; without them the check cannot pass
  // and says so.
  LocationPort* location = nullptr;
  PermissionsPort* permissions = nullptr;
  // Push messaging, the two analytics services and the wall clock their events are dated and counted by; without
  // all four no event is reported and the default notification token is sent.
  PushMessagingPort* push = nullptr;
  FirebaseAnalyticsSink* firebaseAnalytics = nullptr;
  MixpanelSink* mixpanel = nullptr;
  const WallClock* wallClock = nullptr;
  // The SMS bridges; without them the one-time code is typed.
  SmsRetrieverPort* smsRetriever = nullptr;
};

struct ClientOptions {
  // Whether the log writes to the console, and whether its details do (they always go to the log file).
  bool isLogOn = true;
  bool detailsOnConsole = true;
  // Whether the log also writes the log file in the device's data folder.
  bool writeLogFile = true;
  MSSocketIOSettings socketSettings = {};
  // Whether the core may start while others run, as the players of one end-to-end run do in one process: the
  // contract's accessors and the log then follow the core started last.
  bool besideOtherCores = false;
};

class ClientCore;

struct ClientStart {
  std::unique_ptr<ClientCore> core;  // null when it did not start
  std::vector<std::string> errors;   // why not, each also logged
};

class ClientCore {
 public:
  // One core runs at a time unless the options allow more. `configuration` is the run's server configuration (ServerManager::LoadResource).
  static ClientStart Start(ClientPorts ports, ServerManager configuration, ClientOptions options = {});
  // The core that runs (the one started last), or null.
  static ClientCore* Current();

  ~ClientCore();
  ClientCore(const ClientCore&) = delete;
  ClientCore& operator=(const ClientCore&) = delete;

  runtime::Runtime& runtime() { return runtime_; }
  DiagnosticLog& log() { return log_; }
  ServerManager& configuration() { return configuration_; }
  SecureEncryptor& encryptor() { return encryptor_; }
  const EnvelopeOperations& envelope() const { return envelope_; }
  GameManager& manager() { return manager_; }
  GameData& data() { return data_; }
  runtime::SceneManager& scenes() { return scenes_; }
  MSSocketIOComponent& socketIo() { return socketIo_; }
  SocketEvents& socketEvents() { return socketEvents_; }
  CommonViews& views() { return *views_; }
  Navigation& navigation() { return *navigation_; }
  ApiClient& api() { return *api_; }
  SocketSession& socketSession() { return *socketSession_; }
  LogoutFlow& logout() { return *logout_; }
  GeneralFunction& general() { return *general_; }
  ScreenRegistry& screens() { return *screens_; }
  SocketEventIntegration& socketEventIntegration() { return *integration_; }
  EntryRun& entry() { return *entry_; }
  AnalyticsRun& analytics() { return *analytics_; }
  TableRequests& tableRequests() { return *tableRequests_; }

 private:
  // Routes Log() and the runtime's failure reports to the core's log for the core's life.
  class LogRoute {
   public:
    explicit LogRoute(DiagnosticLog& log);
    ~LogRoute();
    LogRoute(const LogRoute&) = delete;
    LogRoute& operator=(const LogRoute&) = delete;

   private:
    DiagnosticLog* previousLog_;
    runtime::FailureSink previousSink_;
  };

  ClientCore(ClientPorts ports, ServerManager configuration, const ClientOptions& options);
  // Builds the views and every part over them; false when the views could not be built.
  bool BuildParts();

  ClientPorts ports_;
  DiagnosticLog log_;
  LogRoute logRoute_{log_};
  runtime::Runtime runtime_;
  ServerManager configuration_;
  SecureEncryptor encryptor_;
  EnvelopeOperations envelope_{configuration_, encryptor_.Cipher()};
  GameManager manager_;
  GameData data_{manager_};
  runtime::ComponentRegistry components_;
  runtime::SceneManager scenes_;
  MSSocketIOComponent socketIo_;
  SocketEvents socketEvents_{socketIo_, envelope_};
  std::unique_ptr<CommonViews> views_;
  std::unique_ptr<Navigation> navigation_;
  std::unique_ptr<ApiClient> api_;
  std::unique_ptr<SocketSession> socketSession_;
  std::unique_ptr<LogoutFlow> logout_;
  std::unique_ptr<ContactUsPopup> contactUs_;
  std::unique_ptr<GeneralFunction> general_;
  std::unique_ptr<ScreenRegistry> screens_;
  std::unique_ptr<SocketEventIntegration> integration_;
  // New accounts' names and pictures.
  std::mt19937 random_{std::random_device{}()};
  std::unique_ptr<AnalyticsRun> analytics_;
  std::unique_ptr<EntryRun> entry_;
  std::unique_ptr<TableRequests> tableRequests_;
};

}  // namespace tarvolo
