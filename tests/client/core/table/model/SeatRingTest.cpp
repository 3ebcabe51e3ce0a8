// The seat panels: numbering round the own seat, seat numbers no panel stands for, and the crown.

#include <gmock/gmock.h>

#include "client/core/table/model/SeatRing.h"
#include "tests/client/core/table/model/TableModelFixture.h"

namespace tarvolo::table::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Drives a SeatRing directly, without a round, so seat numbers and balances can be set that a
// table would not normally send.
class SeatRingTest : public ::testing::Test {
 protected:
  static Player At(int userId, int sitIndex, std::int64_t balance = 1000, int totalWon = 0) {
    Player player;
    player.UserId = userId;
    player.Name = "P" + std::to_string(userId);
    player.SitIndex = sitIndex;
    player.CurrentBalance = balance;
    player.TotalWonAmount = totalWon;
    player.Status = static_cast<int>(PlayerStatus::playing);
    return player;
  }
  // Lists the seat number each panel stands for, in panel order, starting with the own panel.
  std::vector<int> Chairs() const {
    std::vector<int> chairs;
    for (int panel = 0; panel < kSeatCount; ++panel) chairs.push_back(seats.Panel(panel).chairIndex);
    return chairs;
  }

  ::tarvolo::testing::LogCapture log;
  runtime::Runtime runtime;
  RecordingBeats beats{runtime.clock()};
  SeatRing seats{beats};
};

TEST_F(SeatRingTest, TheOpponentPanelsStandForTheSeatsAfterTheOwnOneWrappingAfterFive) {
  seats.SetOwnUser(1);
  ASSERT_TRUE(seats.Fill({At(7, 0), At(1, 4), At(8, 2)}));
  // Panel p stands for seat (own seat + p) % 6. With the user at seat 4, panel 2 is seat (4 + 2) %
  // 6 = 0, where player 7 sits, and panel 4 is seat 2.
  EXPECT_THAT(Chairs(), ElementsAre(4, 5, 0, 1, 2, 3));
  EXPECT_EQ(seats.Panel(2).player->UserId, 7);
  EXPECT_EQ(seats.Panel(4).player->UserId, 8);
}

TEST_F(SeatRingTest, PlayersAtSeatsNoPanelStandsForAreLoggedAndNotShown) {
  seats.SetOwnUser(1);
  // Four of the six are turned away, with one log line each: seats 7 and -1 do not exist, player 4
  // claims the user's seat 0, and player 6 claims seat 2 after player 5. The first player at a
  // seat keeps it.
  ASSERT_TRUE(seats.Fill({At(1, 0), At(2, 7), At(3, -1), At(4, 0), At(5, 2), At(6, 2)}));
  int shown = 0;
  for (int panel = 0; panel < kSeatCount; ++panel) shown += seats.Panel(panel).Occupied() ? 1 : 0;
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(seats.Panel(2).player->UserId, 5);
  EXPECT_EQ(log.lines.size(), 4u);
  EXPECT_THAT(log.lines, Contains(HasSubstr("players 5 and 6 both have seat number 2")));
}

// Every panel is numbered from the own seat, so without a valid one Fill returns false and logs
// one line.
TEST_F(SeatRingTest, AnOwnPlayerMissingOrOutsideTheSeatsCannotBeNumbered) {
  seats.SetOwnUser(1);
  EXPECT_FALSE(seats.Fill({At(2, 1)}));
  EXPECT_FALSE(seats.Fill({At(1, 6), At(2, 1)}));
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(SeatRingTest, TheCrownGoesToTheBestSeatWithTiesToTheEarliestOpponentAndNeverToANonPositiveValue) {
  // The user sits at seat 0 in all cases, so an opponent's panel number equals the seat number and
  // the expected crown can be read off the players. The last two arguments of At are the balance
  // and the total won; the game type decides which of them counts.
  struct Case {
    const char* what;
    GameType type;
    std::vector<Player> players;
    std::optional<int> crowned;
  };
  const std::vector<Case> cases = {
      {"tie between opponents", GameType::Freemium, {At(1, 0, 0, 50), At(2, 1, 0, 90), At(3, 2, 0, 90)}, 1},
      {"own equal to the best opponent", GameType::Freemium, {At(1, 0, 0, 90), At(2, 3, 0, 90)}, 3},
      {"own strictly best", GameType::Freemium, {At(1, 0, 0, 91), At(2, 3, 0, 90)}, kOwnPanel},
      {"nobody has won", GameType::Freemium, {At(1, 0, 0, 0), At(2, 3, 0, 0)}, std::nullopt},
      {"real money by balance", GameType::RealMoney, {At(1, 0, 500, 99), At(2, 1, 700, 0)}, 1},
      {"tournaments have none", GameType::Tourny, {At(1, 0, 500), At(2, 1, 700)}, std::nullopt},
  };
  for (const Case& c : cases) {
    // Each case gets its own ring, so a crown from the case before cannot show up in this one.
    SeatRing ring{beats};
    ring.SetOwnUser(1);
    ASSERT_TRUE(ring.Fill(c.players));
    ring.SetCrown(c.type);
    std::optional<int> crowned;
    for (int panel = 0; panel < kSeatCount; ++panel) {
      if (ring.Panel(panel).crown) crowned = panel;
    }
    EXPECT_EQ(crowned, c.crowned) << c.what;
  }
}

TEST_F(SeatRingTest, ASeatPaysIntoThePotFromItsChips) {
  seats.SetOwnUser(1);
  // The amounts are too large for a 32-bit integer, so the test also holds the chips and the beat
  // to 64 bits: 3,000,000,000 - 2,500,000,000 = 500,000,000.
  ASSERT_TRUE(seats.Fill({At(1, 0, 1000), At(2, 1, 3'000'000'000)}));
  seats.Pay(1, 2'500'000'000);
  EXPECT_EQ(seats.Panel(1).player->CurrentBalance, 500'000'000);
  EXPECT_EQ(beats.Last<ChipsToPot>(), (ChipsToPot{1, 2'500'000'000}));
}

}  // namespace
}  // namespace tarvolo::table::testing
