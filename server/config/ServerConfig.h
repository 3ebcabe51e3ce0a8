#pragma once
// The server's configuration file: where it listens, where it keeps its data, the shared wire secrets,
// account rules, and the app settings it hands to clients.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

namespace tarvolo::server {

// One line per notable event; secrets never reach it.
using ServerLog = std::function<void(std::string_view line)>;

struct AccountRules {
  std::int64_t newAccountVCoins = 10000;  // free chips credited at sign-up
  int codeDigits = 6;
  int codeLifetimeSeconds = 300;
  int codeAttempts = 5;  // wrong tries allowed per code
  // A new code for the same address only after this pause, doubled for each code sent to it within the hour
  // up to codeResendMaxSeconds; at most codesPerAddressPerHour codes to one address in an hour.
  int codeResendSeconds = 30;
  int codeResendMaxSeconds = 600;
  int codesPerAddressPerHour = 5;
  // Wrong codes counted across codes within a window that opens with the first one: past either limit no code
  // is checked or sent for the address (or from the source address) until the window ends. 0 sources lifts the
  // limit per source, for a server behind a proxy that shows it one source.
  int wrongCodeWindowSeconds = 3600;
  int wrongCodesPerAddress = 10;
  int wrongCodesPerSource = 30;
  int accessTokenIdleDays = 30;  // an access token not used for this long is no longer live
};

// The free-chip tables' pace and stakes, and their bots.
struct TableRules {
  int waitingForOpponentsSeconds = 20;  // a free-chip table waits this long for people before bots sit down
  int turnSeconds = 30;
  int sideShowAnswerSeconds = 10;
  int setupSeconds = 2;
  int nextRoundDelaySeconds = 15;  // from a round's end to the next round's setup
  std::int64_t bootAmount = 10;
  std::int64_t maxChaalAmount = 1280;
  std::int64_t maxPotAmount = 10240;
  int botFillTarget = 4;  // players a table whose waiting ran out is filled up to with bots
  int botShortestPauseMillis = 1500;
  int botLongestPauseMillis = 4000;
};

// The per-link limit on socket events: a token bucket refilled at eventsPerSecond, holding at most eventBurst.
// eventsPerSecond 0 lifts the limit (for load runs on loopback).
struct LinkLimits {
  int eventsPerSecond = 100;
  int eventBurst = 200;
};

struct Maintenance {
  bool enabled = false;
  std::string message = "The game is under maintenance. Please try again later.";
};

struct ServerConfig {
  std::string bindAddress = "0.0.0.0";
  std::uint16_t port = 7450;
  std::filesystem::path dataFolder = "tarvolo-data";
  std::string cipherPassphrase;  // shared with the client; required in the file
  std::string apiKey;            // the "APIKEY" header the clients send; required in the file
  bool encryptPayloads = true;
  std::size_t maxRequestBytes = 64 * 1024;
  AccountRules accounts;
  TableRules tables;
  LinkLimits links;
  Maintenance maintenance;
  nlohmann::ordered_json settings = nlohmann::ordered_json::object();  // the "settings" reply content
};

// The configuration, or a message naming the first field that is missing or of the wrong kind.
std::variant<ServerConfig, std::string> ParseServerConfig(std::string_view text);
std::variant<ServerConfig, std::string> LoadServerConfig(const std::filesystem::path& file);

}  // namespace tarvolo::server
