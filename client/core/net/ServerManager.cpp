/*
 * Turns the JSON configuration file into a ServerManager, or into nothing plus a red log line
 * saying why. LoadResource reads the whole file and leaves every judgement on its content to
 * Parse, so text from elsewhere passes the same checks. currentServer is both the last word on the
 * index and the lookup used later by callers.
 */
#include "client/core/net/ServerManager.h"

#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "client/core/model/Log.h"
#include "client/core/model/RecordDecoding.h"

namespace tarvolo {
namespace {

std::optional<ServerManager> Refuse(std::string_view why) {
  Log(fmt::format("{}: {}", ServerManager::kResourceName, why), LogColor::Red);
  return std::nullopt;
}

}  // namespace

std::optional<ServerManager> ServerManager::LoadResource(const std::filesystem::path& assetsFolder) {
  const std::filesystem::path file = assetsFolder / (std::string(kResourceName) + ".json");
  std::ifstream in(file, std::ios::binary);
  if (!in) return Refuse(fmt::format("cannot read {}", file.string()));
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return Parse(text);
}

std::optional<ServerManager> ServerManager::Parse(std::string_view jsonText) {
  // With exceptions off, malformed text comes back as a discarded value instead of a throw.
  const Json document = Json::parse(jsonText, nullptr, false);
  if (document.is_discarded() || !document.is_object()) return Refuse("the configuration is not a JSON object");
  ServerManager configuration = DecodeRecord<ServerManager>(document);
  if (configuration.serverList.empty()) return Refuse("\"serverList\" names no server");
  // currentServer has already logged the bad index, so Refuse would log it twice.
  if (configuration.currentServer() == nullptr) return std::nullopt;
  if (configuration.cipherPassphrase.empty()) return Refuse("\"cipherPassphrase\" is missing");
  if (configuration.apiKey.empty()) return Refuse("\"apiKey\" is missing");
  return configuration;
}

const ServerDetail* ServerManager::currentServer() const {
  // The sign is tested before the cast. With two entries, 0 and 1 pass while -1 and 2 give null.
  if (_currentServerIndex < 0 || static_cast<std::size_t>(_currentServerIndex) >= serverList.size()) {
    Log(fmt::format("{}: no server at index {} of {} entries", kResourceName, _currentServerIndex, serverList.size()),
        LogColor::Red);
    return nullptr;
  }
  return &serverList[static_cast<std::size_t>(_currentServerIndex)];
}

std::string ServerManager::OperatorPageUrl(std::string_view page) const {
  if (page.find("://") != std::string_view::npos) return std::string(page);
  // Nothing is put between the parts: "kyc/" is appended as it is, so the base must bring its own
  // "/".
  return operatorSiteUrl + std::string(page);
}

}  // namespace tarvolo
