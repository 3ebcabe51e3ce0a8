#include "common/protocol/JsonText.h"

#include <gtest/gtest.h>

namespace tarvolo {
namespace {

std::string Nested(int depth) {
  const auto count = static_cast<std::size_t>(depth);
  return std::string(count, '[') + std::string(count, ']');
}

TEST(JsonText, BoundsNestingButNotBracketsInsideStrings) {
  EXPECT_TRUE(ParseJsonText(Nested(kMaxJsonDepth)));
  EXPECT_FALSE(ParseJsonText(Nested(kMaxJsonDepth + 1)));
  EXPECT_FALSE(ParseJsonText(std::string(1000000, '[')));
  const std::string brackets(200, '[');
  EXPECT_TRUE(ParseJsonText(R"(["\")" + brackets + R"(", {"k":"\\)" + brackets + R"("}])"));
}

TEST(JsonText, RefusesWhatIsNotOneValue) {
  for (std::string_view text : {"", " ", "{", "[1,]", "{} {}", "{\"a\":1}x", "\"\xff\"", "nul"}) {
    EXPECT_FALSE(ParseJsonText(text)) << text;
  }
}

// Lists of plain strings take a shorter way than other text; the value must be the general parser's.
TEST(JsonText, ReadsEveryListAsTheGeneralParserDoes) {
  for (std::string_view text :
       {R"([])", R"([""])", R"(["GET_PROFILE","tS4+JhwX5sTxt820Wjtx0A=="])", R"(["a","b","c"])", R"(["a\"b"])",
        R"(["a\u0041"])", "[\"\xE0\xA4\xA8\"]", R"([ "a" ])", R"(["a",1])", R"(["a",{"k":"v"}])"}) {
    const auto parsed = ParseJsonText(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(*parsed, nlohmann::ordered_json::parse(text)) << text;
  }
  for (std::string_view text : {R"(["a",])", R"([,"a"])", R"(["a""b"])", R"(["a)", R"(["a"]])", R"([["a"])",
                                "[\"a\tb\"]", "[\"\xff\"]", R"(["a"],)"}) {
    EXPECT_FALSE(ParseJsonText(text)) << text;
  }
}

TEST(JsonText, PrintsCompactlyInInsertionOrderAndReplacesBadUtf8) {
  nlohmann::ordered_json value;
  value["Zeta"] = 1;
  value["Alpha"] = {true, nullptr, "x\xff"};
  EXPECT_EQ(PrintJsonText(value), "{\"Zeta\":1,\"Alpha\":[true,null,\"x\xEF\xBF\xBD\"]}");
}

}  // namespace
}  // namespace tarvolo
