/*
 * Builds the server from its parts and runs it. Create prepares the data folder, opens the store
 * and then builds each part after those it needs; links that run the other way are set afterwards
 * through setters and callbacks. HTTP requests go from the transport to the REST service, socket
 * traffic to the router, which is given the session handlers and the tables' routes. Start opens
 * the port and Stop ends the transport. StartLoopbackServer does Create and Start in one step.
 */
#include "server/app/GameServer.h"

#include <fmt/core.h>

#include <chrono>

#include "server/app/PrivateFiles.h"
#include "server/game/CryptoRandom.h"
#include "server/rest/FileCodeOutbox.h"
#include "server/rest/RestService.h"
#include "server/socket/SocketEnvelope.h"
#include "server/socket/TableEventHandlers.h"
#include "server/transport/AsioScheduler.h"
#include "server/transport/TransportServer.h"

namespace tarvolo::server {
namespace {

// Also the stem of the SQLite side file names in Create, so renaming it here keeps them in step.
const std::string kDatabaseFile = "tarvolo.db";
const std::string kOutboxFile = "code-outbox.txt";

}  // namespace

// Members are destroyed from last to first: the tables before their scheduler, the transport
// before the router and REST service it calls, and the store after the parts built on it. Parts
// lives on the heap, so the bare pointers taken in Create stay valid when its unique_ptr moves
// into the GameServer.
struct GameServer::Parts {
  ServerConfig config;
  ServerLog log;
  std::unique_ptr<ServerStore> store;
  std::unique_ptr<PayloadCipher> cipher;
  std::unique_ptr<FileCodeOutbox> outbox;
  std::unique_ptr<RestService> rest;
  LinkDirectory links;
  NoUnfinishedGames noGames;  // until the tables exist
  std::unique_ptr<SessionHandlers> session;
  std::unique_ptr<SocketRouter> router;
  std::unique_ptr<TransportServer> transport;
  // The tables run their timers on the transport's event loop; they go before it.
  std::unique_ptr<AsioScheduler> scheduler;
  CryptoRandom random;
  std::unique_ptr<TableEventHandlers> tables;
};

// Gives up at the first failure and returns its text; the parts built so far are then freed with
// the local unique_ptr.
std::variant<std::unique_ptr<GameServer>, std::string> GameServer::Create(ServerConfig config, ServerLog log) {
  auto parts = std::make_unique<Parts>();
  parts->config = std::move(config);
  // An empty log becomes one that does nothing, so later code can call it without testing it.
  parts->log = log ? std::move(log) : ServerLog([](std::string_view) {});
  // Refers to the stored configuration, since the parameter has been moved from.
  const auto& folder = parts->config.dataFolder;
  std::error_code error;
  // A folder that already exists is no error, and the error code form reports a failure without
  // throwing.
  std::filesystem::create_directories(folder, error);
  if (error) return fmt::format("cannot create the data folder {}: {}", folder.string(), error.message());
  // The database is made before SQLite opens it, so that its side files take its private mode.
  if (auto failure = MakeDataPrivate(folder, {{kDatabaseFile, true},
                                              {kDatabaseFile + "-wal", false},
                                              {kDatabaseFile + "-shm", false},
                                              {kDatabaseFile + "-journal", false},
                                              {kOutboxFile, true}})) {
    return *failure;
  }

  StoreOptions storeOptions;
  // Days become hours: a setting of 30 gives 720 hours.
  storeOptions.tokenIdleLimit = std::chrono::hours(24) * parts->config.accounts.accessTokenIdleDays;
  storeOptions.log = parts->log;
  auto opened = ServerStore::Open(folder / kDatabaseFile, storeOptions);
  if (auto* failure = std::get_if<std::string>(&opened)) return *failure;
  parts->store = std::move(std::get<std::unique_ptr<ServerStore>>(opened));
  // With plain payloads the cipher stays null, and that null is what the session, router, tables
  // and rate limit reply receive from get().
  if (parts->config.encryptPayloads) {
    parts->cipher = std::make_unique<PayloadCipher>(parts->config.cipherPassphrase, PayloadCipher::Iv{});
  }
  parts->outbox = std::make_unique<FileCodeOutbox>(folder / kOutboxFile, parts->log);
  auto clock = [] { return std::chrono::system_clock::now(); };
  parts->rest = std::make_unique<RestService>(parts->config, *parts->store, *parts->outbox, clock, parts->log);
  // The tables cannot exist yet: they need the scheduler, which needs the transport, which needs
  // the router, which needs this session. noGames stands in for them until the end of Create.
  parts->session = std::make_unique<SessionHandlers>(parts->config, *parts->store, parts->links, parts->noGames,
                                                     parts->cipher.get(), parts->log);
  parts->router = std::make_unique<SocketRouter>(*parts->session, parts->links, parts->cipher.get(), parts->log);
  // Sign-out runs on the event-loop thread, like every socket call, so the links can be let go at once.
  parts->rest->OnSessionEnded([links = &parts->links](int userId) { links->UnbindUser(userId); });

  TransportConfig transport;
  transport.address = parts->config.bindAddress;
  transport.port = parts->config.port;
  transport.log = parts->log;
  // An event over the rate limit is still answered, so that its sender is not left waiting for the acknowledgement.
  transport.rateLimitedReply = [cipher = parts->cipher.get()](const std::string&) {
    return AckArguments(Failure(429, "Too many requests. Please slow down."), cipher);
  };
  transport.eventsPerSecond = parts->config.links.eventsPerSecond;
  transport.eventBurst = parts->config.links.eventBurst;
  parts->transport = std::make_unique<TransportServer>(
      transport, [rest = parts->rest.get()](const HttpRequest& request) { return rest->Handle(request); },
      *parts->router);
  // Set afterwards because the transport is built on the router, and the router on the session.
  parts->session->SetSender(parts->transport.get());

  parts->scheduler = std::make_unique<AsioScheduler>(parts->transport->Context());
  DirectorySettings tables;
  const TableRules& rules = parts->config.tables;
  // The configuration holds plain numbers; the chrono types fix their units here, seconds for the
  // table times and milliseconds for the bot pauses.
  tables.freemiumTable.waitingTime = std::chrono::seconds(rules.waitingForOpponentsSeconds);
  tables.freemiumTable.turnTime = std::chrono::seconds(rules.turnSeconds);
  tables.freemiumTable.sideShowAnswerTime = std::chrono::seconds(rules.sideShowAnswerSeconds);
  tables.freemiumTable.setupTime = std::chrono::seconds(rules.setupSeconds);
  tables.freemiumTable.nextRoundDelay = std::chrono::seconds(rules.nextRoundDelaySeconds);
  tables.freemiumTable.bootAmount = rules.bootAmount;
  tables.freemiumTable.maxChaalAmount = rules.maxChaalAmount;
  tables.freemiumTable.maxPotAmount = rules.maxPotAmount;
  tables.botFillTarget = rules.botFillTarget;
  tables.botPause = BotPause{Millis{rules.botShortestPauseMillis}, Millis{rules.botLongestPauseMillis}};
  parts->tables = std::make_unique<TableEventHandlers>(*parts->store, parts->links, *parts->scheduler, parts->random,
                                                       parts->cipher.get(), parts->log, tables);
  parts->tables->SetSender(parts->transport.get());
  parts->router->AddRoutes(parts->tables->Routes());
  // Holds a bare pointer to the tables, which are destroyed before the router, so the transport
  // must be stopped before the parts go.
  parts->router->OnLinkGone([tables = parts->tables.get()](LinkId link) { tables->LinkGone(link); });
  parts->session->SetUnfinishedGames(*parts->tables);
  // The constructor is private, so make_unique could not call it.
  return std::unique_ptr<GameServer>(new GameServer(std::move(parts)));
}

GameServer::GameServer(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

// Runs before the parts are destroyed, so the event loop has ended by the time the tables go.
GameServer::~GameServer() { Stop(); }

// The references handed out here point into parts_ and must not outlive the GameServer.
SocketRouter& GameServer::Router() { return *parts_->router; }
SessionHandlers& GameServer::Session() { return *parts_->session; }
LinkDirectory& GameServer::Links() { return parts_->links; }
ServerStore& GameServer::Store() { return *parts_->store; }
LinkSender& GameServer::Sender() { return *parts_->transport; }
boost::asio::io_context& GameServer::Context() { return parts_->transport->Context(); }
// Null when payloads are plain, so check it before use.
const PayloadCipher* GameServer::Cipher() const { return parts_->cipher.get(); }
const ServerConfig& GameServer::Config() const { return parts_->config; }

std::optional<std::string> GameServer::Start() {
  if (auto error = parts_->transport->Start()) return *error;
  // Logged only after the transport has started, because with a configured port of 0 the real
  // number is known only then.
  parts_->log(fmt::format("tarvolo-server listening on {}:{} ({} payloads), data in {}", parts_->config.bindAddress,
                          Port(), parts_->config.encryptPayloads ? "encrypted" : "plain",
                          parts_->config.dataFolder.string()));
  return std::nullopt;
}

std::uint16_t GameServer::Port() const { return parts_->transport->Port(); }

// Also called by the destructor, so after an explicit Stop the transport's Stop is called a second
// time.
void GameServer::Stop() {
  if (parts_ && parts_->transport) parts_->transport->Stop();
}

// Overrides the address and folder before Create, so the values in the given configuration for
// these two have no effect. If Start fails, the server just built is destroyed and only the error
// text is returned.
std::variant<std::unique_ptr<GameServer>, std::string> StartLoopbackServer(ServerConfig config,
                                                                           std::filesystem::path dataFolder,
                                                                           ServerLog log) {
  config.bindAddress = "127.0.0.1";
  config.dataFolder = std::move(dataFolder);
  auto created = GameServer::Create(std::move(config), std::move(log));
  if (auto* error = std::get_if<std::string>(&created)) return *error;
  auto& server = std::get<std::unique_ptr<GameServer>>(created);
  if (auto error = server->Start()) return *error;
  // server is a reference into the variant, so it needs an explicit move; a unique_ptr cannot be
  // copied.
  return std::move(server);
}

}  // namespace tarvolo::server
