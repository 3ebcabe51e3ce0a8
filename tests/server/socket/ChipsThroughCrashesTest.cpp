// The ledger keeps every chip through kill -9: a child process plays rounds on a database and is killed at
// random moments (and right after a player leaves in the middle of a round); the committed state it leaves
// holds every chip in balances and open pots, and a restart gives every open pot back to its payers.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/game/ManualScheduler.h"
#include "server/game/SeededRandom.h"
#include "server/socket/TableEventHandlers.h"
#include "server/store/ServerStore.h"
#include "tests/server/store/TempFolder.h"

namespace tarvolo::server {
namespace {

constexpr Chips kStartChips = 1000;

// A running helper process and its output.
class Helper {
 public:
  Helper(const std::filesystem::path& database, int seed, const char* mode, const std::vector<int>& users) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    std::vector<std::string> args{TARVOLO_CRASHING_TABLES, database.string(), std::to_string(seed), mode};
    for (int user : users) args.push_back(std::to_string(user));
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(pipeEnds[1], STDOUT_FILENO);
      close(pipeEnds[0]);
      execv(TARVOLO_CRASHING_TABLES, argv.data());
      _exit(127);
    }
    close(pipeEnds[1]);
    output_ = pipeEnds[0];
  }
  ~Helper() {
    Kill();
    if (output_ >= 0) close(output_);
  }

  // Waits (at most 10 s) until the helper has written the line.
  bool Said(const std::string& line) {
    pollfd readable{output_, POLLIN, 0};
    char buffer[256];
    while (text_.find(line + "\n") == std::string::npos) {
      if (poll(&readable, 1, 10000) <= 0) return false;
      const ssize_t count = read(output_, buffer, sizeof buffer);
      if (count <= 0) return false;
      text_.append(buffer, static_cast<std::size_t>(count));
    }
    return true;
  }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  std::string text_;
};

class ChipsThroughCrashesTest : public ::testing::Test {
 protected:
  std::unique_ptr<ServerStore> Open() {
    auto opened = ServerStore::Open(database);
    EXPECT_TRUE(std::holds_alternative<std::unique_ptr<ServerStore>>(opened));
    return std::move(std::get<std::unique_ptr<ServerStore>>(opened));
  }
  void SetUp() override {
    const auto store = Open();
    for (int i = 0; i < 4; ++i) {
      NewAccount account;
      account.name = "Player " + std::to_string(i);
      account.guestId = "crash-device-" + std::to_string(i);
      const auto created = store->Accounts().Create(account);
      ASSERT_TRUE(created);
      ASSERT_TRUE(store->Chips().Credit(created->userId, Currency::VCoins, kStartChips, "signup"));
      users.push_back(created->userId);
    }
  }
  Chips Balances(ServerStore& store) {
    Chips total = 0;
    for (int user : users) total += store.Chips().Balance(user, Currency::VCoins);
    return total;
  }

  // Every player starts the next run with an equal share, the total kept: where a kill lands decides how far the
  // chips drifted, and a run that waits for a leave needs three players who can still pay the boot.
  void EvenOut(ServerStore& store) {
    const Chips share = Balances(store) / static_cast<Chips>(users.size());
    for (int user : users) {
      const Chips balance = store.Chips().Balance(user, Currency::VCoins);
      if (balance > share) {
        ASSERT_TRUE(store.Chips().Debit(user, Currency::VCoins, balance - share, "even out"));
      }
    }
    for (int user : users) {
      const Chips balance = store.Chips().Balance(user, Currency::VCoins);
      if (balance < share) {
        ASSERT_TRUE(store.Chips().Credit(user, Currency::VCoins, share - balance, "even out"));
      }
    }
  }

  testing::TempFolder folder;
  std::filesystem::path database = folder.Path() / "tarvolo.db";
  std::vector<int> users;
};

TEST_F(ChipsThroughCrashesTest, NoChipIsLostOrMadeWhenTheServerIsKilledAtAnyMomentOfARound) {
  const Chips total = kStartChips * static_cast<Chips>(users.size());
  std::mt19937 chance(20261225);
  int killsInARound = 0;
  for (int run = 0; run < 12; ++run) {
    const bool afterLeave = run % 4 == 3;
    {
      Helper helper(database, run + 1, afterLeave ? "stop-after-leave" : "random", users);
      ASSERT_TRUE(helper.Said("ready")) << "run " << run;
      if (afterLeave) {
        ASSERT_TRUE(helper.Said("left")) << "run " << run;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution(5, 200)(chance)));
      }
      helper.Kill();
    }
    const auto store = Open();
    const Chips open = store->Chips().OpenPotTotal();
    if (open > 0) ++killsInARound;
    if (afterLeave) {
      EXPECT_GT(open, 0) << "run " << run << ": the leaver's stake waits in the pot";
    }
    EXPECT_EQ(Balances(*store) + open, total) << "run " << run << ": as the kill left it";

    ManualScheduler clock;
    SeededRandom random(1);
    LinkDirectory links;
    const TableEventHandlers restarted(*store, links, clock, random, nullptr, nullptr);
    EXPECT_EQ(store->Chips().OpenPotTotal(), 0) << "run " << run;
    EXPECT_EQ(Balances(*store), total) << "run " << run << ": after the restart";
    EvenOut(*store);
  }
  EXPECT_GE(killsInARound, 3) << "the kills should land in the middle of rounds";
}

}  // namespace
}  // namespace tarvolo::server
