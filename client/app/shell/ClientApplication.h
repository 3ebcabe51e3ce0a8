#pragma once
// The running client: the platform adapters, the client runtime with its first scene, the embedded reference
// server when the server entry is on this machine, the socket connection with its status on screen, and the
// Quick window that shows the stage and ticks the runtime.

#include <QImage>
#include <QQuickView>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/app/adapters/QtAudio.h"
#include "client/app/adapters/QtDeviceFacts.h"
#include "client/app/adapters/QtSettingsStore.h"
#include "client/app/adapters/QtWebSocket.h"
#include "client/app/renderer/FrameDriver.h"
#include "client/app/shell/AppOptions.h"
#include "client/app/shell/ConnectionStatus.h"
#include "client/core/net/RunFoundation.h"
#include "client/core/net/socketio/SocketIoClient.h"
#include "client/core/runtime/LayoutSource.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/runtime/SceneManager.h"
#include "common/wire/EnumNames.h"
#include "server/app/GameServer.h"

namespace tarvolo::qt {

class ClientApplication {
 public:
  static constexpr std::string_view kFirstScene = EnumName(Scene::SplashScene);

  explicit ClientApplication(AppOptions options);
  ~ClientApplication();
  ClientApplication(const ClientApplication&) = delete;
  ClientApplication& operator=(const ClientApplication&) = delete;

  // Sets everything up and shows the window; what failed, if anything.
  std::optional<std::string> Start();

  QQuickView& View() { return *view_; }
  runtime::Runtime& Runtime() { return runtime_; }
  const std::string& ConnectionText() const;
  std::uint64_t Frames() const { return frames_ ? frames_->Frames() : 0; }
  // The window's current picture.
  QImage GrabFrame();

 private:
  std::optional<std::string> StartServerConnection();
  std::optional<std::string> ShowWindow();
  void PlanQuit();

  AppOptions options_;
  std::unique_ptr<QtSettingsStore> settings_;
  std::unique_ptr<QtDeviceFacts> device_;
  std::unique_ptr<QtAudio> audio_;
  runtime::Runtime runtime_;
  std::unique_ptr<RunFoundation> foundation_;
  std::unique_ptr<runtime::DirectoryLayoutSource> layouts_;
  std::unique_ptr<runtime::SceneManager> scenes_;
  std::unique_ptr<server::GameServer> server_;
  QtWebSocket socket_;
  std::unique_ptr<SocketIoClient> client_;
  std::unique_ptr<ConnectionStatus> status_;
  std::unique_ptr<QQuickView> view_;
  std::unique_ptr<FrameDriver> frames_;
};

}  // namespace tarvolo::qt
