/*
 * Checks that typed records encode to JSON that decodes to equal records, with keys in a fixed
 * order and empty optional fields left out. Helper functions fill records with telling values such
 * as integer limits, quotes and non-ASCII text, and ExpectRoundTrip sends each record through both
 * the JSON value and its printed text. RoundNote is declared and registered here to cover optional
 * fields holding a string, a list and a nested record.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/wire/RecordDecoder.h"
#include "common/wire/RecordEncoder.h"
#include "common/wire/TablePushRecords.h"
#include "common/wire/WireRecords.h"

namespace tarvolo {

// A message with keys that are sometimes absent, as a table's status carries its round fields only in a round.
struct RoundNote {
  int TurnSitIndex = 0;
  std::optional<std::string> WildJokerCard;
  std::optional<std::vector<int>> Seats;
  std::optional<Hand> Best;
};
// The codec knows a member only through this list, so a member added to the struct must be added
// here too, in the place where its key should appear.
TARVOLO_WIRE_RECORD(RoundNote, TARVOLO_FIELD(TurnSitIndex), TARVOLO_FIELD(WildJokerCard), TARVOLO_FIELD(Seats),
                    TARVOLO_FIELD(Best));

namespace {

// Keeps the object's own iteration order, so comparing the result with a list checks the order of
// keys as well as their presence.
std::vector<std::string> KeysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// Needs an operator== that compares all fields of R, or a lost field would go unnoticed. The
// comparison sits inside EXPECT_TRUE so that a failure prints the record's name and JSON.
template <WireRecord R>
void ExpectRoundTrip(const R& record) {
  const Json encoded = EncodeRecord(record);
  DecodeFaults faults;
  EXPECT_TRUE(DecodeRecord<R>(encoded, faults) == record) << RecordFields<R>::name << " " << encoded.dump();
  EXPECT_TRUE(faults.empty()) << RecordFields<R>::name;
  // Text, as the wire carries it, reads back the same.
  EXPECT_TRUE(DecodeRecordText<R>(encoded.dump(), faults) == record) << RecordFields<R>::name;
}

// The seat sets both SitIndex and UserId, so seats 0 and 4 give users 7 and 11 and a mix-up of two
// players in one room is noticed.
Player SeatedPlayer(int seat) {
  Player player;
  player.UserId = 7 + seat;
  player.RoomId = "Room_17";
  player.Name = "Asha";
  player.LoginType = 1;
  player.ProfileImageType = 1;
  player.ProfileImage = 12;
  player.SitIndex = seat;
  player.CurrentBalance = 5'000'000'000;
  player.Status = 1;
  player.Cards = {"As", "Th", "2d"};
  player.Hand = {"Sequence", 9'000'000'000};
  player.IsGameWon = true;
  player.WonAmount = 600;
  player.TotalWonAmount = -1800;
  player.IsPrizePoolWon = true;
  player.WonPrizePoolAmount = 40;
  return player;
}

UserLoginData SignedInUser() {
  UserLoginData login;
  // A reference into login, so the assignments below fill the record that is returned.
  UserData& user = login.Content;
  user.UserId = 9;
  // The quotes need escaping in JSON text, and the last three bytes are one non-ASCII character,
  // U+20B9.
  user.Name = "Meera \"M\" \xE2\x82\xB9";
  user.Mobile = "9876543210";
  user.Email = "m@x.example";
  user.LoginType = 2;
  user.ProfileImageType = 1;
  user.ProfileImage = 23;
  user.Level = 4;
  user.RewardedLevel = 3;
  // This is 2^53 + 1, the first whole number a double cannot hold; a detour through floating point
  // would read back ...992 instead of ...993.
  user.VCoins = 9'007'199'254'740'993;
  user.DepositedRCoins = -5;
  // With the next field, both ends of the 64-bit range, where a sign or range error would show
  // first.
  user.CashBonusRCoins = INT64_MIN;
  user.WonRCoins = INT64_MAX;
  user.WonLostAmount = -250;
  user.ReferralCode = "MEE9";
  user.LevelUp = {5, 2500};
  user.DailyRewards = {{1, true}, {2, false}};
  user.IsSmsNotify = 1;
  user.IsSelfDeclared = 1;
  return login;
}

ShopItemData ShopItemAtDiscount(float percentage) {
  ShopItemData item;
  item.Name = "Pack";
  item.DiscountPercentage = percentage;
  item.VCoins = 1000;
  return item;
}

ScoreboardPlayerList Scoreboard() {
  ScoreboardPlayerList board;
  board.TourneyId = "T_3";
  board.scoreboardMyPlayerData.UserId = 9;
  board.scoreboardMyPlayerData.Hands = {{"Trio", 2}};
  // The reference stays valid because no further player is added to the vector while it is in use.
  ScoreboardPlayerData& first = board.Players.emplace_back();
  first.UserId = 9;
  first.Rank = 1;
  first.Hands = {{"Pair", 4}, {"HighCard", 1}};
  return board;
}

// Leaves the three optional fields empty; callers set those they need.
RoundNote Note(int turnSeat) {
  RoundNote note;
  note.TurnSitIndex = turnSeat;
  return note;
}

TEST(RecordEncoder, WhatItWritesReadsBackAsTheSameRecord) {
  ExpectRoundTrip(SignedInUser());
  JoinData room;
  room.RoomId = "Room_17";
  room.GameMode = 2;
  room.GameType = 1;
  room.BootAmount = 100;
  room.MaxChaalAmount = 3200;
  room.MaxPotAmount = 25600;
  room.PotAmount = 600;
  room.IsPrivate = true;
  room.Status = 3;
  room.NumberOfGames = 5;
  room.Players = {SeatedPlayer(0), SeatedPlayer(4)};
  ExpectRoundTrip(room);
  ExpectRoundTrip(SideShowsPlayers{{{1, {"As", "Kd", "2c"}}, {2, {}}}});
  ExpectRoundTrip(PlayerActionPush{"Tv3_1", {4, 103, 2, {10, std::nullopt, 102, std::nullopt}}});
  // The last optional holds false, which is not the same as holding nothing: it must be written
  // and read back as present.
  ExpectRoundTrip(PlayerActionPush{"Tv3_1", {5, 102, 1, {std::nullopt, std::nullopt, std::nullopt, false}}});
  ExpectRoundTrip(PrivateLobbyFreemiumList{{{0, {100, 500, 1000}}, {2, {}}}});
  // 0.1f has no exact binary form, so this holds only if the written digits lead back to the very
  // same float.
  ExpectRoundTrip(ShopItemDataList{{ShopItemAtDiscount(0.1f), ShopItemAtDiscount(12.5f), ShopItemAtDiscount(0)}});
  ExpectRoundTrip(Scoreboard());
  Verifications verifications;
  verifications.Mobile = {1, "98"};
  verifications.Pan = {0, 2, "ABCDE1234F"};
  ExpectRoundTrip(verifications);
  RoundNote full = Note(3);
  full.WildJokerCard = "7h";
  // An empty list and a default Hand are still values, so both must come back as present and not
  // as empty optionals.
  full.Seats = std::vector<int>{};
  full.Best = Hand{};
  ExpectRoundTrip(full);
  ExpectRoundTrip(Note(3));
  // Records left at their defaults, every kind of field among them.
  ExpectRoundTrip(UserLoginData{});
  ExpectRoundTrip(JoinData{});
  ExpectRoundTrip(LatestAppVersionInfo{});
  ExpectRoundTrip(PeerProfilePlayerContent{});
  ExpectRoundTrip(LeaderboardPlayerList{});
  ExpectRoundTrip(TourneyJoinData{});
}

TEST(RecordEncoder, WritesTheKeysInTheOrderTheWireStates) {
  // A default record is enough here, since plain fields are written even at their defaults; only
  // empty optionals are left out.
  EXPECT_EQ(KeysOf(EncodeRecord(UserData{})),
            (std::vector<std::string>{"UserId", "Name", "Mobile", "Email", "LoginType", "ProfileImageType",
                                      "ProfileImage", "Level", "RewardedLevel", "VCoins", "DepositedRCoins",
                                      "CashBonusRCoins", "WonRCoins", "WonLostAmount", "ReferralCode", "LevelUp",
                                      "DailyRewards", "IsSmsNotify", "IsSelfDeclared", "IsGameBlocked"}));
  // One default player is needed, because an empty Players list would have no element whose keys
  // could be checked.
  JoinData oneSeat;
  oneSeat.Players.emplace_back();
  const Json room = EncodeRecord(oneSeat);
  EXPECT_EQ(KeysOf(room), (std::vector<std::string>{"RoomId", "GameMode", "GameType", "BootAmount",
                                                    "MaxChaalAmount", "MaxPotAmount", "PotAmount", "IsPrivate",
                                                    "Status", "NumberOfGames", "Players"}));
  EXPECT_EQ(KeysOf(room["Players"][0]),
            (std::vector<std::string>{"UserId", "RoomId", "Name", "LoginType", "ProfileImageType", "ProfileImage",
                                      "SitIndex", "CurrentBalance", "Status", "Cards", "Hand", "IsGameWon",
                                      "WonAmount", "TotalWonAmount", "IsPrizePoolWon", "WonPrizePoolAmount"}));
  EXPECT_EQ(KeysOf(EncodeRecord(TourneyJoinData{})),
            (std::vector<std::string>{"TourneyId", "Type", "Name", "Status", "GameMode",
                                      "LeftWaitingForPlayersTimeInSeconds", "RegisteredQuorum", "JoinedQuorum",
                                      "Players"}));
}

TEST(RecordEncoder, WritesEachKindAsTheWireCarriesIt) {
  EXPECT_EQ(EncodeRecord(Player{}).dump(),
            R"({"UserId":0,"RoomId":"","Name":"","LoginType":0,"ProfileImageType":0,"ProfileImage":0,"SitIndex":0,)"
            R"("CurrentBalance":0,"Status":0,"Cards":[],"Hand":{"Name":"","Score":0},"IsGameWon":false,)"
            R"("WonAmount":0,"TotalWonAmount":0,"IsPrizePoolWon":false,"WonPrizePoolAmount":0})");
  EXPECT_EQ(EncodeRecord(Hand{"Trio", 9'000'000'000}).dump(), R"({"Name":"Trio","Score":9000000000})");
  // The shortest digits for the float are expected; widening 0.1f to a double first would print
  // 0.10000000149011612.
  EXPECT_EQ(EncodeRecord(ShopItemAtDiscount(0.1f))["DiscountPercentage"].dump(), "0.1");
  // A whole value keeps its ".0", so it remains a floating-point number in the JSON.
  EXPECT_EQ(EncodeRecord(ShopItemAtDiscount(12.0f))["DiscountPercentage"].dump(), "12.0");
  EXPECT_EQ(EncodeRecord(PrivateLobbyFreemium{1, {100, 500}}).dump(), R"({"GameMode":1,"BootAmounts":[100,500]})");
}

TEST(RecordEncoder, LeavesOutOptionalFieldsThatHoldNothing) {
  EXPECT_EQ(EncodeRecord(Note(2)).dump(), R"({"TurnSitIndex":2})");
  RoundNote someKeys = Note(0);
  someKeys.WildJokerCard = "7h";
  someKeys.Best = Hand{"Pair", 3};
  EXPECT_EQ(EncodeRecord(someKeys).dump(),
            R"({"TurnSitIndex":0,"WildJokerCard":"7h","Best":{"Name":"Pair","Score":3}})");
  DecodeFaults faults;
  // Three ways for an optional to be read: a wrong kind leaves it empty and adds a fault, null
  // leaves it empty silently, and {} makes it present with a default Hand.
  const RoundNote note = DecodeRecordText<RoundNote>(R"({"WildJokerCard": 7, "Seats": null, "Best": {}})", faults);
  EXPECT_FALSE(note.WildJokerCard.has_value());
  EXPECT_FALSE(note.Seats.has_value());
  // Comparing the optional with a plain Hand also fails when it is empty, so this checks presence
  // too.
  EXPECT_EQ(note.Best, Hand{});
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("RoundNote.WildJokerCard"), std::string::npos) << faults[0];
}

TEST(RecordEncoder, AppendsARecordToAnObjectThatHoldsMore) {
  Json status{{"RoomId", "Room_17"}, {"Score", -1}};
  // Score is already in the object, so its -1 is replaced by 40 in place and it stays ahead of
  // Name, although Hand itself writes Name first. Name is new and goes to the end.
  EncodeFieldsInto(Hand{"Color", 40}, status);
  status["TurnSitIndex"] = 3;
  EXPECT_EQ(status.dump(), R"({"RoomId":"Room_17","Score":40,"Name":"Color","TurnSitIndex":3})");
}

}  // namespace
}  // namespace tarvolo
