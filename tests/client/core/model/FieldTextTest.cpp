/*
 * Checks how a JSON field of each kind turns into text, and how a number or a name turns into an
 * enum value, with a log line when it cannot.
 */
#include <gtest/gtest.h>

#include "client/core/model/FieldText.h"
#include "tests/client/core/model/LogCapture.h"

namespace tarvolo {
namespace {

TEST(ReadFieldText, FollowsTheRuleForEachKind) {
  struct Case {
    Json field;
    const char* text;
  };
  // Whole numbers pass through a float: 16777217 is 2^24 + 1, which a float cannot hold, so
  // 16777216 comes out. Carriage returns vanish while line feeds stay.
  const Case cases[] = {
      {"room-1", "room-1"},
      {"line\r\nnext \"quoted\" a/b", "line\nnext \"quoted\" a/b"},
      {3, "3"},
      {-12, "-12"},
      {2.5, "2.5"},
      {16777217, "16777216"},
      {true, "True"},
      {false, "False"},
      {Json::parse(R"({"a": 1, "b": [true]})"), R"({"a":1,"b":[true]})"},
      {Json::array({1, "x"}), R"([1,"x"])"},
      {nullptr, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadFieldText(c.field), c.text) << c.field.dump();
}

TEST(ToEnum, ParsesNumberOrExactNameAndLogsAnythingElse) {
  testing::LogCapture log;
  EXPECT_EQ(ToEnum<GameStatus>(Json("3")), GameStatus::roundstart);
  EXPECT_EQ(ToEnum<GameStatus>(Json("roundstart")), GameStatus::roundstart);
  EXPECT_EQ(ToEnum<GameStatus>(Json(3)), GameStatus::roundstart);
  EXPECT_EQ(ToEnum<UserFriendStatus>(Json(-1)), UserFriendStatus::ItsNotYourFriend);
  EXPECT_TRUE(log.lines.empty());

  // Wrong capitals, empty text and an object each give no value and add one line.
  EXPECT_FALSE(ToEnum<GameStatus>(Json("RoundStart")).has_value());
  EXPECT_FALSE(ToEnum<GameStatus>(Json("")).has_value());
  EXPECT_FALSE(ToEnum<GameStatus>(Json::object()).has_value());
  EXPECT_EQ(log.lines.size(), 3u);
}

}  // namespace
}  // namespace tarvolo
