/*
 * Brings a client run up and takes it down. Start() refuses or constructs a core, the constructor
 * sets up the members held by value, and BuildParts() then makes the remaining parts in dependency
 * order, each given references to parts made before it. Where a part must call one made later, it
 * gets a lambda that captures the core and looks the part up when called. The destructor releases
 * users before what they use. The list behind Running() is shared by all cores and decides what
 * Current() returns.
 */
#include "client/core/session/ClientCore.h"

#include <utility>
#include <vector>

#include "client/core/table/screen/TableScreens.h"
#include "client/core/table/socket/TableEventShare.h"
#include "client/core/ui/common/DisplaySettings.h"
#include "client/core/ui/common/PopupLayout.h"
#include "common/wire/EnumNames.h"

namespace tarvolo {
namespace {

// The cores that run, in the order they started.
std::vector<ClientCore*>& Running() {
  // Holds plain pointers that own nothing: the constructor appends the core and the destructor
  // erases it, so an entry lasts as long as its core.
  static std::vector<ClientCore*> running;
  return running;
}

LogOutputs OutputsFor(const ClientPorts& ports, const ClientOptions& options) {
  LogOutputs outputs;
  outputs.console = ports.console;
  outputs.consoleEnabled = options.isLogOn;
  outputs.detailsOnConsole = options.detailsOnConsole;
  return outputs;
}

}  // namespace

// Each setter returns what it replaced, which is kept for the destructor to put back. The sink
// holds a reference to the log, so the log has to outlive the route.
ClientCore::LogRoute::LogRoute(DiagnosticLog& log)
    : previousLog_(RouteLogTo(&log)),
      previousSink_(runtime::SetFailureSink([&log](std::string_view message) { log.Write(message); })) {}

// The route is declared after log_ and before runtime_, so it is undone after the runtime is gone
// and before the log is: failures reported while the runtime is torn down still have a log to go
// to.
ClientCore::LogRoute::~LogRoute() {
  runtime::SetFailureSink(std::move(previousSink_));
  RouteLogTo(previousLog_);
}

// The check for a running core comes before construction, because the constructor already joins
// Running() and reroutes the log. Either refusal returns a null core with one error.
ClientStart ClientCore::Start(ClientPorts ports, ServerManager configuration, ClientOptions options) {
  if (!Running().empty() && !options.besideOtherCores) {
    const std::string error = "a client core runs already";
    Log(error, LogColor::Red);
    return {nullptr, {error}};
  }
  // The constructor is private, which rules out std::make_unique here.
  std::unique_ptr<ClientCore> core(new ClientCore(std::move(ports), std::move(configuration), options));
  if (!core->BuildParts()) {
    const std::string error = std::string("the common views could not be built from the layout ") +
                              std::string(CommonViews::kLayoutName);
    // Logged while the half-built core is still alive, so the message reaches that core's own log;
    // returning then destroys the core, and its destructor copes with the parts that were never
    // made.
    Log(error, LogColor::Red);
    return {nullptr, {error}};
  }
  return {std::move(core), {}};
}

// When the core started last ends, the one before it in the list becomes current again.
ClientCore* ClientCore::Current() { return Running().empty() ? nullptr : Running().back(); }

// Members are built in the order the class declares them, not the order written here. ports_ takes
// over the argument first, so everything after it reads ports_ and not the moved-from parameter;
// encryptor_ likewise needs configuration_ before it. manager_ and data_ refer to each other:
// manager_ is built first, so its constructor may keep the reference to data_ but must not use the
// object yet.
ClientCore::ClientCore(ClientPorts ports, ServerManager configuration, const ClientOptions& options)
    : ports_(std::move(ports)),
      log_(OutputsFor(ports_, options)),
      configuration_(std::move(configuration)),
      encryptor_(configuration_.cipherPassphrase, GameManager::IV, ports_.settings),
      manager_(GameManagerPorts{ports_.settings, ports_.device, encryptor_, configuration_.operatorSiteUrl,
                                ports_.audio},
               data_),
      scenes_(runtime_, ports_.layouts, &components_),
      socketIo_(runtime_, ports_.socket, configuration_.currentServer(), [this] { return manager_.AccessToken(); },
                options.socketSettings) {
  // Joined before BuildParts() runs, so the static accessors for the manager, the data, the
  // configuration and the log already find this core while its parts are made.
  Running().push_back(this);
  if (options.writeLogFile) log_.UseDevice(ports_.device);
  DisplaySettings(ports_.settings, runtime_.stage()).ApplyStored();
  // The popup components must be in the registry before BuildParts() hands it to the common views.
  RegisterPopupComponents(components_, runtime_);
}

ClientCore::~ClientCore() {
  // scenes_ outlives the registry and would otherwise keep a pointer to it after screens_ is
  // released below.
  scenes_.SetControllers(nullptr);
  // From here users go before what they use: entry_ refers to analytics_ and screens_,
  // integration_ to screens_, and nearly everything to views_, which goes last. Resetting by hand
  // also leaves null pointers behind, which the sceneLoaded listener tests for, and does nothing
  // for parts that were never built.
  entry_.reset();
  tableRequests_.reset();
  integration_.reset();
  analytics_.reset();
  screens_.reset();
  general_.reset();
  contactUs_.reset();
  logout_.reset();
  socketSession_.reset();
  api_.reset();
  navigation_.reset();
  views_.reset();
  // Done after the parts are gone, so Current() still returns this core while their destructors
  // run.
  std::erase(Running(), this);
}

bool ClientCore::BuildParts() {
  // navigation_ does not exist yet and itself needs the views; exitGame reads the pointer when
  // called, so it must not be called before the next step has run.
  views_ = CommonViews::Create(CommonViewsPorts{
      .runtime = runtime_,
      .layouts = ports_.layouts,
      .components = &components_,
      .device = ports_.device,
      .urls = ports_.urls,
      .manager = manager_,
      .data = data_,
      .exitGame = [this] { navigation_->ExitGame(); },
  });
  if (!views_) return false;
  navigation_ = std::make_unique<Navigation>(NavigationPorts{runtime_, scenes_, *views_, ports_.audio, ports_.quit});
  // logout_ is made further down and needs this client, so the callback reaches it through the
  // core; the socket session does the same.
  api_ = std::make_unique<ApiClient>(ApiClientPorts{
      .runtime = runtime_,
      .channel = RestChannel{ports_.http, runtime_.clock(), configuration_, envelope_},
      .views = *views_,
      .manager = manager_,
      .onUnauthenticated = [this] { logout_->ShowUnauthenticated(); },
  });
  socketSession_ = std::make_unique<SocketSession>(SocketSessionPorts{
      .runtime = runtime_,
      .socket = socketIo_,
      .events = socketEvents_,
      .envelope = envelope_,
      .manager = manager_,
      .views = *views_,
      .logout = [this] { logout_->Logout(); },
  });
  logout_ = std::make_unique<LogoutFlow>(
      LogoutFlowPorts{runtime_, *views_, *api_, *socketSession_, *navigation_, manager_});
  contactUs_ = ContactUsPopup::Create(*views_, *api_, manager_);
  // Start() reports this with the same message as views that could not be built.
  if (!contactUs_) return false;
  general_ = std::make_unique<GeneralFunction>(GeneralFunctionParts{
      *views_, *navigation_, *api_, *socketSession_, *logout_, *contactUs_, ports_.urls, manager_});

  // The scene token stays empty here; the registry fills it in on a copy for each scene it
  // prepares.
  screens_ = std::make_unique<ScreenRegistry>(ScreenContext{
      .runtime = runtime_,
      .scene = {},
      .socketEvents = socketEvents_,
      .api = *api_,
      .socket = *socketSession_,
      .views = *views_,
      .navigation = *navigation_,
      .manager = manager_,
      .data = data_,
  });
  analytics_ = std::make_unique<AnalyticsRun>(AnalyticsRunPorts{
      .push = ports_.push,
      .firebase = ports_.firebaseAnalytics,
      .mixpanel = ports_.mixpanel,
      .clock = ports_.wallClock,
      .session = manager_,
      .device = ports_.device,
  });
  entry_ = std::make_unique<EntryRun>(EntryRunPorts{
      .runtime = runtime_,
      .screens = *screens_,
      .views = *views_,
      .navigation = *navigation_,
      .api = *api_,
      .socket = *socketSession_,
      .logout = *logout_,
      .general = *general_,
      .manager = manager_,
      .data = data_,
      .location = ports_.location,
      .permissions = ports_.permissions,
      .draw = [this](int from, int toExclusive) {
        // The distribution includes both ends, so the upper one is lowered by one: from 0 to 10
        // draws 0 to 9. from must be less than toExclusive, since an empty range is not allowed.
        return std::uniform_int_distribution<int>(from, toExclusive - 1)(random_);
      },
      .refreshHome =
          [this] {
            // Null whenever another screen, or none, is showing; the refresh is then skipped.
            if (auto* home = screens_->Current<HomeSceneManager>()) home->SetGUIData();
          },
      .analytics = *analytics_,
      .smsRetriever = ports_.smsRetriever,
  });
  // Shared by the table requests and the table event share below, so both report to the same
  // analytics run.
  const TableSessionHooks tableSessions{
      .onJoined = [this](GameMode mode, bool isRejoin) { analytics_->OnTableJoined(mode, isRejoin); },
      .onOwnLeave = [this](GameMode mode) { analytics_->OnOwnLeaveConfirmed(mode); },
  };
  tableRequests_ = std::make_unique<TableRequests>(
      TableRequestsPorts{*socketSession_, *views_, *navigation_, manager_, data_, tableSessions});
  // Set afterwards because tableRequests_ is made after entry_. An unfinished game with a room is
  // joined again; one without leads to the home scene.
  entry_->sessionLogin().SetRejoin([this](const UnfinishedGame& game) {
    if (game.roomId) {
      tableRequests_->EmitJoinRoom(true);
    } else {
      Log("Login reply with an unfinished tournament: tournament tables are not in this build");
      navigation_->LoadHomeScene();
    }
  });
  RegisterHomeScreens(*screens_, HomeServices{
                                     .updateUserDetail =
                                         [this](bool loadingStop) {
                                           entry_->sessionLogin().UpdateUserDetail(loadingStop);
                                         },
                                     .requestFreeRoom = [this] { tableRequests_->EmitReqestRoom_Freemium(); },
                                     .urls = ports_.urls,
                                     .general = *general_,
                                     .links = HomeLinks::From(configuration_, manager_),
                                     .buildCount = configuration_.currentBuildCount,
                                 });
  RegisterTableScreens(*screens_, *tableRequests_, configuration_.currentBuildCount);
  // Follows the registrations above, since a scene loaded without a registered factory gets no
  // controller.
  scenes_.SetControllers(screens_.get());
  integration_ = std::make_unique<SocketEventIntegration>(socketEvents_, *screens_);
  integration_->Add(std::make_unique<TableEventShare>(manager_, data_, tableSessions));
  scenes_.sceneLoaded.AddListener([this](const std::string& scene) {
    // The listener stays on scenes_, which outlives analytics_, hence the null test.
    if (scene == EnumName(Scene::HomeScene) && analytics_) analytics_->OnHomeStarted();
  });
  // Started last, once the table hooks and the scene listener are in place.
  analytics_->Start();
  return true;
}

}  // namespace tarvolo
