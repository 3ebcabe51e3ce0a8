/*
 * Starts a whole client core on fake platform ports and checks what a run sets up and what it
 * leaves behind. The fixture prepares a data folder, StartShipped loads the shipped configuration
 * and passes it to ClientCore::Start, and the result carries either a core or the errors. The
 * static accessors and the global log follow the lifetime of that core, so several tests end it by
 * scope or by reset and look at the accessors again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "client/core/runtime/Diagnostics.h"
#include "client/core/session/ClientCore.h"
#include "client/core/ui/common/LeanMenu.h"
#include "tests/client/core/net/SessionFixture.h"

namespace tarvolo {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

class ClientCoreTest : public ::testing::Test {
 protected:
  // The folder carries the running test's name, so tests running side by side in separate
  // processes don't share a log file. It is emptied first because a run that was killed never
  // reached the destructor. The data path has to be set before a core starts, since the log file
  // goes there.
  ClientCoreTest() {
    dataFolder = std::filesystem::temp_directory_path() /
                 ("tarvolo-run-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataFolder);
    std::filesystem::create_directories(dataFolder);
    platform.device.dataPath = dataFolder.string();
  }
  ~ClientCoreTest() override { std::filesystem::remove_all(dataFolder); }

  // The core over the shipped configuration, writing its log file in the data folder.
  ClientStart StartShipped(ClientOptions options = {}) {
    // A configuration that doesn't load yields an empty ClientStart with a null core, which the
    // ASSERT_NE in the tests turns into a plain failure instead of a crash.
    std::optional<ServerManager> configuration = ServerManager::LoadResource(TARVOLO_ASSETS_DIR);
    if (!configuration) return {};
    return ClientCore::Start(platform.Ports(log), std::move(*configuration), options);
  }

  // Reads the file whole, line ends included. A missing file gives an empty string, so the
  // HasSubstr checks fail rather than the read.
  std::string LogFileText() const {
    std::ifstream file(dataFolder / "logfile.txt");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  // The started core is a local of the test body, so it is gone before the fixture's destructor
  // removes this folder.
  std::filesystem::path dataFolder;
  testing::LogCapture log;
  testing::FakePlatform platform;
};

// The encryption check goes through two separately built ciphers: the core encrypts, a cipher made
// here from the same passphrase and IV decrypts. Equal text shows that both sides agree on the key
// and on the compact JSON form.
TEST_F(ClientCoreTest, StartsTheRunFromTheShippedConfiguration) {
  const ClientStart started = StartShipped();
  ASSERT_NE(started.core, nullptr);
  ClientCore& core = *started.core;
  const ServerManager& configuration = core.configuration();
  ASSERT_NE(configuration.currentServer(), nullptr);
  EXPECT_EQ(core.manager().UserId(), -1);
  EXPECT_EQ(core.manager().PrivacyPolicyURL(), configuration.operatorSiteUrl + "privacy-policy/");

  // The one cipher is keyed by the configured passphrase, which the server shares.
  const PayloadCipher shared(configuration.cipherPassphrase, GameManager::IV);
  const Json envelope = core.envelope().EncryptEventSendJson(Json{{"UserId", 3}});
  const auto plain = shared.Decrypt(envelope.at("Data").get<std::string>());
  // Decrypt returns a variant, and the string alternative is the successful one; asserting it
  // first keeps the std::get below from throwing.
  ASSERT_TRUE(std::holds_alternative<std::string>(plain));
  EXPECT_EQ(std::get<std::string>(plain), R"({"UserId":3})");
}

TEST_F(ClientCoreTest, LogLinesAndRuntimeFailuresReachTheConsoleAndTheLogFile) {
  const ClientStart started = StartShipped();
  ASSERT_NE(started.core, nullptr);
  Log("first line of the run");
  // A menu without a popup is one of the runtime's failure reports.
  runtime::Node& menuNode = started.core->runtime().stage().SceneRoot().CreateChild("Menu");
  menuNode.AddComponent<LeanMenu>().OpenMenu();

  // The file is read while the core still runs, so a line must have reached the disk by the time
  // Log returns, not at shutdown.
  const std::string file = LogFileText();
  EXPECT_THAT(file, HasSubstr("first line of the run"));
  EXPECT_THAT(file, HasSubstr("Popup null"));
  EXPECT_THAT(log.lines, Contains("first line of the run"));
  EXPECT_THAT(log.lines, Contains("Popup null"));
}

TEST_F(ClientCoreTest, SoundEffectsOfTheRunPlayOnTheAudioItIsGiven) {
  const ClientStart started = StartShipped();
  ASSERT_NE(started.core, nullptr);
  started.core->manager().PlaySFXSound("btnClickClip", 0.25F);
  // 0.25 has an exact binary form, so the volume can be compared without a tolerance.
  EXPECT_EQ(platform.audio.oneShots, (std::vector<FakeAudio::OneShot>{{"btnClickClip", 0.25F}}));
}

TEST_F(ClientCoreTest, TheContractAccessorsForwardToTheCoreThatRuns) {
  EXPECT_EQ(ClientCore::Current(), nullptr);
  EXPECT_EQ(GeneralFunction::Instance(), nullptr);
  EXPECT_EQ(runtime::Runtime::Current(), nullptr);
  {
    // The inner scope ends the core at its closing brace, which lets the checks after it see the
    // accessors without a run.
    const ClientStart started = StartShipped();
    ASSERT_NE(started.core, nullptr);
    ClientCore& core = *started.core;
    EXPECT_EQ(ClientCore::Current(), &core);
    EXPECT_EQ(&GameManager::Instance(), &core.manager());
    EXPECT_EQ(&GameData::Instance(), &core.data());
    EXPECT_EQ(&ServerManager::serverManager(), &core.configuration());
    EXPECT_EQ(&DiagnosticLog::Instance(), &core.log());
    EXPECT_EQ(GeneralFunction::Instance(), &core.general());
    EXPECT_EQ(runtime::Runtime::Current(), &core.runtime());
  }
  EXPECT_EQ(ClientCore::Current(), nullptr);
  // Cleared so that ElementsAre proves the late line arrives exactly once and alone.
  log.lines.clear();
  Log("after the run");
  EXPECT_THAT(log.lines, ::testing::ElementsAre("after the run")) << "the log goes back to where it was";
}

TEST_F(ClientCoreTest, OneCoreRunsAtATime) {
  const ClientStart first = StartShipped();
  ASSERT_NE(first.core, nullptr);
  // The first core is still held here, so this start must fail with an error and leave Current on
  // the first.
  const ClientStart second = StartShipped();
  EXPECT_EQ(second.core, nullptr);
  EXPECT_THAT(second.errors, Contains(HasSubstr("runs already")));
  EXPECT_EQ(ClientCore::Current(), first.core.get());
}

TEST_F(ClientCoreTest, ACoreAllowedBesideOthersStartsAndTheAccessorsFollowTheLastOneStarted) {
  ClientStart first = StartShipped();
  ASSERT_NE(first.core, nullptr);
  {
    // The option is given to the later start; the first core was started without it. When this
    // scope ends, Current has to fall back to the first core and not to null.
    const ClientStart second = StartShipped({.besideOtherCores = true});
    ASSERT_NE(second.core, nullptr);
    EXPECT_EQ(ClientCore::Current(), second.core.get());
    EXPECT_EQ(&GameData::Instance(), &second.core->data());
  }
  EXPECT_EQ(ClientCore::Current(), first.core.get());
  first.core.reset();
  EXPECT_EQ(ClientCore::Current(), nullptr);
}

TEST_F(ClientCoreTest, WithoutTheCommonViewsNothingStarts) {
  // An empty layout source takes the CommonViews layout away. The failure must show both in the
  // returned errors and in the log, and the half-made core must not stay behind as Current.
  platform.layouts = runtime::MemoryLayoutSource{};
  const ClientStart started = StartShipped();
  EXPECT_EQ(started.core, nullptr);
  EXPECT_THAT(started.errors, Contains(HasSubstr("CommonViews")));
  EXPECT_THAT(log.lines, Contains(HasSubstr("no layout CommonViews")));
  EXPECT_EQ(ClientCore::Current(), nullptr);
}

}  // namespace
}  // namespace tarvolo
