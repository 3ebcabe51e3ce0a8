// The server's tables and ledger playing free-chip rounds among scripted players as fast as the ledger takes
// them, until it is killed: the other side of the crash test, which kills it at random moments.
// Usage: tarvolo_crashing_tables <database> <seed> <random|stop-after-leave> <user id>...
// Writes "ready" once it plays; with stop-after-leave it writes "left" after the first leave in the middle of a
// round that goes on without the leaver, and then waits to be killed.

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "server/game/ManualScheduler.h"
#include "server/game/SeededRandom.h"
#include "server/socket/TableEventHandlers.h"
#include "server/store/ServerStore.h"

using namespace tarvolo;
using namespace tarvolo::server;

namespace {

void Say(std::string_view line) {
  const std::string text = std::string(line) + "\n";
  if (write(STDOUT_FILENO, text.data(), text.size()) < 0) std::exit(3);
}

Move Bet(PlayerAction action, std::optional<Chips> amount = std::nullopt) {
  Move move;
  move.action = action;
  move.betAmount = amount;
  return move;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return 2;
  auto opened = ServerStore::Open(argv[1]);
  if (!std::holds_alternative<std::unique_ptr<ServerStore>>(opened)) return 2;
  ServerStore& store = *std::get<std::unique_ptr<ServerStore>>(opened);
  const bool stopAfterLeave = std::string_view(argv[3]) == "stop-after-leave";
  std::vector<int> users;
  for (int i = 4; i < argc; ++i) users.push_back(std::atoi(argv[i]));

  ManualScheduler clock;
  SeededRandom random(std::strtoull(argv[2], nullptr, 10));
  LinkDirectory links;
  DirectorySettings settings;
  settings.freemiumTable.bootAmount = 10;
  settings.freemiumTable.maxChaalAmount = 80;
  settings.freemiumTable.maxPotAmount = 400;
  settings.botFillTarget = 0;  // humans only: every chip at the tables is in the ledger
  TableEventHandlers handlers(store, links, clock, random, nullptr, nullptr, settings);
  TableDirectory& tables = handlers.Tables();
  Say("ready");

  for (;;) {
    bool acted = false;
    for (int user : users) {
      const auto room = tables.RoomOf(user);
      if (!room) {
        const Chips chips = store.Chips().Balance(user, Currency::VCoins);
        PlayerProfile profile;
        profile.userId = user;
        profile.name = "Player " + std::to_string(user);
        if (chips >= settings.freemiumTable.bootAmount) {
          tables.Join(tables.RequestFreemiumRoom(user, GameMode::Tv3), profile, chips);
        }
        continue;
      }
      const PlayerSight sight = tables.Find(*room)->SightOf(user);
      if (!sight.myTurn) continue;
      acted = true;
      const auto roll = random.Below(20);
      if (roll < 2 && sight.playingCount >= 3) {  // the round goes on after the leave
        tables.Leave(user, *room);
        if (stopAfterLeave) {
          Say("left");
          for (;;) pause();
        }
      } else if (roll < 5 || sight.chips < sight.chaalAmount) {
        tables.Act(user, *room, Bet(PlayerAction::pack));
      } else if (sight.playingCount == 2 && roll < 8) {
        tables.Act(user, *room, Bet(PlayerAction::show, sight.chaalAmount));
      } else {
        tables.Act(user, *room, Bet(PlayerAction::chaal, sight.chaalAmount));
      }
    }
    if (!acted) clock.AdvanceBy(Millis{500});
  }
}
