/*
 * Sets up the run in a fixed order: configuration, cipher, manager, session data, log file. The
 * manager needs the cipher and the site address from the configuration, and the log file needs the
 * path the manager holds.
 */
#include "client/core/net/RunFoundation.h"

#include "client/core/model/GameData.h"
#include "client/core/model/GameManager.h"
#include "client/core/model/Log.h"
#include "client/core/net/ServerManager.h"

namespace tarvolo {

RunFoundation::RunFoundation(std::string_view passphrase, SettingsStore& settings)
    : encryptor_(passphrase, GameManager::IV, settings) {}

std::unique_ptr<RunFoundation> RunFoundation::Start(const std::filesystem::path& assetsFolder, SettingsStore& settings,
                                                    const DeviceFacts& device, AudioPort* audio) {
  std::optional<ServerManager> configuration = ServerManager::LoadResource(assetsFolder);
  // Nothing has been installed or started at this point, so a failed load leaves no half-built run
  // behind.
  if (!configuration) return nullptr;

  std::unique_ptr<RunFoundation> foundation(new RunFoundation(configuration->cipherPassphrase, settings));
  // Copied out now because the next line moves the configuration away.
  const std::string operatorSiteUrl = configuration->operatorSiteUrl;
  ServerManager::Install(std::move(*configuration));
  // The foundation lives on the heap, so the encryptor passed here keeps its address when the
  // pointer is returned.
  GameManager& manager = GameManager::Start({settings, device, foundation->encryptor_, operatorSiteUrl, audio});
  GameData::Reset();
  DiagnosticLog::Instance().SetFile(manager.logFilePath);
  return foundation;
}

}  // namespace tarvolo
