#pragma once
// A fresh run for each test: in-memory settings, device facts and audio (which knows the click clip), the real
// secure store over them, the run state and session data started anew, and a configuration with one encrypted
// loopback server installed.

#include <gtest/gtest.h>

#include "client/core/model/GameData.h"
#include "client/core/model/GameManager.h"
#include "client/core/net/SecureEncryptor.h"
#include "client/core/net/ServerManager.h"
#include "client/core/platform/FakeAudio.h"
#include "client/core/platform/FakeDeviceFacts.h"
#include "client/core/platform/FakeSettingsStore.h"
#include "tests/client/core/model/LogCapture.h"

namespace tarvolo::testing {

inline constexpr std::string_view kTestPassphrase = "Qm7tWz2LpR9vKx4NcY8sJd3HfB6gTa1EuZ5oXi0VnMk=";

inline ServerManager OneServerConfiguration(bool encrypted) {
  ServerManager configuration;
  configuration.serverList.push_back(
      ServerDetail{"local", "http://127.0.0.1:7450/", "ws://127.0.0.1:7450", encrypted});
  configuration.cipherPassphrase = std::string(kTestPassphrase);
  configuration.apiKey = "0000000000";
  return configuration;
}

class SessionFixture : public ::testing::Test {
 protected:
  SessionFixture() {
    audio.clips = {"btnClickClip"};
    GameManager::Start({settings, device, encryptor, "https://operator.example/", &audio});
    GameData::Reset();
    ServerManager::Install(OneServerConfiguration(true));
  }
  ~SessionFixture() override { ServerManager::Install(ServerManager{}); }

  GameManager& manager() { return GameManager::Instance(); }
  GameData& data() { return GameData::Instance(); }

  FakeSettingsStore settings;
  FakeDeviceFacts device;
  FakeAudio audio;
  SecureEncryptor encryptor{kTestPassphrase, GameManager::IV, settings};
  LogCapture log;
};

}  // namespace tarvolo::testing
