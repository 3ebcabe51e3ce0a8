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

TEST(JsonText, PrintsCompactlyInInsertionOrderAndReplacesBadUtf8) {
  nlohmann::ordered_json value;
  value["Zeta"] = 1;
  value["Alpha"] = {true, nullptr, "x\xff"};
  EXPECT_EQ(PrintJsonText(value), "{\"Zeta\":1,\"Alpha\":[true,null,\"x\xEF\xBF\xBD\"]}");
}

}  // namespace
}  // namespace tarvolo
