/*
 * Runs a real server and a real client core in one test process and gives tests blocking calls
 * over their asynchronous work. SetUp starts the server, writes its port into the client's
 * configuration and then starts the client; TearDown goes the other way. Call, SignInAsGuest and
 * Request send something and then wait in RunUntil, which turns both the Qt event loop and the
 * client's clock. The checks on views read the stage, while those on sends and toasts read the
 * captured client log.
 */
#include "tests/e2e/client/LoopbackSession.h"

#include <QCoreApplication>
#include <QString>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <variant>

#include "client/core/model/RecordDecoding.h"
#include "client/core/model/UserData.h"
#include "common/wire/WireRecords.h"
#include "server/config/ServerConfig.h"
#include "tests/client/app/QtTestEnvironment.h"
#include "tests/client/core/entry/EntryTestLayouts.h"
#include "tests/e2e/client/LoopbackClientFiles.h"
#include "tests/e2e/client/RecordedServerStart.h"

namespace tarvolo::testing {
namespace {

// Registered during static initialisation, before the tests run; GoogleTest takes ownership of the
// environment.
const auto* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtGuiEnvironment);

// The random name keeps test processes running side by side out of each other's folders.
std::filesystem::path NewFolder() {
  std::random_device seed;
  const std::string name = "tarvolo-client-e2e-" + std::to_string(seed()) + std::to_string(seed());
  const auto folder = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(folder);
  return folder;
}

// A configuration that fails to load adds a failure but still returns a default one, so the caller
// can go on. The file's own encryption setting is overridden by the test parameter.
server::ServerConfig TestServerConfig(bool encrypted) {
  auto loaded = server::LoadServerConfig(TARVOLO_SERVER_CONFIG);
  if (const auto* error = std::get_if<std::string>(&loaded)) ADD_FAILURE() << "server configuration: " << *error;
  auto config = std::get_if<server::ServerConfig>(&loaded) ? std::get<server::ServerConfig>(loaded)
                                                           : server::ServerConfig{};
  config.encryptPayloads = encrypted;
  return config;
}

}  // namespace

// GoogleTest finds this by argument lookup when it prints a parameter, and EntryKindName reuses it
// so that test names and messages agree.
void PrintTo(EntryKind kind, std::ostream* out) { *out << (kind == EntryKind::Encrypted ? "Encrypted" : "Plain"); }

std::string EntryKindName(const ::testing::TestParamInfo<EntryKind>& info) {
  std::ostringstream name;
  PrintTo(info.param, &name);
  return name.str();
}

void LoopbackSession::SetUp() {
  folder = NewFolder();
  // The server comes first because its port is known only once it runs, and the client's
  // configuration needs it.
  StartServer();
  ASSERT_TRUE(server) << "the server did not start";
  WriteClientConfiguration();
  StartClient();
  ASSERT_NE(core, nullptr) << "the client core did not start";
}

void LoopbackSession::TearDown() {
  if (HasFailure() || std::getenv("TARVOLO_E2E_VERBOSE") != nullptr) {
    for (const std::string& line : ServerLines()) std::cerr << "server: " << line << '\n';
    for (const std::string& line : log.lines) std::cerr << "client: " << line << '\n';
  }
  // This pointer leads into the core, so it is cleared before the core goes. The core in turn goes
  // before the adapters it was given, and the server stops last, when its client is gone.
  general = nullptr;
  core.reset();
  mixpanel.reset();
  firebaseAnalytics.reset();
  pushMessaging.reset();
  http.reset();
  socket.reset();
  StopServer();
  // Lets Qt handle events the shutdown left queued before the folder is removed.
  QCoreApplication::processEvents();
  // With an error code the removal does not throw, so a file still held open cannot fail the test.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// Does not rewrite the client's configuration: a server brought back for a client that is already
// set up must get the earlier port. On failure `server` stays null and `port` keeps its old value.
void LoopbackSession::StartServer(std::uint16_t onPort) {
  server::ServerConfig config = TestServerConfig(Encrypted());
  config.port = onPort;
  if (tableWaitSeconds) config.tables.waitingForOpponentsSeconds = *tableWaitSeconds;
  server = StartRecordedServer(std::move(config), folder, serverLines_, serverLinesMutex_);
  if (!server) return;
  // Read from the running server, not from onPort, so it is the port really in use.
  port = server->Port();
}

void LoopbackSession::StopServer() {
  if (!server) return;
  server->Stop();
  server.reset();
}

void LoopbackSession::WriteClientConfiguration() const {
  // Passphrase and key come from the same configuration the server is started with, so both ends
  // agree.
  const server::ServerConfig shared = TestServerConfig(Encrypted());
  // The qualifier picks the free function; the bare name would find this member instead.
  testing::WriteClientConfiguration(
      folder, {.port = port, .encrypted = Encrypted(), .cipherPassphrase = shared.cipherPassphrase, .apiKey = shared.apiKey});
}

// Leaves `core` null when the configuration cannot be read or the core does not start, so callers
// check it. A second run uses the same folder and so finds the settings the earlier client stored
// there.
void LoopbackSession::StartClient() {
  const QString clientFolder = QString::fromStdString((folder / "client").string());
  settings = std::make_unique<qt::QtSettingsStore>(clientFolder + QStringLiteral("/settings.ini"));
  qt::DeviceFactsOptions deviceOptions;
  deviceOptions.appVersion = QStringLiteral("0.1.0");
  deviceOptions.dataFolder = clientFolder;
  device = std::make_unique<qt::QtDeviceFacts>(*settings, deviceOptions);
  std::optional<ServerManager> configuration = ServerManager::LoadResource(folder / "assets");
  if (!configuration) return;

  layouts.Set("CommonViews", FileText(TARVOLO_ASSETS_DIR "/layouts/CommonViews.json"));
  if (withScreens) {
    layouts.Set("SplashScene", FileText(TARVOLO_ASSETS_DIR "/layouts/SplashScene.json"));
    layouts.Set("LoginScene", LoginSceneTestLayout());
    layouts.Set("HomeScene", HomeSceneTestLayout());
  } else {
    layouts.Set("LoginScene", PanelScene("LoginScene"));
    layouts.Set("HomeScene", PanelScene("HomeScene"));
  }
  permissions.granted.insert(Permission::FineLocation);
  // On a restart these assignments destroy the previous adapters, which is why RestartClient drops
  // the old core before it comes here.
  http = std::make_unique<qt::QtHttp>();
  socket = std::make_unique<qt::QtWebSocket>();
  urls = std::make_unique<qt::QtUrlOpener>([](const QUrl&) { return true; });
  pushMessaging = std::make_unique<qt::LocalPushMessaging>(clientFolder);
  firebaseAnalytics = std::make_unique<qt::LocalFirebaseAnalytics>(clientFolder, wallClock);
  mixpanel = std::make_unique<qt::LocalMixpanel>(clientFolder, wallClock);
  ClientStart started = ClientCore::Start(
      ClientPorts{
          .settings = *settings,
          .device = *device,
          .http = *http,
          .socket = *socket,
          .urls = *urls,
          .layouts = layouts,
          .quit = [] {},
          .console = log.Sink(),
          .location = &location,
          .permissions = &permissions,
          .push = pushMessaging.get(),
          .firebaseAnalytics = firebaseAnalytics.get(),
          .mixpanel = mixpanel.get(),
          .wallClock = &wallClock,
          .smsRetriever = &smsRetriever,
      },
      std::move(*configuration), ClientOptions{.socketSettings = {.reconnectDelaySec = 1, .pingTimeoutSec = 5}});
  core = std::move(started.core);
  if (!core) return;
  // Without their screens the scenes stand in as plain panels, without their controllers.
  if (!withScreens) {
    for (std::string_view scene : {"LoginScene", "HomeScene"}) {
      core->screens().Register(
          scene, [](const ScreenContext&, runtime::WidgetBinder&) { return std::unique_ptr<Screen>(); });
    }
  }
  general = &core->general();
  // The clock starts here, so the first tick leaves out the time taken by the start.
  lastTick_ = std::chrono::steady_clock::now();
}

// Models closing and reopening the app: server, folder and captured log stay, and only the client
// side is built anew.
void LoopbackSession::RestartClient() {
  general = nullptr;
  core.reset();
  // Events left by the old core are handled before a new one exists.
  QCoreApplication::processEvents();
  StartClient();
  ASSERT_NE(core, nullptr) << "the client core did not start again";
}

// The condition is tested before the deadline, so one that already holds returns true without a
// tick. The bound is real time and is not scaled: at a timeScale of 8, a 20 s bound allows about
// 160 s of client time. A timeout only returns false; the caller decides whether that is a
// failure.
bool LoopbackSession::RunUntil(const std::function<bool()>& done, std::chrono::seconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const auto now = std::chrono::steady_clock::now();
    // lastTick_ is not reset on entry, so real time spent between two waits goes into the first
    // tick of the second.
    core->runtime().Tick(std::chrono::duration_cast<runtime::Duration>((now - lastTick_) * timeScale));
    lastTick_ = now;
  }
  return true;
}

// The result is dropped, so the span has to stay below RunUntil's default bound or the wait ends
// early without notice.
void LoopbackSession::RunFor(std::chrono::milliseconds span) {
  const auto end = std::chrono::steady_clock::now() + span;
  RunUntil([end] { return std::chrono::steady_clock::now() >= end; });
}

// Empty when the call ended without success or did not end in time; the latter also adds a
// failure. The results are shared pointers because a late callback may still write to them after
// this function has returned.
std::optional<ReplyEnvelope> LoopbackSession::Call(std::string apiName, Json request) {
  auto success = std::make_shared<std::optional<ReplyEnvelope>>();
  auto ended = std::make_shared<bool>(false);
  ApiCallOptions options;
  options.onSuccess = [success](const ReplyEnvelope& reply) { *success = reply; };
  options.onEnd = [ended] { *ended = true; };
  general->CallApi(std::move(apiName), std::move(request), std::move(options));
  if (!RunUntil([ended] { return *ended; })) ADD_FAILURE() << "the REST call did not end";
  return *success;
}

// Holds what login and registration have in common; GuestId is left for the callers to add.
Json LoopbackSession::LoginFields() const {
  const GameManager& manager = core->manager();
  Json fields = Json::object();
  fields["LoginType"] = static_cast<int>(LoginType::Guest);
  fields["DeviceType"] = GameManager::DeviceType;
  fields["DeviceId"] = manager.DeviceId();
  fields["NotificationId"] = manager.NotificationToken();
  fields["AppVersion"] = manager.AppVersion();
  return fields;
}

std::optional<ReplyEnvelope> LoopbackSession::SignInAsGuest() {
  GameManager& manager = core->manager();
  auto reply = std::make_shared<std::optional<ReplyEnvelope>>();
  // Calls still under way: the login, and the registration it may lead to.
  auto pending = std::make_shared<int>(1);
  // Copied into both calls, so login and registration store the user and token the same way.
  auto signedIn = [this, reply](const ReplyEnvelope& envelope) {
    *reply = envelope;
    core->manager().isLogin(true);
    GameData& data = core->data();
    data.userData = DecodeRecord<UserLoginData>(Json{{"Content", envelope.Content}});
    SetUserData(data.userData.Content, core->manager(), data);
    SetAcessToken(core->manager(), envelope.Content.value("AccessToken", std::string()));
  };

  Json login = LoginFields();
  login["GuestId"] = manager.DeviceId();
  ApiCallOptions options;
  options.onSuccess = signedIn;
  options.onEnd = [pending] { --*pending; };
  // A device without an account is registered, as the login screen does on a 404.
  options.onStatus = [this, signedIn, pending](const ReplyEnvelope& envelope) {
    if (envelope.StatusCode != 404) return false;
    GameManager& session = core->manager();
    // The range keeps six digits, from Guest111111 to Guest999998.
    session.UserName("Guest" + std::to_string(std::uniform_int_distribution<int>(111111, 999998)(generator_)));
    Json registration = Json::object();
    registration["LoginType"] = static_cast<int>(LoginType::Guest);
    registration["Name"] = session.UserName();
    registration["ProfileImageType"] = static_cast<int>(session.profileImgType());
    registration["ProfileImage"] = std::uniform_int_distribution<int>(0, 54)(generator_);
    // Kept in a named variable because items() only refers to the object, and a temporary would be
    // gone before the loop runs.
    const Json shared = LoginFields();
    for (const auto& [name, value] : shared.items()) {
      if (name != "LoginType") registration[name] = value;
    }
    registration["GuestId"] = session.DeviceId();
    // Must be raised before the login's own onEnd lowers it; otherwise the count reaches 0 and the
    // wait stops before the registration is answered.
    ++*pending;
    ApiCallOptions then;
    then.onSuccess = signedIn;
    then.onEnd = [pending] { --*pending; };
    general->CallApi("auth/register", std::move(registration), std::move(then));
    return true;
  };
  general->CallApi("auth/login", std::move(login), std::move(options));
  if (!RunUntil([pending] { return *pending == 0; })) ADD_FAILURE() << "the guest sign-in did not end";
  return *reply;
}

// The acknowledgement is the only sign that the request was answered, so a missing one runs into
// the bound, adds a failure and gives an empty result.
std::optional<ReplyEnvelope> LoopbackSession::Request(std::string_view event, Json request) {
  auto reply = std::make_shared<std::optional<ReplyEnvelope>>();
  general->EmitSocketEvent(event, std::move(request),
                           [reply](const Json& answer) { *reply = ReplyEnvelope::Read(answer); });
  if (!RunUntil([reply] { return reply->has_value(); })) ADD_FAILURE() << event << " got no acknowledgement";
  return *reply;
}

// Reads the view's own active flag, not its parents'. A missing stage entry or view counts as not
// shown.
bool LoopbackSession::ViewShown(std::string_view name) const {
  const runtime::Node* views = core->runtime().stage().Find("CommonViews");
  const runtime::Node* view = views ? views->FindDescendant(name) : nullptr;
  return view && view->ActiveSelf();
}

int LoopbackSession::Count(std::string_view linePrefix) const {
  int count = 0;
  for (const std::string& line : log.lines) count += line.starts_with(linePrefix) ? 1 : 0;
  return count;
}

// The line break after the name makes the match exact: a count for auth/login does not take in a
// longer name that starts the same way. It relies on both lines being one log entry.
int LoopbackSession::Sends(std::string_view apiName) const {
  return Count("API : " + std::string(apiName) + "\nURL : ");
}

std::vector<std::string> LoopbackSession::Toasts() const {
  constexpr std::string_view kPrefix = "Toast : ";
  std::vector<std::string> toasts;
  for (const std::string& line : log.lines) {
    if (!line.starts_with(kPrefix)) continue;
    std::string toast = line.substr(kPrefix.size());
    // One trailing space is dropped, so "Toast : Hello " gives "Hello".
    if (toast.ends_with(' ')) toast.pop_back();
    toasts.push_back(std::move(toast));
  }
  return toasts;
}

// Returns a copy made under the lock, since the running server may still be adding lines.
std::vector<std::string> LoopbackSession::ServerLines() const {
  const std::lock_guard lock(serverLinesMutex_);
  return serverLines_;
}

}  // namespace tarvolo::testing
