#pragma once
// What the client sets up once, before its first screen: the server configuration, the one cipher built from
// the configuration's passphrase, the run state and session data, and the log file in the data folder.

#include <filesystem>
#include <memory>

#include "client/core/net/SecureEncryptor.h"
#include "client/core/platform/AudioPort.h"
#include "client/core/platform/DeviceFacts.h"
#include "client/core/platform/SettingsStore.h"

namespace tarvolo {

class RunFoundation {
 public:
  // Null, with the reason logged, when the assets folder holds no usable configuration. The ports and the
  // returned object must live for the whole run; without audio the run is silent.
  static std::unique_ptr<RunFoundation> Start(const std::filesystem::path& assetsFolder, SettingsStore& settings,
                                              const DeviceFacts& device, AudioPort* audio = nullptr);

  SecureEncryptor& encryptor() { return encryptor_; }

 private:
  RunFoundation(std::string_view passphrase, SettingsStore& settings);

  SecureEncryptor encryptor_;
};

}  // namespace tarvolo
