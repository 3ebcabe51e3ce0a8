#pragma once
// The way in, for the whole run: the splash and login screens' controllers, the location check the splash hands
// over to, and the session login that every connect runs.

#include <memory>

#include "client/core/entry/AnalyticsRun.h"
#include "client/core/entry/GPSLocation.h"
#include "client/core/entry/SessionLogin.h"
#include "client/core/entry/SignUpNames.h"
#include "client/core/entry/ViewsLocationHost.h"
#include "client/core/platform/LocationPort.h"
#include "client/core/platform/PermissionsPort.h"
#include "client/core/platform/SmsRetrieverPort.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/session/ScreenRegistry.h"
#include "client/core/ui/common/GeneralFunction.h"

namespace tarvolo {

struct EntryRunPorts {
  runtime::Runtime& runtime;
  ScreenRegistry& screens;
  CommonViews& views;
  Navigation& navigation;
  ApiClient& api;
  SocketSession& socket;
  LogoutFlow& logout;
  GeneralFunction& general;
  GameManager& manager;
  GameData& data;
  // Null when the platform has none: the location check cannot pass and says so.
  LocationPort* location;
  PermissionsPort* permissions;
  RandomRange draw;
  // Refreshes the home screen's header, when the home screen is on screen.
  std::function<void()> refreshHome;
  AnalyticsRun& analytics;
  // Null when the platform has no SMS bridges: codes are typed.
  SmsRetrieverPort* smsRetriever = nullptr;
};

class EntryRun {
 public:
  // Registers the entry screens' controllers.
  explicit EntryRun(EntryRunPorts ports);
  EntryRun(const EntryRun&) = delete;
  EntryRun& operator=(const EntryRun&) = delete;

  // The location check after the splash; it leads to the login screen.
  void StartLocationCheck();

  SessionLogin& sessionLogin() { return sessionLogin_; }
  // Null without the location and permission ports.
  GPSLocation* locationCheck() { return locationCheck_.get(); }

 private:
  void OnLoginSceneRefused(const std::vector<std::string>& faults);

  EntryRunPorts ports_;
  SessionLogin sessionLogin_;
  ViewsLocationHost locationHost_;
  std::unique_ptr<GPSLocation> locationCheck_;
};

}  // namespace tarvolo
