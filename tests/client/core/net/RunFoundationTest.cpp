/*
 * Starts a run from an assets folder and checks what is in place afterwards: the configuration,
 * the game manager, the cipher behind the envelopes, the log file and the sound effects. Start
 * gives null when the configuration cannot be used. What it sets up is reached through static
 * accessors, so the tests that start a run hold the result while they use it, and the fixture
 * resets the installed configuration.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "client/core/model/GameManager.h"
#include "client/core/net/EnvelopeOperations.h"
#include "client/core/net/RunFoundation.h"
#include "client/core/net/ServerManager.h"
#include "client/core/platform/FakeAudio.h"
#include "client/core/platform/FakeDeviceFacts.h"
#include "client/core/platform/FakeSettingsStore.h"
#include "tests/client/core/model/LogCapture.h"

namespace tarvolo {
namespace {

class RunFoundationTest : public ::testing::Test {
 protected:
  RunFoundationTest() {
    // Process id and test name make the folder's name distinct, so tests running side by side do
    // not delete each other's files.
    dataFolder = std::filesystem::temp_directory_path() /
                 ("tarvolo-run-" + std::to_string(::getpid()) + "-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataFolder);
    std::filesystem::create_directories(dataFolder);
    // The log file is written under the device's data path, so this has to be set before Start.
    device.dataPath = dataFolder.string();
  }
  ~RunFoundationTest() override {
    // The installed configuration is static and would outlive the test, so an empty one takes its
    // place.
    ServerManager::Install(ServerManager{});
    std::filesystem::remove_all(dataFolder);
  }

  std::filesystem::path dataFolder;
  FakeSettingsStore settings;
  FakeDeviceFacts device;
  testing::LogCapture log;
};

TEST_F(RunFoundationTest, StartsTheRunFromTheShippedConfiguration) {
  auto foundation = RunFoundation::Start(TARVOLO_ASSETS_DIR, settings, device);
  ASSERT_NE(foundation, nullptr);
  const ServerManager& configuration = ServerManager::serverManager();
  ASSERT_NE(configuration.currentServer(), nullptr);

  GameManager& manager = GameManager::Instance();
  EXPECT_EQ(manager.UserId(), -1);
  EXPECT_EQ(manager.PrivacyPolicyURL(), configuration.operatorSiteUrl + "privacy-policy/");

  // The one cipher is keyed by the configured passphrase, which the server shares.
  const PayloadCipher shared(configuration.cipherPassphrase, GameManager::IV);
  // The envelope comes from the static entry point and is opened by a cipher built here from the
  // configuration alone. They agree only if both use the same passphrase and IV.
  const Json envelope = ExtentionMethods::EncryptEventSendJson(Json{{"UserId", 3}});
  const auto plain = shared.Decrypt(envelope.at("Data").get<std::string>());
  // Decrypt gives a variant, and std::get throws if it does not hold the text, so the kind is
  // asserted first.
  ASSERT_TRUE(std::holds_alternative<std::string>(plain));
  EXPECT_EQ(std::get<std::string>(plain), R"({"UserId":3})");

  Log("first line of the run");
  // The foundation is still alive here, so the line must have reached the file without waiting for
  // a shutdown.
  std::ifstream file(dataFolder / "logfile.txt");
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  EXPECT_NE(text.find("first line of the run"), std::string::npos);
}

TEST_F(RunFoundationTest, SoundEffectsOfTheRunPlayOnTheAudioItIsGiven) {
  FakeAudio audio;
  audio.clips = {"btnClickClip"};
  auto foundation = RunFoundation::Start(TARVOLO_ASSETS_DIR, settings, device, &audio);
  ASSERT_NE(foundation, nullptr);
  GameManager::Instance().PlaySFXSound("btnClickClip", 0.25F);
  // 0.25 is exact in binary, so the volume can be compared for equality.
  EXPECT_EQ(audio.oneShots, (std::vector<FakeAudio::OneShot>{{"btnClickClip", 0.25F}}));
}

TEST_F(RunFoundationTest, WithoutAUsableConfigurationNothingStarts) {
  // The constructor created the data folder but nothing inside it, so this path does not exist.
  EXPECT_EQ(RunFoundation::Start(dataFolder / "no-assets-here", settings, device), nullptr);
  ASSERT_FALSE(log.lines.empty());
  EXPECT_NE(log.lines.back().find("ServerSetting"), std::string::npos);
}

}  // namespace
}  // namespace tarvolo
