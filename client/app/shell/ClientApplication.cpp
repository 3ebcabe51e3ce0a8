#include "client/app/shell/ClientApplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>
#include <cmath>

#include "client/app/art/ArtImageProvider.h"
#include "client/app/renderer/StageItem.h"
#include "client/app/shell/EmbeddedServer.h"
#include "client/core/net/ServerManager.h"
#include "client/core/runtime/Node.h"

namespace tarvolo::qt {

namespace {

Q_LOGGING_CATEGORY(lcApp, "tarvolo.app")

constexpr const char* kMainQml = "qrc:/tarvolo/Main.qml";
constexpr const char* kStageName = "stage";
constexpr const char* kStatusLabel = "Status";

std::unique_ptr<QtSettingsStore> SettingsFor(const AppOptions& options) {
  if (options.dataFolder.isEmpty()) return std::make_unique<QtSettingsStore>();
  QDir().mkpath(options.dataFolder);
  return std::make_unique<QtSettingsStore>(QDir(options.dataFolder).filePath(QStringLiteral("settings.ini")));
}

DeviceFactsOptions DeviceOptionsFor(const AppOptions& options) {
  DeviceFactsOptions device;
  device.dataFolder = options.dataFolder;
  return device;
}

}  // namespace

ClientApplication::ClientApplication(AppOptions options)
    : options_(std::move(options)),
      settings_(SettingsFor(options_)),
      device_(std::make_unique<QtDeviceFacts>(*settings_, DeviceOptionsFor(options_))) {}

ClientApplication::~ClientApplication() {
  if (frames_) frames_->Stop();
  frames_.reset();
  view_.reset();
  status_.reset();
  client_.reset();
  if (server_) server_->Stop();
}

const std::string& ClientApplication::ConnectionText() const {
  static const std::string kNone;
  return status_ ? status_->Current() : kNone;
}

std::optional<std::string> ClientApplication::Start() {
  const std::filesystem::path assets = options_.assetsFolder.toStdString();
  audio_ = std::make_unique<QtAudio>(QtAudio::DefaultSoundFolder());
  foundation_ = RunFoundation::Start(assets, *settings_, *device_, audio_.get());
  if (!foundation_) return "no usable ServerSetting.json in " + assets.string();

  layouts_ = std::make_unique<runtime::DirectoryLayoutSource>(assets / "layouts");
  scenes_ = std::make_unique<runtime::SceneManager>(runtime_, *layouts_);
  if (const auto errors = scenes_->LoadScene(kFirstScene); !errors.empty()) {
    std::string message = "scene " + std::string(kFirstScene) + " could not be loaded:";
    for (const std::string& error : errors) message += "\n  " + error;
    return message;
  }
  if (auto error = StartServerConnection()) return error;
  if (auto error = ShowWindow()) return error;
  PlanQuit();
  return std::nullopt;
}

std::optional<std::string> ClientApplication::StartServerConnection() {
  ServerManager& configuration = ServerManager::serverManager();
  const ServerDetail* entry = configuration.currentServer();
  if (!entry) return "the server configuration names no server entry in use";

  if (IsLoopbackEntry(*entry)) {
    const std::filesystem::path data = std::filesystem::path(device_->PersistentDataPath()) / "server";
    auto started = StartEmbeddedServer(
        configuration, *entry, TARVOLO_DEFAULT_SERVER_CONFIG, data,
        [](std::string_view line) { qCInfo(lcApp, "server: %.*s", static_cast<int>(line.size()), line.data()); });
    if (auto* error = std::get_if<std::string>(&started)) return "the embedded server did not start: " + *error;
    server_ = std::get<std::unique_ptr<server::GameServer>>(std::move(started));
    configuration.serverList[static_cast<std::size_t>(configuration.currentServerIndex())] =
        EntryOnPort(*entry, server_->Port());
    entry = configuration.currentServer();
    qCInfo(lcApp, "embedded server on 127.0.0.1:%u", static_cast<unsigned>(server_->Port()));
  }

  SocketIoClientOptions socketOptions;
  socketOptions.serverUrl = entry->socketServerURL;
  socketOptions.auth = [] { return nlohmann::ordered_json::object(); };
  client_ = std::make_unique<SocketIoClient>(runtime_, socket_, std::move(socketOptions), [](std::string_view line) {
    qCInfo(lcApp, "socket: %.*s", static_cast<int>(line.size()), line.data());
  });

  runtime::Text* label = nullptr;
  if (runtime::Node* node = runtime_.stage().Find(kStatusLabel)) label = node->GetComponent<runtime::Text>();
  status_ = std::make_unique<ConnectionStatus>(
      *client_, label, [](const std::string& status) { qCInfo(lcApp, "connection: %s", status.c_str()); });
  status_->Start();
  return std::nullopt;
}

std::optional<std::string> ClientApplication::ShowWindow() {
  qmlRegisterType<StageItem>("Tarvolo", 1, 0, "StageView");
  view_ = std::make_unique<QQuickView>();
  view_->setTitle(QStringLiteral("Tarvolo"));
  view_->setResizeMode(QQuickView::SizeRootObjectToView);
  auto* provider = new art::ArtImageProvider();
  view_->engine()->addImageProvider(QLatin1String(art::ArtImageProvider::kName), provider);
  view_->setSource(QUrl(QLatin1String(kMainQml)));
  if (view_->status() != QQuickView::Ready) {
    std::string message = "the window's QML did not load:";
    for (const QQmlError& error : view_->errors()) message += "\n  " + error.toString().toStdString();
    return message;
  }
  auto* stage = view_->rootObject() ? view_->rootObject()->findChild<StageItem*>(QLatin1String(kStageName)) : nullptr;
  if (!stage) return "the window's QML has no StageView named \"stage\"";

  stage->Attach(&runtime_, [provider](const QString& id, const QSize& size) {
    QSize painted;
    return provider->requestImage(id, &painted, size);
  });
  stage->forceActiveFocus();
  frames_ = std::make_unique<FrameDriver>(runtime_, [stage] { stage->update(); });
  frames_->Start();
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
  view_->showFullScreen();
#else
  view_->show();
#endif
  return std::nullopt;
}

QImage ClientApplication::GrabFrame() { return view_ ? view_->grabWindow() : QImage(); }

void ClientApplication::PlanQuit() {
  if (!options_.quitAfterSeconds) return;
  const auto delay = std::chrono::milliseconds(std::lround(*options_.quitAfterSeconds * 1000.0));
  QTimer::singleShot(delay, view_.get(), [this] {
    const QImage frame = GrabFrame();
    qCInfo(lcApp, "rendered %llu frames; last frame %dx%d; connection: %s", static_cast<unsigned long long>(Frames()),
           frame.width(), frame.height(), ConnectionText().c_str());
    if (!options_.screenshotFile.isEmpty()) {
      if (frame.save(options_.screenshotFile)) {
        qCInfo(lcApp, "screenshot saved to %s", qUtf8Printable(options_.screenshotFile));
      } else {
        qCWarning(lcApp, "screenshot could not be saved to %s", qUtf8Printable(options_.screenshotFile));
      }
    }
    QCoreApplication::quit();
  });
}

}  // namespace tarvolo::qt
