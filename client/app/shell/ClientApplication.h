#pragma once
// The running client: the platform adapters, the embedded reference server when the server entry is on this
// machine, the client core built from them with its first scene, and the Quick window that shows the stage and
// ticks the runtime.

#include <QImage>
#include <QQuickView>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/app/adapters/DesktopPermissions.h"
#include "client/app/adapters/DesktopSmsRetriever.h"
#include "client/app/adapters/LocalAnalyticsSinks.h"
#include "client/app/adapters/LocalPushMessaging.h"
#include "client/app/adapters/QtAudio.h"
#include "client/app/adapters/QtDeviceFacts.h"
#include "client/app/adapters/QtHttp.h"
#include "client/app/adapters/QtLocation.h"
#include "client/app/adapters/QtSettingsStore.h"
#include "client/app/adapters/QtUrlOpener.h"
#include "client/app/adapters/QtWebSocket.h"
#include "client/app/adapters/SystemWallClock.h"
#include "client/app/automation/AutomationRunner.h"
#include "client/app/renderer/FrameDriver.h"
#include "client/app/renderer/StageItem.h"
#include "client/app/shell/AppOptions.h"
#include "client/app/shell/DataFolderLock.h"
#include "client/core/net/ServerManager.h"
#include "client/core/runtime/LayoutSource.h"
#include "client/core/session/ClientCore.h"
#include "server/app/GameServer.h"

namespace tarvolo::qt {

class ClientApplication {
 public:
  explicit ClientApplication(AppOptions options);
  ~ClientApplication();
  ClientApplication(const ClientApplication&) = delete;
  ClientApplication& operator=(const ClientApplication&) = delete;

  // Sets everything up and shows the window; what failed, if anything.
  std::optional<std::string> Start();

  QQuickView& View() { return *view_; }
  // The client core; only after a successful Start.
  ClientCore& Core() { return *core_; }
  std::uint64_t Frames() const { return frames_ ? frames_->Frames() : 0; }
  // The exit status for the event loop's: an unfinished automation script makes it a failure.
  int ExitStatus(int loopStatus);
  // The window's current picture.
  QImage GrabFrame();

 private:
  // Starts the embedded server when the entry in use is on this machine and points the entry at it.
  std::optional<std::string> StartEmbeddedServerFor(ServerManager& configuration);
  std::optional<std::string> StartCore(ServerManager configuration);
  std::optional<std::string> ShowWindow();
  void PlanQuit();
  // Starts running the automation script when one is given.
  std::optional<std::string> StartAutomation();

  AppOptions options_;
  std::unique_ptr<DataFolderLock> dataLock_;
  std::unique_ptr<QtSettingsStore> settings_;
  std::unique_ptr<QtDeviceFacts> device_;
  std::unique_ptr<QtAudio> audio_;
  QtHttp http_;
  QtWebSocket socket_;
  QtUrlOpener urls_;
  std::unique_ptr<QtLocation> location_;
  DesktopPermissions permissions_;
  DesktopSmsRetriever smsRetriever_;
  SystemWallClock wallClock_;
  std::unique_ptr<LocalPushMessaging> push_;
  std::unique_ptr<LocalFirebaseAnalytics> firebaseAnalytics_;
  std::unique_ptr<LocalMixpanel> mixpanel_;
  std::unique_ptr<runtime::DirectoryLayoutSource> layouts_;
  std::unique_ptr<server::GameServer> server_;
  std::unique_ptr<ClientCore> core_;
  std::unique_ptr<QQuickView> view_;
  StageItem* stage_ = nullptr;  // in the view's QML
  std::unique_ptr<FrameDriver> frames_;
  std::unique_ptr<AutomationRunner> automation_;
};

}  // namespace tarvolo::qt
