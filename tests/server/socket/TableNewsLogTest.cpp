// The server log's table lines over a whole round with bots: rooms, seats and rounds each said once, and no
// card of any hand in any line.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "common/wire/EventName.h"
#include "server/socket/TableEventHandlers.h"
#include "server/socket/TableNewsLine.h"
#include "tests/server/socket/TableHandlersFixture.h"

namespace tarvolo::server {
namespace {

using namespace std::chrono_literals;

// One player and bots at a free table.
DirectorySettings OnePlayerAndBots() {
  // With four seats, a boot of 10 makes the opening pot of 40 that the round test looks for.
  DirectorySettings settings;
  settings.freemiumTable.bootAmount = 10;
  settings.freemiumTable.maxChaalAmount = 80;
  settings.freemiumTable.maxPotAmount = 400;
  return settings;
}

class TableNewsLogTest : public testing::TableHandlersFixture {
 protected:
  // The fixed seed keeps the run repeatable.
  TableNewsLogTest() : TableHandlersFixture(OnePlayerAndBots(), 7) {}

  // Counts lines, not occurrences: a line holding the text twice still counts once.
  std::size_t CountOf(std::string_view text) const {
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [text](const std::string& line) {
      return line.find(text) != std::string::npos;
    }));
  }

  // The user ids the round's "began" line names.
  std::vector<int> PlayersOfTheRound() const {
    // The 8 is the length of "players ", so the substring starts at the first id. A list "5,-1"
    // gives 5 and -1, bots having negative ids. Before any round has begun the result is empty.
    std::vector<int> players;
    for (const std::string& line : lines_) {
      const auto named = line.find(" began, pot ");
      if (named == std::string::npos) continue;
      std::istringstream list(line.substr(line.find("players ", named) + 8));
      for (std::string user; std::getline(list, user, ',');) players.push_back(std::stoi(user));
    }
    return players;
  }
};

// Ana's request and join get a table going with bots, the clock is stepped until the round is
// over, and then she leaves. Only after that are the collected lines counted, so they cover the
// room from opening to closing.
TEST_F(TableNewsLogTest, AWholeRoundWithBotsIsLoggedOnceEachAndNoHiddenCardIsInAnyLine) {
  const int ana = Player("Ana", 1000);
  const std::string roomId = Request(ana, EventName::FREEMIUM_REQUEST_ROOM, {{"GameMode", 0}}).content["RoomId"];
  Request(ana, EventName::JOIN_ROOM, {{"RoomId", roomId}});

  // Every hand dealt, read from the table itself while the round runs; Ana never acts, so she is packed.
  std::set<std::string> dealt;
  const Table* table = handlers_->Tables().Find(roomId);
  // Steps table time a second at a time until the "over" line appears. The limit of 600 steps ends
  // the loop if a round never finishes.
  for (int second = 0; second < 600 && CountOf("over, pot") == 0; ++second) {
    clock_.AdvanceBy(1s);
    if (table->Status() != GameStatus::roundstart) continue;
    for (const int user : PlayersOfTheRound()) {
      // The same hands are read again on each step, and the set drops the repeats.
      for (const Card card : table->SightOf(user).cards) dealt.insert(CardCode(card));
    }
  }
  // Four hands of three cards make 12 different codes. Without this check, a loop that saw no hand
  // would leave dealt empty and the search for cards below would pass without testing anything.
  ASSERT_EQ(dealt.size(), 12u) << "four hands of three cards: " << ::testing::PrintToString(lines_);
  Request(ana, EventName::LEAVE_ROOM, {{"RoomId", roomId}});
  // One more step lets work scheduled by the leave run before the lines are counted.
  clock_.AdvanceBy(1s);

  EXPECT_EQ(CountOf("tables: room " + roomId + " opened (Freemium Tv3, boot 10)"), 1u);
  EXPECT_EQ(CountOf(fmt::format("tables: user {} sat down at {} with 1000 chips", ana, roomId)), 1u);
  // This shorter text matches Ana's line as well as the bots', hence 1 + 3.
  EXPECT_EQ(CountOf(" sat down at " + roomId), 4u) << "Ana and three bots";
  EXPECT_EQ(CountOf(fmt::format("tables: round 1 at {} began, pot 40, players ", roomId)), 1u);
  EXPECT_EQ(CountOf(fmt::format("tables: round 1 at {} over, pot ", roomId)), 1u);
  EXPECT_EQ(CountOf(fmt::format("tables: user {} left {}", ana, roomId)), 1u);
  EXPECT_EQ(CountOf(" left " + roomId), 4u) << "the bots stand up with the last human";
  EXPECT_EQ(CountOf("tables: room " + roomId + " closed"), 1u);
  // Compares the whole line, so closing must be the last thing logged. The status is still
  // roundend because Ana left after the round was over.
  EXPECT_EQ(lines_.back(), "tables: room " + roomId + " closed, last status roundend");
  for (const std::string& line : lines_) {
    for (const std::string& card : dealt) EXPECT_EQ(line.find(card), std::string::npos) << card << " in: " << line;
  }
}

TEST(TableNewsLineTest, SaysWhoWonWhatAndWhenNobodyWon) {
  // A pot of 90 shared by two winners gives 45 each, and the negative id is written as "bot"
  // instead of "user".
  EXPECT_EQ(TableNewsLine(RoundOver{"Tv4_2", 3, 90, {{5, 45}, {-1, 45}}}),
            "tables: round 3 at Tv4_2 over, pot 90: user 5 won 45, bot -1 won 45");
  // An empty winner list has wording of its own, so the line doesn't end after the colon.
  EXPECT_EQ(TableNewsLine(RoundOver{"Tv4_2", 4, 0, {}}), "tables: round 4 at Tv4_2 over, pot 0: nobody won");
  EXPECT_EQ(TableNewsLine(RoomOpened{"TvJ_9", GameType::Freemium, GameMode::TvJ, true, 50}),
            "tables: room TvJ_9 opened (Freemium TvJ, private, boot 50)");
}

}  // namespace
}  // namespace tarvolo::server
