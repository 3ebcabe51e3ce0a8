/*
 * Checks how JSON text becomes typed records when it is complete, partial, of the wrong kind or
 * unreadable. DecodeRecordText returns a record in all these cases: what cannot be read keeps its
 * default, and a line about it is added to the caller's DecodeFaults. The tests therefore look at
 * both the record and the fault list, since a default value alone does not tell a missing key from
 * a bad one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/wire/RecordDecoder.h"
#include "common/wire/WireRecords.h"

namespace tarvolo {
namespace {

TEST(RecordDecoder, FillsEveryKindOfFieldOfATable) {
  DecodeFaults faults;
  const JoinData room = DecodeRecordText<JoinData>(R"({
    "RoomId": "r-17", "GameMode": 2, "GameType": 1, "BootAmount": 100, "MaxChaalAmount": 3200,
    "MaxPotAmount": 25600, "PotAmount": 600, "IsPrivate": true, "Status": 3, "NumberOfGames": 5,
    "Players": [
      {"UserId": 7, "RoomId": "r-17", "Name": "Asha", "LoginType": 1, "ProfileImageType": 0, "ProfileImage": 12,
       "SitIndex": 4, "CurrentBalance": 5000000000, "Status": 1, "Cards": ["As", "Th", "2d"],
       "Hand": {"Name": "Sequence", "Score": 9000000000}, "IsGameWon": true, "WonAmount": 600,
       "TotalWonAmount": 1800, "IsPrizePoolWon": true, "WonPrizePoolAmount": 40},
      {"UserId": 8}
    ]})", faults);

  EXPECT_EQ(room.RoomId, "r-17");
  EXPECT_EQ(room.GameMode, 2);
  EXPECT_EQ(room.MaxPotAmount, 25600);
  EXPECT_TRUE(room.IsPrivate);
  EXPECT_EQ(room.NumberOfGames, 5);
  ASSERT_EQ(room.Players.size(), 2u);
  const Player& asha = room.Players[0];
  EXPECT_EQ(asha.Name, "Asha");
  EXPECT_EQ(asha.SitIndex, 4);
  // This balance and the score below exceed 32 bits, so the checks fail if either is narrowed to
  // an int on the way.
  EXPECT_EQ(asha.CurrentBalance, 5'000'000'000);
  EXPECT_EQ(asha.Cards, (std::vector<std::string>{"As", "Th", "2d"}));
  EXPECT_EQ(asha.Hand.Name, "Sequence");
  EXPECT_EQ(asha.Hand.Score, 9'000'000'000);
  EXPECT_TRUE(asha.IsGameWon);
  EXPECT_TRUE(asha.IsPrizePoolWon);
  EXPECT_EQ(asha.WonPrizePoolAmount, 40);
  // The second player gives only its UserId; the absent keys leave defaults and add no fault.
  const Player& bare = room.Players[1];
  EXPECT_EQ(bare.UserId, 8);
  EXPECT_TRUE(bare.Cards.empty());
  EXPECT_TRUE(bare.Hand.Name.empty());
  EXPECT_TRUE(faults.empty());
}

TEST(RecordDecoder, MatchesKeysExactlyAndIgnoresOthers) {
  DecodeFaults faults;
  // Matching is case-sensitive: none of the three misspelt keys reaches UserId, and the later
  // "name" does not overwrite the "Ravi" read from "Name".
  const UserData user = DecodeRecordText<UserData>(
      R"({"userid": 5, "USERID": 6, "Userid": 7, "Unknown": {"deep": [1, 2]}, "Name": "Ravi", "name": "x"})", faults);
  EXPECT_EQ(user.UserId, 0);
  EXPECT_EQ(user.Name, "Ravi");
  EXPECT_TRUE(faults.empty());
}

TEST(RecordDecoder, MissingAndNullKeysLeaveDefaultsSilently) {
  DecodeFaults faults;
  // Null counts as absent even where a nested record is expected, so LevelUp keeps its defaults
  // instead of being reported as the wrong kind.
  const UserLoginData login =
      DecodeRecordText<UserLoginData>(R"({"Content": {"Name": null, "LevelUp": null}})", faults);
  EXPECT_EQ(login.Content.Name, "");
  EXPECT_EQ(login.Content.LevelUp.RewardVCoins, 0);
  EXPECT_TRUE(login.Content.DailyRewards.empty());
  const TourneyJoinData tourney = DecodeRecordText<TourneyJoinData>("{}", faults);
  EXPECT_TRUE(tourney.Players.empty());
  EXPECT_TRUE(faults.empty());
}

// One document with a single bad value, and the dotted path that its one fault must contain.
struct WrongKindCase {
  const char* json;
  const char* path;
};

// Test names and failures show the document, not the bytes of the record.
void PrintTo(const WrongKindCase& c, std::ostream* os) { *os << c.json; }

class RecordDecoderWrongKind : public ::testing::TestWithParam<WrongKindCase> {};

// Each value is of the wrong kind for its field: the field keeps its default and one line names the place.
TEST_P(RecordDecoderWrongKind, KeepsTheDefaultAndLogsWhere) {
  DecodeFaults faults;
  const Player player = DecodeRecordText<Player>(GetParam().json, faults);
  // Comparing with a fresh Player instead of literals keeps the test right if a default in the
  // record changes.
  const Player defaults{};
  EXPECT_EQ(player.UserId, defaults.UserId);
  EXPECT_EQ(player.Name, defaults.Name);
  EXPECT_EQ(player.CurrentBalance, defaults.CurrentBalance);
  EXPECT_EQ(player.IsGameWon, defaults.IsGameWon);
  EXPECT_TRUE(player.Cards.empty());
  EXPECT_EQ(player.Hand.Score, defaults.Hand.Score);
  // An assertion and not an expectation, because the next line indexes the list and must not run
  // when it is empty.
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find(GetParam().path), std::string::npos) << faults[0];
}

// No value is converted between kinds: "5" and true are no integers, and 1 is no bool. The range
// cases sit at or beyond the type limits: -2147483649 is one below the 32-bit minimum, and
// 9223372036854775808 is one above the 64-bit maximum. The last two cases differ in blame: a Hand
// that is a list is reported as Player.Hand, while a bad value inside it is reported under the
// inner field.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordDecoderWrongKind,
    ::testing::Values(WrongKindCase{R"({"UserId": "5"})", "Player.UserId"},
                      WrongKindCase{R"({"UserId": 3000000000})", "Player.UserId"},
                      WrongKindCase{R"({"UserId": -2147483649})", "Player.UserId"},
                      WrongKindCase{R"({"UserId": 1.5})", "Player.UserId"},
                      WrongKindCase{R"({"UserId": true})", "Player.UserId"},
                      WrongKindCase{R"({"CurrentBalance": 9223372036854775808})", "Player.CurrentBalance"},
                      WrongKindCase{R"({"CurrentBalance": 1e19})", "Player.CurrentBalance"},
                      WrongKindCase{R"({"Name": 5})", "Player.Name"},
                      WrongKindCase{R"({"IsGameWon": 1})", "Player.IsGameWon"},
                      WrongKindCase{R"({"Cards": {"0": "As"}})", "Player.Cards"},
                      WrongKindCase{R"({"Cards": "As"})", "Player.Cards"},
                      WrongKindCase{R"({"Hand": []})", "Player.Hand"},
                      WrongKindCase{R"({"Hand": {"Score": "high"}})", "Player.Hand.Score"}));

TEST(RecordDecoder, AcceptsWholeNumbersWrittenWithAFractionAndLongsBeyondInt) {
  DecodeFaults faults;
  // 2.0 loses nothing as an integer, unlike the 1.5 refused above, and the balance is the lowest
  // value 64 bits can hold.
  const Player player = DecodeRecordText<Player>(R"({"UserId": 2.0, "CurrentBalance": -9223372036854775808})", faults);
  EXPECT_EQ(player.UserId, 2);
  EXPECT_EQ(player.CurrentBalance, INT64_MIN);
  const ShopItemData item = DecodeRecordText<ShopItemData>(R"({"DiscountPercentage": 12, "VCoins": 1e3})", faults);
  EXPECT_FLOAT_EQ(item.DiscountPercentage, 12.0f);
  EXPECT_EQ(item.VCoins, 1000);
  EXPECT_TRUE(faults.empty());

  // 1e40 is a valid double but exceeds the largest float, about 3.4e38, so the field stays 0 and
  // the fault list, empty until here, gets its first line.
  EXPECT_FLOAT_EQ(DecodeRecordText<ShopItemData>(R"({"DiscountPercentage": 1e40})", faults).DiscountPercentage, 0.0f);
  EXPECT_EQ(faults.size(), 1u);
}

TEST(RecordDecoder, DropsListElementsOfTheWrongKindAndKeepsTheRest) {
  DecodeFaults faults;
  const SideShowsPlayers shown =
      DecodeRecordText<SideShowsPlayers>(R"({"Players": [{"UserId": 1, "Cards": ["As", 7, "Kd"]}, "x", {"UserId": 2}]})",
                                         faults);
  // Dropped elements leave no gap, so the player with UserId 2 moves from position 2 to 1. The
  // fault paths still count positions in the source: Cards[1] is the 7 and Players[1] is the "x".
  ASSERT_EQ(shown.Players.size(), 2u);
  EXPECT_EQ(shown.Players[0].Cards, (std::vector<std::string>{"As", "Kd"}));
  EXPECT_EQ(shown.Players[1].UserId, 2);
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_NE(faults[0].find("SideShowsPlayers.Players[0].Cards[1]"), std::string::npos) << faults[0];
  EXPECT_NE(faults[1].find("SideShowsPlayers.Players[1]"), std::string::npos) << faults[1];
}

TEST(RecordDecoder, UnreadableDocumentsGiveTheDefaultRecord) {
  // The third text already holds a readable UserId before it breaks off, yet nothing of it may
  // reach the record. In the last one, 0x28 is no continuation byte after 0xC3, so the whole
  // document is refused for its UTF-8.
  for (const char* text : {"", "{", "{\"UserId\": 5", "[1, 2]", "\"text\"", "42", "{\"Name\": \"\xC3\x28\"}"}) {
    // A new list for each document, so that the count below is for that document alone.
    DecodeFaults faults;
    const UserData user = DecodeRecordText<UserData>(text, faults);
    EXPECT_EQ(user.UserId, 0) << text;
    EXPECT_EQ(faults.size(), 1u) << text;
  }
}

}  // namespace
}  // namespace tarvolo
