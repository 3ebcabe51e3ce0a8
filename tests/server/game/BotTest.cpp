/*
 * Tests the bots on virtual time, from choosing a move to sharing tables with humans. A table
 * reports to a BotDriver, which plays for the bots and passes on what concerns the humans, and a
 * TableDirectory opens tables, fills them with bots and closes them. The fixtures stand in as the
 * receiving end and keep a ledger of stakes and payouts. Nothing happens until a test moves the
 * clock, and the random sources are seeded or stacked, so runs repeat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "server/game/BotBrain.h"
#include "server/game/BotDriver.h"
#include "server/game/BotRoster.h"
#include "server/game/SeededRandom.h"
#include "server/game/TableDirectory.h"
#include "tests/server/game/TableFixture.h"

namespace tarvolo::server::testing {
namespace {

// Six bots play each other on one table; whoever cannot pay the boot is replaced by a fresh bot.
class BotOnlyTable : public RecordingHost {
 public:
  // The table reports to the driver and the driver to this object. Since the driver is built
  // before the table it serves, Attach closes the circle afterwards, and it must come before the
  // first bot sits down.
  BotOnlyTable() : bots_(clock, random_, *this), table_(Settings(), clock, random_, bots_) {
    bots_.Attach(table_);
    for (int i = 0; i < kSeatCount; ++i) SeatNewBot();
  }

  static TableSettings Settings() {
    TableSettings settings;
    settings.roomId = "Tv4_1";
    settings.mode = GameMode::Tv4;
    settings.bootAmount = 10;
    settings.maxChaalAmount = 160;
    settings.maxPotAmount = 1500;
    return settings;
  }

  // Every player is a bot, so the driver keeps all events; the rounds are counted from the table's status.
  void Tell(int, const TableEvent&) override {}
  // Stakes and payouts go into two ledgers: one per bot for the whole game, and roundNet_ for the
  // current round. If a round stakes 300 in total and pays out 300, roundNet_ is back at 0.
  bool Stake(int userId, Chips amount) override {
    settledByBot[userId] -= amount;
    roundNet_ -= amount;
    return true;
  }
  bool PayOut(const std::vector<Winnings>& winnings) override {
    for (const Winnings& share : winnings) {
      settledByBot[share.userId] += share.amount;
      roundNet_ += share.amount;
    }
    return true;
  }
  void SeatFreed(int userId) override {
    // A bot leaves with its starting chips plus its net result: 400 and a net of -395 make 5
    // removed chips.
    removedChips += startChips + settledByBot[userId];
    // Only raises a flag. PlayRounds fills the seat later, when the table is waiting for opponents
    // again.
    needsSeat = true;
  }
  void WaitingTimeUp() override {}
  void Emptied() override {}

  void SeatNewBot() {
    const PlayerProfile bot = roster_.Next(random_, table_.SeatedNames());
    // The driver learns the id before the table does, so it already knows the bot when the table
    // starts reporting about it.
    bots_.AddBot(bot.userId);
    ASSERT_TRUE(table_.Join(bot, startChips).result.Ok());
    credited += startChips;
  }

  void PlayRounds(int wanted) {
    GameStatus seen = table_.Status();
    while (rounds < wanted) {
      // Runs one task at a time so that no status change between two tasks is missed. A result of
      // 0 means nothing is scheduled any more, so the game could never go on.
      ASSERT_EQ(clock.RunUntilIdle(1), 1u) << "the table stalled after " << rounds << " rounds";
      // Counts only the step into roundend. The status can last for several tasks, and each round
      // must count once.
      if (table_.Status() == GameStatus::roundend && seen != GameStatus::roundend) {
        ++rounds;
        roundsSettledToZero = roundsSettledToZero && roundNet_ == 0;
        roundNet_ = 0;
      }
      seen = table_.Status();
      if (needsSeat && seen == GameStatus::waitingforopponents) {
        while (table_.HasFreeSeat()) SeatNewBot();
        needsSeat = false;
      }
    }
  }

  static constexpr Chips startChips = 400;
  ManualScheduler clock;
  int rounds = 0;
  bool roundsSettledToZero = true;
  bool needsSeat = false;
  Chips credited = 0;
  Chips removedChips = 0;
  std::map<int, Chips> settledByBot;

  const Table& table() const { return table_; }

 private:
  SeededRandom random_{20261222};
  BotRoster roster_;
  BotDriver bots_;
  Table table_;
  Chips roundNet_ = 0;
};

TEST(BotPlayTest, ChipsAreConservedOverTenThousandBotGames) {
  BotOnlyTable game;
  game.PlayRounds(10000);
  EXPECT_TRUE(game.roundsSettledToZero) << "every round pays out exactly its pot";
  // Chips brought in equal those still on the table plus those taken away. Six bots bring 2400; if
  // one leaves with 5 and a new one brings 400, then 2800 = 2795 + 5.
  EXPECT_EQ(game.table().ChipsOnTable() + game.removedChips, game.credited);
}

// What a bot sees on its own turn, with a chaal of 10 and a limit of 80. By default three players
// are still in, which leaves a side show possible.
PlayerSight BotSight(const std::string& cards, int playing = 3, Chips chips = 1000) {
  PlayerSight sight;
  sight.seated = sight.playing = sight.myTurn = true;
  sight.status = GameStatus::roundstart;
  for (const auto& code : Codes(cards)) sight.cards.push_back(ParseCard(code).value());
  sight.chips = chips;
  sight.chaalAmount = 10;
  sight.maxChaalAmount = 80;
  sight.playingCount = playing;
  sight.hasExchanged = true;
  return sight;
}

// The brain draws random numbers, so the test plays each hand 400 times and sets loose lower
// limits. Only the moves that must never happen are held to exactly 0.
TEST(BotBrainTest, StrongHandsRaiseWeakOnesPackAndTheBetsAreTheRulesOnes) {
  SeededRandom random(3);
  std::map<PlayerAction, int> strong, weak;
  for (int i = 0; i < 400; ++i) {
    const Move raise = ChooseBotMove(BotSight("Qs Qd Qh"), random);
    ++strong[raise.action];
    if (raise.action == PlayerAction::chaal2x) {
      // Twice the chaal of 10 given by BotSight.
      EXPECT_EQ(raise.betAmount, 20);
    }
    ++weak[ChooseBotMove(BotSight("2d 7h 9c"), random).action];
  }
  EXPECT_EQ(strong[PlayerAction::pack], 0);
  EXPECT_GT(strong[PlayerAction::chaal2x], 100);
  EXPECT_GT(weak[PlayerAction::pack], 200);
  EXPECT_EQ(weak[PlayerAction::chaal2x], 0);

  // Even a trio has to pack when its 5 chips do not cover the chaal of 10.
  EXPECT_EQ(ChooseBotMove(BotSight("Qs Qd Qh", 3, 5), random).action, PlayerAction::pack) << "no chips for the chaal";
  for (int i = 0; i < 50; ++i) {
    const Move move = ChooseBotMove(BotSight("Ks Kd 4h", 2), random);
    EXPECT_NE(move.action, PlayerAction::sideshowrequest) << "two players left: a show, never a side show";
  }
  PlayerSight asked = BotSight("2d 7h 9c");
  // Being asked for a side show happens outside the bot's own turn, so the sight is changed to
  // match.
  asked.myTurn = false;
  asked.askedForSideShow = true;
  EXPECT_EQ(ChooseBotSideShowAnswer(asked, random).isAccepted, false);
  asked.cards = BotSight("As Ks Qs").cards;
  EXPECT_EQ(ChooseBotSideShowAnswer(asked, random).isAccepted, true);
}

// Takes the place of the directory's listener: events are recorded per user, and every stake and
// payout is accepted and booked under the user id, whatever the room.
class DirectoryTest : public ::testing::Test, public GameEvents, public ToldEvents {
 protected:
  void Tell(int userId, const TableEvent& event) override { Record(userId, event); }
  bool Stake(int userId, const std::string&, Chips amount) override {
    settled[userId] -= amount;
    return true;
  }
  bool PayOut(const std::string&, const std::vector<Winnings>& winnings) override {
    for (const Winnings& share : winnings) settled[share.userId] += share.amount;
    return true;
  }

  PlayerProfile Human(int userId) {
    PlayerProfile profile;
    profile.userId = userId;
    profile.name = "Human " + std::to_string(userId);
    return profile;
  }

  ManualScheduler clock;
  SeededRandom random{7};
  std::map<int, Chips> settled;
  // Declared last because it is built from the clock and the random source above, which must exist
  // first.
  TableDirectory directory{clock, random, *this};
};

TEST_F(DirectoryTest, BotsFillAFreeChipTableWhoseWaitingRanOutAndPlayAfterAPause) {
  const std::string room = directory.RequestFreemiumRoom(1, GameMode::Tv3);
  EXPECT_EQ(room, "Tv3_1");
  ASSERT_TRUE(directory.Join(room, Human(1), 5000).result.Ok());
  EXPECT_EQ(directory.RoomOf(1), room);
  clock.AdvanceBy(20s);
  const Table& table = *directory.Find(room);
  // One human and three bots. The human therefore hears of three joins below.
  EXPECT_EQ(table.SeatedCount(), 4);
  const auto joins = Events<PlayerJoined>(1);
  ASSERT_EQ(joins.size(), 3u);
  std::set<std::string> names;
  for (const PlayerJoined& joined : joins) {
    const std::string& name = joined.Player().profile.name;
    EXPECT_TRUE(name.starts_with("Bot ")) << name;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), joins.size()) << "bots at one table carry different names";

  clock.AdvanceBy(2s);  // round start; the first turn goes to seat 1, a bot
  ASSERT_EQ(table.Status(), GameStatus::roundstart);
  const std::size_t before = Events<PlayerActed>(1).size();
  // One millisecond before the shortest pause ends, no bot may have moved. The next advance brings
  // the total to exactly the longest pause, by which time the bot must have acted.
  clock.AdvanceBy(BotPause{}.shortest - 1ms);
  EXPECT_EQ(Events<PlayerActed>(1).size(), before) << "no bot answers faster than a person";
  clock.AdvanceBy(BotPause{}.longest - BotPause{}.shortest + 1ms);
  EXPECT_GT(Events<PlayerActed>(1).size(), before);
  // Bots have negative ids and humans positive ones, so the sign tells who was addressed.
  for (const Told& t : told) EXPECT_GT(t.userId, 0) << "bots' events never leave the engine";
}

// A bot plays when an event calls on it: the turn change that names it, the side show that asks it.
class BotDriverTest : public TableFixture {
 protected:
  void SeatHumanBotHuman() {
    // The driver takes the place of the recording host, which now hears only what the driver
    // passes on. Joining in this order puts the bot on seat 1, between the two humans.
    table = std::make_unique<Table>(DefaultSettings(), clock, random, bots);
    bots.Attach(*table);
    bots.AddBot(-1);
    for (int userId : {101, -1, 102}) {
      PlayerProfile profile;
      profile.userId = userId;
      profile.isBot = userId < 0;
      ASSERT_TRUE(table->Join(profile, 1000).result.Ok());
    }
  }
  BotDriver bots{clock, random, host};
};

TEST_F(BotDriverTest, ABotTakesItsTurnAndAnswersTheSideShowItIsAskedFor) {
  StackFirstRound({"5c 6c 8d", "Qs Qd Qh", "2d 7h 9c"});  // the bot on seat 1 holds a trio
  SeatHumanBotHuman();
  // Covers the wait for opponents and the setup, up to the start of the round.
  clock.AdvanceBy(22s);  // the first turn is seat 1's
  ASSERT_EQ(host.Last<TurnChanged>(101).userId, -1);
  clock.AdvanceBy(BotPause{}.longest);
  const PlayerActed move = host.Last<PlayerActed>(101);
  EXPECT_EQ(move.userId, -1);
  EXPECT_TRUE(move.action == PlayerAction::chaal || move.action == PlayerAction::chaal2x) << "a trio stays in";

  // The bet is read from the table because the bot may have raised just before, which changes what
  // user 102 has to pay.
  ASSERT_TRUE(table->Act(102, MakeMove(PlayerAction::sideshowrequest, table->SightOf(102).chaalAmount)).Ok());
  EXPECT_EQ(table->SideShowRequesterAsking(-1), 102);
  clock.AdvanceBy(BotPause{}.shortest - 1ms);
  EXPECT_EQ(host.Last<PlayerActed>(101).action, PlayerAction::sideshowrequest) << "no answer faster than a person";
  clock.AdvanceBy(BotPause{}.longest - BotPause{}.shortest + 1ms);
  const auto moves = host.Events<PlayerActed>(101);
  // The answer is not the last event, since the pack it leads to follows at once. It has to be
  // searched for among all the moves.
  const auto answer = std::find_if(moves.begin(), moves.end(),
                                   [](const PlayerActed& m) { return m.action == PlayerAction::sideshowresponse; });
  ASSERT_NE(answer, moves.end());
  EXPECT_EQ(answer->userId, -1);
  EXPECT_EQ(answer->isAccepted, true) << "a trio takes the side show";
  EXPECT_EQ(host.Last<PlayerActed>(101).action, PlayerAction::pack);
  EXPECT_EQ(host.Last<PlayerActed>(101).userId, 102) << "the lower hand packs";
}

TEST(BotRosterTest, ANewBotTakesANameNobodyAtTheTableHas) {
  BotRoster roster;
  SeededRandom random{3};
  std::vector<std::string> inUse;
  for (int i = 0; i < 40; ++i) {
    // The list grows with each turn, so the roster must find a free name even with 39 already
    // taken.
    const PlayerProfile bot = roster.Next(random, inUse);
    EXPECT_EQ(std::count(inUse.begin(), inUse.end(), bot.name), 0) << bot.name;
    EXPECT_TRUE(bot.name.starts_with("Bot ")) << bot.name;
    EXPECT_LT(bot.userId, 0);
    inUse.push_back(bot.name);
  }
}

TEST_F(DirectoryTest, RealMoneyTablesGetNoBots) {
  TableSettings settings;
  settings.type = GameType::RealMoney;
  const std::string room = directory.OpenTable(settings, "RM");
  EXPECT_EQ(room, "RM_1");
  ASSERT_TRUE(directory.Join(room, Human(1), 5000).result.Ok());
  clock.AdvanceBy(20s);
  EXPECT_EQ(LastTable(1).status, GameStatus::gamecancel);
  EXPECT_FALSE(directory.RoomOf(1));
  // The cancelled table is counted as gone only after the clock has moved on, so its removal may
  // be a task of its own.
  clock.AdvanceBy(1ms);
  EXPECT_EQ(directory.TableCount(), 0u);
}

TEST_F(DirectoryTest, ABotGivesUpItsSeatForAHumanAndBotsLeaveWithTheLastHuman) {
  DirectorySettings settings;
  // With a target of 6 the bots take every seat the human leaves, so the next human can only get
  // in by replacing one.
  settings.botFillTarget = 6;
  TableDirectory full{clock, random, *this, settings};
  const std::string room = full.RequestFreemiumRoom(1, GameMode::Tv4);
  ASSERT_TRUE(full.Join(room, Human(1), 5000).result.Ok());
  clock.AdvanceBy(20s);
  ASSERT_EQ(full.Find(room)->SeatedCount(), 6);

  EXPECT_EQ(full.RequestFreemiumRoom(2, GameMode::Tv4), room) << "a bot's seat counts as free for a human";
  ASSERT_TRUE(full.Join(room, Human(2), 5000).result.Ok());
  // Still six: the second human came in and one bot went, leaving two humans and four bots.
  EXPECT_EQ(full.Find(room)->SeatedCount(), 6);
  EXPECT_EQ(full.Find(room)->HumanCount(), 2);
  // A request for another mode must not land at this table, although bots still hold seats there.
  EXPECT_NE(full.RequestFreemiumRoom(3, GameMode::Tv3), room);

  ASSERT_TRUE(full.Leave(1, room).result.Ok());
  ASSERT_TRUE(full.Leave(2, room).result.Ok());
  clock.AdvanceBy(1ms);
  EXPECT_EQ(full.Find(room), nullptr);
}

TEST_F(DirectoryTest, RequestsForUnknownRoomsOrASecondTableAreRefused) {
  EXPECT_EQ(directory.Join("Tv3_99", Human(1), 5000).result.statusCode, 404);
  EXPECT_EQ(directory.Act(1, "Tv3_99", MakeMove(PlayerAction::pack)).statusCode, 404);
  const std::string first = directory.RequestFreemiumRoom(1, GameMode::Tv3);
  ASSERT_TRUE(directory.Join(first, Human(1), 5000).result.Ok());
  // The second table exists, so the refusal is 422 for a user already seated elsewhere, not 404
  // for an unknown room.
  const std::string other = directory.OpenTable(TableSettings{}, "Tv4");
  EXPECT_EQ(directory.Join(other, Human(1), 5000).result.statusCode, 422);
  EXPECT_EQ(directory.RequestFreemiumRoom(1, GameMode::Tv4), first) << "a seated user is sent back to their table";
}

}  // namespace
}  // namespace tarvolo::server::testing
