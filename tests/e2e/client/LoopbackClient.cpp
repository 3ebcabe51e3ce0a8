/*
 * Starts a client core on its own folder and lets a test drive its clock and register a guest.
 * Start runs Boot, which writes the configuration, builds the adapters and hands them to the core;
 * any failure there turns into a null client. After that nothing moves by itself: the owner must
 * keep calling Tick and let Qt handle its events until a call such as RegisterGuest has ended.
 */
#include "tests/e2e/client/LoopbackClient.h"

#include <QString>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "client/core/model/RecordDecoding.h"
#include "client/core/model/UserData.h"
#include "common/wire/WireRecords.h"
#include "tests/e2e/client/LoopbackClientFiles.h"

namespace tarvolo::testing {
std::unique_ptr<LoopbackClient> LoopbackClient::Start(LoopbackClientOptions options) {
  std::unique_ptr<LoopbackClient> client(new LoopbackClient(std::move(options)));
  if (!client->Boot()) {
    ADD_FAILURE() << "the client core of " << client->Name() << " did not start";
    return nullptr;
  }
  return client;
}

LoopbackClient::LoopbackClient(LoopbackClientOptions options) : options_(std::move(options)) {}

LoopbackClient::~LoopbackClient() {
  // The core goes before the network adapters, because it was started with references to them.
  core_.reset();
  http_.reset();
  socket_.reset();
}

// The configuration must be on disk before LoadResource reads the assets folder. A false return
// leaves core_ empty, so Start drops the object before anyone can call Tick or Core on it.
bool LoopbackClient::Boot() {
  WriteClientConfiguration(options_.folder, {.port = options_.port,
                                             .encrypted = options_.encrypted,
                                             .cipherPassphrase = options_.cipherPassphrase,
                                             .apiKey = options_.apiKey});

  const QString folder = QString::fromStdString((options_.folder / "data").string());
  settings_ = std::make_unique<qt::QtSettingsStore>(folder + QStringLiteral("/settings.ini"));
  qt::DeviceFactsOptions deviceOptions;
  deviceOptions.appVersion = QStringLiteral("0.1.0");
  deviceOptions.dataFolder = folder;
  device_ = std::make_unique<qt::QtDeviceFacts>(*settings_, deviceOptions);
  std::optional<ServerManager> servers = ServerManager::LoadResource(options_.folder / "assets");
  if (!servers) return false;

  for (std::string_view scene : {"CommonViews", "GameScene", "TV4GameScene", "TVJGameScene"}) {
    layouts_.Set(std::string(scene),
                 FileText(std::filesystem::path(TARVOLO_ASSETS_DIR) / "layouts" / (std::string(scene) + ".json")));
  }
  layouts_.Set("LoginScene", PanelScene("LoginScene"));
  layouts_.Set("HomeScene", PanelScene("HomeScene"));
  permissions_.granted.insert(Permission::FineLocation);
  http_ = std::make_unique<qt::QtHttp>();
  socket_ = std::make_unique<qt::QtWebSocket>();
  urls_ = std::make_unique<qt::QtUrlOpener>([](const QUrl&) { return true; });
  ClientStart started = ClientCore::Start(
      ClientPorts{
          .settings = *settings_,
          .device = *device_,
          .http = *http_,
          .socket = *socket_,
          .urls = *urls_,
          .layouts = layouts_,
          .quit = [] {},
          .console = log.Sink(),
          .location = &location_,
          .permissions = &permissions_,
      },
      std::move(*servers), ClientOptions{.socketSettings = {.reconnectDelaySec = 1, .pingTimeoutSec = 5}, .besideOtherCores = true});
  core_ = std::move(started.core);
  if (!core_) return false;
  // The login and home scenes stand in as plain panels, without their controllers.
  for (std::string_view scene : {"LoginScene", "HomeScene"}) {
    core_->screens().Register(scene,
                              [](const ScreenContext&, runtime::WidgetBinder&) { return std::unique_ptr<Screen>(); });
  }
  // Taken after the core is up, so the first Tick does not count the time spent on starting.
  lastTick_ = std::chrono::steady_clock::now();
  return true;
}

// One reading of the clock serves as the end of this step and the start of the next, so no time
// between ticks is lost.
void LoopbackClient::Tick() {
  const auto now = std::chrono::steady_clock::now();
  core_->runtime().Tick(std::chrono::duration_cast<runtime::Duration>(now - lastTick_));
  lastTick_ = now;
}

// Leaves lastTick_ alone, so real time still counts on top: a skip of 10 s and a Tick 5 ms after
// the last one move the clock by 10.005 s in all.
void LoopbackClient::Skip(runtime::Duration span) { core_->runtime().Tick(span); }

// Returns before the reply is in. The callbacks hold this object, so it must outlive the call,
// while the shared flag stays valid even if the caller has stopped waiting.
void LoopbackClient::RegisterGuest(std::shared_ptr<bool> done) {
  GameManager& manager = core_->manager();
  manager.UserName(options_.name);
  Json registration = Json::object();
  registration["LoginType"] = static_cast<int>(LoginType::Guest);
  registration["Name"] = manager.UserName();
  registration["ProfileImageType"] = static_cast<int>(manager.profileImgType());
  registration["ProfileImage"] = 3;
  registration["DeviceType"] = GameManager::DeviceType;
  registration["DeviceId"] = manager.DeviceId();
  registration["NotificationId"] = manager.NotificationToken();
  registration["AppVersion"] = manager.AppVersion();
  registration["GuestId"] = manager.DeviceId();
  ApiCallOptions options;
  options.onSuccess = [this](const ReplyEnvelope& envelope) {
    core_->manager().isLogin(true);
    GameData& data = core_->data();
    // The record expects the user's fields under "Content", so the envelope's content is wrapped
    // again before decoding.
    data.userData = DecodeRecord<UserLoginData>(Json{{"Content", envelope.Content}});
    SetUserData(data.userData.Content, core_->manager(), data);
    // A reply without a token stores an empty string.
    SetAcessToken(core_->manager(), envelope.Content.value("AccessToken", std::string()));
  };
  options.onEnd = [done] { *done = true; };
  core_->general().CallApi("auth/register", std::move(registration), std::move(options));
}

}  // namespace tarvolo::testing
