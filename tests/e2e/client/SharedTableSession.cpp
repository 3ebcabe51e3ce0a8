/*
 * Runs one server and several complete clients in a single process and moves the clients from one
 * loop. StartServer comes before AddGuest: it copies the rules into the configuration, and the
 * passphrase, key and port it keeps are what later guests connect with. Waits go through RunUntil,
 * which serves Qt events and then ticks each player, so a step that needs a reply sends its
 * request and then waits there. Widget lookups and taps act at once on one player's screen.
 */
#include "tests/e2e/client/SharedTableSession.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdlib>
#include <iostream>
#include <random>
#include <variant>

#include "client/core/runtime/widgets/Button.h"
#include "server/config/ServerConfig.h"
#include "tests/e2e/client/RecordedServerStart.h"

namespace tarvolo::testing {
namespace {

std::filesystem::path NewFolder() {
  std::random_device seed;
  const auto folder = std::filesystem::temp_directory_path() /
                      ("tarvolo-table-e2e-" + std::to_string(seed()) + std::to_string(seed()));
  std::filesystem::create_directories(folder);
  return folder;
}

constexpr std::chrono::milliseconds kPumpStep{2};

// The top nodes of the table layouts, where named widgets are looked for.
constexpr std::string_view kTableTops[] = {
    "topBar", "tableCentre", "opponentsPlayerList", "myPlayer", "footerPlayerActionPopup", "chatPopup",
    "tableDetilesPopup", "sideShowRequestCanvasGroup", "winPlayerPopup", "menupopoup", "ExitGameConfimationPopup"};

}  // namespace

SharedTableSession::SharedTableSession() {
  rules.waitingForOpponentsSeconds = 2;
  rules.turnSeconds = 10;
  rules.setupSeconds = 0;
  rules.nextRoundDelaySeconds = 1;
  rules.botShortestPauseMillis = 20;
  rules.botLongestPauseMillis = 60;
  folder = NewFolder();
}

void SharedTableSession::TearDown() {
  if (HasFailure() || std::getenv("TARVOLO_E2E_VERBOSE") != nullptr) {
    {
      const std::lock_guard lock(serverLinesMutex_);
      for (const std::string& line : serverLines_) std::cerr << "server: " << line << '\n';
    }
    for (const auto& player : players) {
      for (const std::string& line : player->log.lines) std::cerr << player->Name() << ": " << line << '\n';
    }
  }
  // Last started, first ended: each core hands the log back to the one before it.
  while (!players.empty()) players.pop_back();
  // The server's data lies under the folder, so the server is stopped before the folder is
  // removed.
  StopServer();
  QCoreApplication::processEvents();
  // The error_code overload keeps a failed removal from throwing out of the teardown.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void SharedTableSession::StartServer(std::uint16_t port) {
  auto loaded = server::LoadServerConfig(TARVOLO_SERVER_CONFIG);
  if (const auto* error = std::get_if<std::string>(&loaded)) {
    ADD_FAILURE() << "server configuration: " << *error;
    return;
  }
  config_ = std::get<server::ServerConfig>(loaded);
  config_.encryptPayloads = false;
  config_.port = port;
  config_.tables = rules;
  server = StartRecordedServer(config_, folder, serverLines_, serverLinesMutex_);
  if (!server) return;
  // Port 0 leaves the choice of port to the start, so the number that guests need is read back
  // from the running server.
  port_ = server->Port();
}

void SharedTableSession::StopServer() {
  if (!server) return;
  server->Stop();
  server.reset();
}

LoopbackClient& SharedTableSession::AddGuest(const std::string& name, std::optional<std::uint16_t> relayPort) {
  auto client = LoopbackClient::Start({.folder = folder / name,
                                       .port = relayPort.value_or(port_),
                                       .encrypted = false,
                                       .cipherPassphrase = config_.cipherPassphrase,
                                       .apiKey = config_.apiKey,
                                       .name = name});
  // The method returns a reference and has no null to give, so a client that did not start ends
  // the whole process.
  if (!client) std::abort();
  // The client joins players before the first wait, since RunUntil ticks just the clients listed
  // there. The reference stays good when the vector grows, because the vector moves pointers, not
  // clients.
  LoopbackClient& player = *players.emplace_back(std::move(client));
  // Shared with the registration, so that a result which comes after the wait gave up still has
  // live memory to land in.
  auto registered = std::make_shared<bool>(false);
  player.RegisterGuest(registered);
  EXPECT_TRUE(RunUntil([registered] { return *registered; })) << name << " was not registered";
  EXPECT_TRUE(player.Core().manager().isLogin()) << name << " is not signed in";
  player.General().StartSocket();
  EXPECT_TRUE(RunUntil([&player] { return player.Core().scenes().ActiveSceneName() == "HomeScene"; }))
      << name << "'s session did not log in";
  return player;
}

bool SharedTableSession::RunUntil(const std::function<bool()>& done, std::chrono::seconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  // The condition is tested before the clock: one that already holds succeeds without pumping, and
  // one met during the last pause still counts.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // Waits a moment for events without spinning, so that the server's thread has the cores it needs.
    QEventLoop pause;
    QTimer::singleShot(kPumpStep, &pause, &QEventLoop::quit);
    pause.exec();
    for (const auto& player : players) player->Tick();
  }
  return true;
}

bool SharedTableSession::SitDown(LoopbackClient& player, GameMode mode) {
  player.Core().manager().gameMode = mode;
  player.Core().tableRequests().EmitReqestRoom_Freemium();
  return RunUntil([&player] { return TableOf(player) != nullptr; });
}

GameSceneManager* TableOf(LoopbackClient& player) {
  return player.Core().screens().Current<GameSceneManager>();
}

runtime::Node* Widget(LoopbackClient& player, std::string_view name) {
  const runtime::Stage& stage = player.Core().runtime().stage();
  // A direct match on the stage wins; after that the first match in kTableTops order is taken, so
  // a name that occurs under several tops needs its path.
  if (runtime::Node* top = stage.Find(name)) return top;
  for (std::string_view topName : kTableTops) {
    runtime::Node* top = stage.Find(topName);
    if (runtime::Node* found = top ? top->FindDescendant(name) : nullptr) return found;
  }
  return nullptr;
}

bool Tap(LoopbackClient& player, std::string_view button) {
  runtime::Node* node = Widget(player, button);
  auto* tapped = node ? node->GetComponent<runtime::Button>() : nullptr;
  return tapped && tapped->Click();
}

std::optional<std::int64_t> SharedTableSession::LedgerChips(LoopbackClient& player) {
  // The callback owns this slot too, because an answer may arrive after the wait has ended.
  auto reply = std::make_shared<std::optional<Json>>();
  Json request = Json::object();
  request["UserId"] = player.Core().manager().UserId();
  request["DeviceId"] = player.Core().manager().DeviceId();
  player.General().EmitSocketEvent("GET_PROFILE", std::move(request), [reply](const Json& answer) {
    *reply = ReplyEnvelope::Read(answer).Content;
  });
  if (!RunUntil([reply] { return reply->has_value(); })) return std::nullopt;
  const Json& content = **reply;
  // The order matters: operator[] on a const Json needs the key to exist, so contains is asked
  // first. Chips that are missing or not a whole number give none.
  if (!content.is_object() || !content.contains("VCoins") || !content["VCoins"].is_number_integer()) {
    return std::nullopt;
  }
  return content["VCoins"].get<std::int64_t>();
}

}  // namespace tarvolo::testing
