/*
 * Turns JSON text into a ServerConfig that starts with its built-in defaults and is overwritten
 * field by field. A FieldReader for the top level, and one for each section with typed fields,
 * checks kinds and ranges and keeps its first problem; a section's problem is passed up to the top
 * reader, which is asked once at the end. Reading goes on after a problem, so the message names
 * the earliest one in the order of the reads here, whatever the order in the file.
 */
#include "server/config/ServerConfig.h"

#include <fmt/core.h>

#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

namespace tarvolo::server {
namespace {

using Json = nlohmann::ordered_json;

// The largest stake a table may be configured with: a full pot of six such stakes still sums in 64 bits.
constexpr std::int64_t kLargestStake = std::int64_t{1} << 50;

// Reads the optional members of one JSON object into typed fields, remembering the first problem.
class FieldReader {
 public:
  // Holds a reference, so the parsed JSON must outlive the reader. `where` is the prefix used in
  // messages: with "Tables." a bad TurnSeconds is reported as "Tables.TurnSeconds".
  FieldReader(const Json& object, std::string where) : object_(object), where_(std::move(where)) {}

  // An absent optional field leaves `out` as it was, which is how defaults survive. A JSON null
  // counts as present and fails the check for a text.
  void Text(const char* name, std::string& out, bool required = false) {
    if (const Json* value = Find(name, required)) {
      if (value->is_string()) out = value->get<std::string>();
      else Fail(name, "a text");
    }
  }
  void Flag(const char* name, bool& out) {
    if (const Json* value = Find(name, false)) {
      if (value->is_boolean()) out = value->get<bool>();
      else Fail(name, "true or false");
    }
  }
  // Both bounds are inclusive. They must fit into Number, because the cast after the check narrows
  // without a test of its own.
  template <class Number>
  void Whole(const char* name, Number& out, std::int64_t min, std::int64_t max) {
    if (const Json* value = Find(name, false)) {
      // 30.0 is refused because it parses as floating point. An unsigned value beyond the signed
      // 64-bit range turns negative on conversion, 18446744073709551615 becoming -1, and so falls
      // below the minimums used here, none of which is negative.
      if (value->is_number_integer() && value->get<std::int64_t>() >= min && value->get<std::int64_t>() <= max) {
        out = static_cast<Number>(value->get<std::int64_t>());
      } else {
        Fail(name, fmt::format("a whole number from {} to {}", min, max));
      }
    }
  }
  // Null means absent or of the wrong kind; just the second records a problem. Callers skip the
  // section in both cases and rely on the final error check.
  const Json* Object(const char* name) {
    const Json* value = Find(name, false);
    if (value != nullptr && !value->is_object()) {
      Fail(name, "an object");
      return nullptr;
    }
    return value;
  }
  const std::optional<std::string>& Error() const { return error_; }
  // A section without problems hands over an empty optional, which changes nothing.
  void Adopt(const std::optional<std::string>& error) {
    if (!error_) error_ = error;
  }

 private:
  // The pointer leads into the parsed JSON and is valid as long as that is.
  const Json* Find(const char* name, bool required) {
    const auto found = object_.find(name);
    if (found != object_.end()) return &*found;
    if (required && !error_) error_ = fmt::format("\"{}{}\" is missing", where_, name);
    return nullptr;
  }
  void Fail(const char* name, std::string_view kind) {
    if (!error_) error_ = fmt::format("\"{}{}\" must be {}", where_, name, kind);
  }

  const Json& object_;
  std::string where_;
  std::optional<std::string> error_;
};

}  // namespace

std::variant<ServerConfig, std::string> ParseServerConfig(std::string_view text) {
  // The `false` turns exceptions off: malformed text comes back as a discarded value, tested on
  // the next line.
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return std::string("the configuration is not a JSON object");

  ServerConfig config;
  FieldReader top(root, "");
  top.Text("BindAddress", config.bindAddress);
  top.Whole("Port", config.port, 0, std::numeric_limits<std::uint16_t>::max());
  // Text fills strings, not paths, so the default takes a round trip through a string and comes
  // back unchanged when the field is absent.
  std::string dataFolder = config.dataFolder.string();
  top.Text("DataFolder", dataFolder);
  config.dataFolder = dataFolder;
  top.Text("CipherPassphrase", config.cipherPassphrase, true);
  top.Text("ApiKey", config.apiKey, true);
  top.Flag("EncryptPayloads", config.encryptPayloads);
  // From 1 KiB to 16 MiB, given in bytes.
  top.Whole("MaxRequestBytes", config.maxRequestBytes, 1024, 16 * 1024 * 1024);
  if (const Json* accounts = top.Object("Accounts")) {
    FieldReader reader(*accounts, "Accounts.");
    reader.Whole("NewAccountVCoins", config.accounts.newAccountVCoins, 0, std::numeric_limits<std::int64_t>::max());
    reader.Whole("CodeDigits", config.accounts.codeDigits, 4, 10);
    reader.Whole("CodeLifetimeSeconds", config.accounts.codeLifetimeSeconds, 10, 24 * 3600);
    reader.Whole("CodeAttempts", config.accounts.codeAttempts, 1, 100);
    reader.Whole("CodeResendSeconds", config.accounts.codeResendSeconds, 0, 3600);
    reader.Whole("CodeResendMaxSeconds", config.accounts.codeResendMaxSeconds, 0, 24 * 3600);
    reader.Whole("CodesPerAddressPerHour", config.accounts.codesPerAddressPerHour, 1, 1000);
    reader.Whole("WrongCodeWindowSeconds", config.accounts.wrongCodeWindowSeconds, 60, 7 * 24 * 3600);
    reader.Whole("WrongCodesPerAddress", config.accounts.wrongCodesPerAddress, 1, 1000);
    reader.Whole("WrongCodesPerSource", config.accounts.wrongCodesPerSource, 0, 1000000);
    reader.Whole("AccessTokenIdleDays", config.accounts.accessTokenIdleDays, 1, 3650);
    // Without this step a problem found inside the section would be lost with its reader.
    top.Adopt(reader.Error());
  }
  if (const Json* tables = top.Object("Tables")) {
    FieldReader reader(*tables, "Tables.");
    reader.Whole("WaitingForOpponentsSeconds", config.tables.waitingForOpponentsSeconds, 1, 600);
    reader.Whole("TurnSeconds", config.tables.turnSeconds, 1, 600);
    reader.Whole("SideShowAnswerSeconds", config.tables.sideShowAnswerSeconds, 1, 600);
    reader.Whole("SetupSeconds", config.tables.setupSeconds, 0, 600);
    reader.Whole("NextRoundDelaySeconds", config.tables.nextRoundDelaySeconds, 0, 600);
    reader.Whole("BootAmount", config.tables.bootAmount, 1, kLargestStake);
    reader.Whole("MaxChaalAmount", config.tables.maxChaalAmount, 1, kLargestStake);
    reader.Whole("MaxPotAmount", config.tables.maxPotAmount, 1, kLargestStake);
    reader.Whole("BotFillTarget", config.tables.botFillTarget, 2, 6);
    reader.Whole("BotShortestPauseMillis", config.tables.botShortestPauseMillis, 0, 60000);
    reader.Whole("BotLongestPauseMillis", config.tables.botLongestPauseMillis, 0, 60000);
    top.Adopt(reader.Error());
  }
  if (const Json* links = top.Object("Links")) {
    FieldReader reader(*links, "Links.");
    reader.Whole("EventsPerSecond", config.links.eventsPerSecond, 0, 1000000);
    reader.Whole("EventBurst", config.links.eventBurst, 1, 1000000);
    top.Adopt(reader.Error());
  }
  if (const Json* maintenance = top.Object("Maintenance")) {
    FieldReader reader(*maintenance, "Maintenance.");
    reader.Flag("Enabled", config.maintenance.enabled);
    reader.Text("Message", config.maintenance.message);
    top.Adopt(reader.Error());
  }
  // Copied whole, key order included; nothing inside it is checked.
  if (const Json* settings = top.Object("Settings")) config.settings = *settings;
  // Has to come before the config is returned, since a field that failed its check still holds its
  // default.
  if (top.Error()) return *top.Error();
  // The required check above accepts a present but empty string, so emptiness is tested
  // separately, after missing fields have been reported as missing.
  if (config.cipherPassphrase.empty()) return std::string("\"CipherPassphrase\" must not be empty");
  if (config.apiKey.empty()) return std::string("\"ApiKey\" must not be empty");
  return config;
}

std::variant<ServerConfig, std::string> LoadServerConfig(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return fmt::format("cannot read {}", file.string());
  std::ostringstream text;
  text << in.rdbuf();
  auto parsed = ParseServerConfig(text.str());
  // Puts the file in front, as in: server.json: "Port" must be a whole number from 0 to 65535.
  if (auto* error = std::get_if<std::string>(&parsed)) return fmt::format("{}: {}", file.string(), *error);
  return parsed;
}

}  // namespace tarvolo::server
