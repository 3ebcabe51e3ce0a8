// The server's configuration file. A file that is taken has its secrets and its numbers in their ranges.

#include "server/config/ServerConfig.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvolo;
  const auto parsed = server::ParseServerConfig(fuzz::TextOf(data, size));
  const auto* config = std::get_if<server::ServerConfig>(&parsed);
  if (config == nullptr) {
    fuzz::Require(!std::get<std::string>(parsed).empty(), "a refusal says why");
    return 0;
  }
  fuzz::Require(!config->cipherPassphrase.empty() && !config->apiKey.empty(), "a taken file has its secrets");
  fuzz::Require(config->accounts.codeDigits >= 4 && config->accounts.codeDigits <= 10, "code digits in range");
  fuzz::Require(config->accounts.codeAttempts >= 1, "at least one try per code");
  fuzz::Require(config->settings.is_object(), "the settings are an object");
  return 0;
}
