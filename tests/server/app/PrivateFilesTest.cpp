// The data folder is the server's own on every start: folder 0700, database, side files and code outbox 0600,
// whatever they were before.

#include "server/app/PrivateFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "server/app/GameServer.h"
#include "tests/server/store/TempFolder.h"

namespace tarvolo::server {
namespace {

namespace fs = std::filesystem;

// lstat reads a link's own mode and not its target's. The mask drops the file type, so 0100600
// becomes 0600; a missing file gives 0, which matches none of the expected modes.
unsigned ModeOf(const fs::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return 0;
  return status.st_mode & 07777;
}

ServerConfig TestConfig() {
  ServerConfig config;
  config.cipherPassphrase = "test passphrase";
  config.apiKey = "1234567890";
  config.port = 0;
  return config;
}

class PrivateFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The mode is set separately because the umask limits what create_directories gives.
    fs::create_directories(data);
    ::chmod(data.c_str(), 0755);
  }
  // Writes the file with the mode, past the umask.
  void Put(const std::string& name, const std::string& text, unsigned mode = 0644) {
    // The temporary stream closes at the end of this statement, so the text is written before the
    // mode changes.
    std::ofstream(data / name) << text;
    ::chmod((data / name).c_str(), mode);
  }

  testing::TempFolder folder;
  // Initialised from folder, so it must stay declared after it.
  fs::path data = folder.Path() / "data";
};

TEST_F(PrivateFilesTest, EveryStartMakesTheFolderAndItsFilesPrivateWhateverTheyWere) {
  const std::string sentBefore = "2024-01-01T00:00:00Z sms 9876543210 123456\n";
  Put("code-outbox.txt", sentBefore);
  Put("tarvolo.db-wal", "");
  Put("tarvolo.db-shm", "", 0666);
  ServerConfig config = TestConfig();
  config.dataFolder = data;
  for (const char* start : {"first start, over a folder made by hand", "second start, after modes were widened"}) {
    SCOPED_TRACE(start);
    {
      // The inner block destroys the server before the modes are widened, so the second pass is a
      // true restart.
      auto created = GameServer::Create(config, nullptr);
      ASSERT_TRUE(std::holds_alternative<std::unique_ptr<GameServer>>(created)) << std::get<std::string>(created);
      auto& server = std::get<std::unique_ptr<GameServer>>(created);
      NewAccount account;
      account.loginType = LoginType::Guest;
      account.name = "Guest123456";
      // Both passes use one database, so each needs its own guest id to create a new account.
      account.guestId = std::string("device of ") + start;
      ASSERT_TRUE(server->Store().Accounts().Create(account));  // a write: the side file is in use

      EXPECT_EQ(ModeOf(data), 0700u);
      // Checked while the server is running, since SQLite normally removes the -wal and -shm files
      // when the last connection closes.
      for (const char* name : {"tarvolo.db", "tarvolo.db-wal", "tarvolo.db-shm", "code-outbox.txt"}) {
        EXPECT_EQ(ModeOf(data / name), 0600u) << name;
      }
    }
    ::chmod(data.c_str(), 0755);
    // A side file that is already gone makes chmod fail, which is harmless here.
    for (const char* name : {"tarvolo.db", "tarvolo.db-shm", "code-outbox.txt"}) ::chmod((data / name).c_str(), 0644);
  }
  std::ifstream outbox(data / "code-outbox.txt");
  std::string firstLine;
  std::getline(outbox, firstLine);
  EXPECT_EQ(firstLine + "\n", sentBefore) << "the outbox keeps what it held";
}

TEST_F(PrivateFilesTest, ALinkIsRefusedAndANamedPipeDoesNotHoldTheStart) {
  Put("elsewhere.txt", "");
  fs::create_symlink(data / "elsewhere.txt", data / "code-outbox.txt");
  const auto refused = MakeDataPrivate(data, {{"code-outbox.txt", true}});
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->find("is a symbolic link"), std::string::npos) << *refused;
  // chmod follows links, so an unchanged 0644 shows that the link was refused before any mode was
  // set through it.
  EXPECT_EQ(ModeOf(data / "elsewhere.txt"), 0644u) << "the link's target is left alone";

  // Opening a pipe normally waits for its other end, and nobody opens that here, so a blocking
  // open would hang the test.
  ASSERT_EQ(::mkfifo((data / "outbox-pipe").c_str(), 0644), 0);
  // nullopt means success. The file marked false is absent, which is no error, and it must not be
  // created.
  EXPECT_EQ(MakeDataPrivate(data, {{"outbox-pipe", true}, {"never-made.db-wal", false}}), std::nullopt);
  EXPECT_EQ(ModeOf(data / "outbox-pipe"), 0600u);
  EXPECT_FALSE(fs::exists(data / "never-made.db-wal"));
}

}  // namespace
}  // namespace tarvolo::server
