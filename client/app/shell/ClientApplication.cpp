#include "client/app/shell/ClientApplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>
#include <cmath>

#include "client/app/art/ArtImageProvider.h"
#include "client/app/shell/EmbeddedServer.h"
#include "client/app/shell/FirstFrameLog.h"
#include "client/app/shell/ServerChoice.h"
#include "client/app/shell/StagePointer.h"
#include "common/wire/EnumNames.h"
#include "server/app/ShippedFiles.h"

namespace tarvolo::qt {

namespace {

Q_LOGGING_CATEGORY(lcApp, "tarvolo.app")
// The client core's details (scenes loaded, the loading view, each request's data and timing) and the embedded
// server's lines are for whoever looks into a problem, not for a player at an ordinary start: they are shown on
// the console with QT_LOGGING_RULES="tarvolo.core.debug=true" and "tarvolo.server.debug=true". The core's log
// file keeps its details whatever the rule; a failure of the server's store is shown always.
Q_LOGGING_CATEGORY(lcCore, "tarvolo.core", QtInfoMsg)
Q_LOGGING_CATEGORY(lcServer, "tarvolo.server", QtInfoMsg)

void LogServerLine(std::string_view line) {
  const auto text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
  if (line.starts_with("store: ")) {
    qCWarning(lcServer, "embedded server: %s", qUtf8Printable(text));
  } else {
    qCDebug(lcServer, "%s", qUtf8Printable(text));
  }
}

constexpr const char* kMainQml = "qrc:/tarvolo/Main.qml";
constexpr const char* kStageName = "stage";
// How long the runtime waits for the window's first frame before it starts ticking anyway.
constexpr std::chrono::milliseconds kFirstTickAtLatest{250};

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

// Where a desktop without a positioning source is taken to be when the user has set no position: New Delhi, a
// place where play is allowed, so that a fresh installation can reach the game.
constexpr LocationFix kDesktopDefaultPosition{28.6139, 77.2090};

// The user's own position, from the settings ("LocationLatitude", "LocationLongitude", in degrees), for a system
// that gives none; the desktop default when the settings hold none.
LocationOptions LocationFor(const SettingsStore& settings) {
  LocationOptions location;
  bool latitudeOk = false;
  bool longitudeOk = false;
  const double latitude =
      QString::fromStdString(settings.GetString("LocationLatitude", "")).toDouble(&latitudeOk);
  const double longitude =
      QString::fromStdString(settings.GetString("LocationLongitude", "")).toDouble(&longitudeOk);
  location.configuredPosition =
      latitudeOk && longitudeOk ? LocationFix{latitude, longitude} : kDesktopDefaultPosition;
  return location;
}

}  // namespace

ClientApplication::ClientApplication(AppOptions options)
    : options_(std::move(options)),
      settings_(SettingsFor(options_)),
      device_(std::make_unique<QtDeviceFacts>(*settings_, DeviceOptionsFor(options_))),
      location_(std::make_unique<QtLocation>(LocationFor(*settings_))) {
  const QString dataFolder = QString::fromStdString(device_->PersistentDataPath());
  push_ = std::make_unique<LocalPushMessaging>(dataFolder);
  firebaseAnalytics_ = std::make_unique<LocalFirebaseAnalytics>(dataFolder, wallClock_);
  mixpanel_ = std::make_unique<LocalMixpanel>(dataFolder, wallClock_);
}

ClientApplication::~ClientApplication() {
  automation_.reset();
  if (frames_) frames_->Stop();
  frames_.reset();
  view_.reset();
  core_.reset();
  if (server_) server_->Stop();
}

std::optional<std::string> ClientApplication::Start() {
  auto lock = DataFolderLock::Take(QString::fromStdString(device_->PersistentDataPath()));
  if (auto* error = std::get_if<std::string>(&lock)) return *error;
  dataLock_ = std::get<std::unique_ptr<DataFolderLock>>(std::move(lock));

  const std::filesystem::path assets = options_.assetsFolder.toStdString();
  std::optional<ServerManager> configuration = ServerManager::LoadResource(assets);
  if (!configuration) return "no usable ServerSetting.json in " + assets.string();
  const auto chosen = ChooseServer(*configuration, options_.server);
  if (const auto* error = std::get_if<std::string>(&chosen)) return *error;
  if (!std::get<ChosenServer>(chosen).startedElsewhere) {
    if (auto error = StartEmbeddedServerFor(*configuration)) return error;
  }

  audio_ = std::make_unique<QtAudio>(QtAudio::DefaultSoundFolder());
  layouts_ = std::make_unique<runtime::DirectoryLayoutSource>(assets / "layouts");
  if (auto error = StartCore(std::move(*configuration))) return error;
  if (auto error = ShowWindow()) return error;
  PlanQuit();
  return StartAutomation();
}

std::optional<std::string> ClientApplication::StartEmbeddedServerFor(ServerManager& configuration) {
  const ServerDetail* entry = configuration.currentServer();
  if (!entry) return "the server configuration names no server entry in use";
  if (!IsLoopbackEntry(*entry)) return std::nullopt;

  const std::filesystem::path data = std::filesystem::path(device_->PersistentDataPath()) / "server";
  auto started = StartEmbeddedServer(
      configuration, *entry, server::DefaultServerConfigFile(), data, options_.botsAfterSeconds, LogServerLine);
  if (auto* error = std::get_if<std::string>(&started)) return "the embedded server did not start: " + *error;
  server_ = std::get<std::unique_ptr<server::GameServer>>(std::move(started));
  configuration.serverList[static_cast<std::size_t>(configuration.currentServerIndex())] =
      EntryOnPort(*entry, server_->Port());
  qCInfo(lcApp, "embedded server on 127.0.0.1:%u", static_cast<unsigned>(server_->Port()));
  return std::nullopt;
}

std::optional<std::string> ClientApplication::StartCore(ServerManager configuration) {
  ClientStart started = ClientCore::Start(
      ClientPorts{
          .settings = *settings_,
          .device = *device_,
          .http = http_,
          .socket = socket_,
          .urls = urls_,
          .layouts = *layouts_,
          .audio = audio_.get(),
          .quit = [] { QCoreApplication::quit(); },
          .location = location_.get(),
          .permissions = &permissions_,
          .push = push_.get(),
          .firebaseAnalytics = firebaseAnalytics_.get(),
          .mixpanel = mixpanel_.get(),
          .wallClock = &wallClock_,
          .smsRetriever = &smsRetriever_,
      },
      std::move(configuration), ClientOptions{.detailsOnConsole = lcCore().isDebugEnabled()});
  if (!started.core) {
    std::string message = "the client core did not start:";
    for (const std::string& error : started.errors) message += "\n  " + error;
    return message;
  }
  core_ = std::move(started.core);
  const std::string_view first = EnumName(Scene::SplashScene);
  if (const auto errors = core_->scenes().LoadScene(first); !errors.empty()) {
    std::string message = "scene " + std::string(first) + " could not be loaded:";
    for (const std::string& error : errors) message += "\n  " + error;
    return message;
  }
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
  stage_ = stage;

  stage->Attach(&core_->runtime(), [provider](const QString& id, const QSize& size) {
    QSize painted;
    return provider->requestImage(id, &painted, size);
  });
  stage->forceActiveFocus();
  frames_ = std::make_unique<FrameDriver>(
      core_->runtime(), [stage] { stage->ShowChanges(); }, [stage] { stage->AnnounceAccessibleChanges(); });
  LogFirstFrame(*view_);
  // The runtime starts ticking once the window has shown its first frame, so the window comes up at once and the
  // splash's art is painted in the frames after it; a window that shows nothing at first starts ticking anyway a
  // moment later. The position is asked for then too (asking a desktop service may block while it starts), so the
  // location check after the splash finds it there rather than waiting then for a source to answer or give up.
  const auto startTicking = [this] {
    if (frames_->Running()) return;
    frames_->Start();
    location_->Start();
  };
  QObject::connect(view_.get(), &QQuickWindow::frameSwapped, view_.get(), startTicking,
                   static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
  QTimer::singleShot(kFirstTickAtLatest, view_.get(), startTicking);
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
    qCInfo(lcApp, "ran %llu frames, drew %llu; last frame %dx%d; scene %s", static_cast<unsigned long long>(Frames()),
           static_cast<unsigned long long>(frames_->DrawnFrames()), frame.width(), frame.height(),
           core_->scenes().ActiveSceneName().c_str());
    if (!options_.screenshotFile.isEmpty()) {
      if (frame.save(options_.screenshotFile, "PNG")) {
        qCInfo(lcApp, "screenshot saved to %s", qUtf8Printable(options_.screenshotFile));
      } else {
        qCWarning(lcApp, "screenshot could not be saved to %s", qUtf8Printable(options_.screenshotFile));
      }
    }
    QCoreApplication::quit();
  });
}

int ClientApplication::ExitStatus(int loopStatus) {
  return automation_ ? automation_->StatusAtQuit(loopStatus) : loopStatus;
}

std::optional<std::string> ClientApplication::StartAutomation() {
  if (options_.automationScript.isEmpty()) return std::nullopt;
  auto script = ReadAutomationScript(options_.automationScript);
  if (auto* error = std::get_if<std::string>(&script)) return *error;
  automation_ = std::make_unique<AutomationRunner>(
      std::get<AutomationScript>(std::move(script)), core_->runtime(),
      AutomationRunner::Window{
          .currentScene = [this] { return core_->scenes().ActiveSceneName(); },
          .grabFrame = [this] { return GrabFrame(); },
          .hoverAt = [this](runtime::Vec2 point) { MovePointerOverStage(*view_, *stage_, point); },
          .requestSize = [this](automation::WindowSize size) { view_->resize(size.width, size.height); },
          .size = [this] {
            return automation::WindowSize{static_cast<int>(std::lround(stage_->width())),
                                          static_cast<int>(std::lround(stage_->height()))};
          },
          .finish = [](int status) { QCoreApplication::exit(status); },
          .commandDone = [this] { frames_->Wake(); },
      });
  frames_->SleepThrough(automation_->PollTimer());
  automation_->Start();
  return std::nullopt;
}

}  // namespace tarvolo::qt
