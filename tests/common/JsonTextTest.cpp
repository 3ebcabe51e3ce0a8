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
  // A NUL byte is no end of the text: what follows it still counts (a fuzzed Socket.IO acknowledgement).
  using namespace std::string_view_literals;
  for (std::string_view text : {"[[-0]]\0\0\0"sv, "[1]\0"sv, "{\"a\":1}\0x"sv, "\0"sv, "[1,\0 2]"sv, "[\"a\0\"]"sv}) {
    EXPECT_FALSE(ParseJsonText(text)) << text.size();
  }
}

TEST(JsonText, PrintsCompactlyInInsertionOrderAndReplacesBadUtf8) {
  nlohmann::ordered_json value;
  value["Zeta"] = 1;
  value["Alpha"] = {true, nullptr, "x\xff"};
  EXPECT_EQ(PrintJsonText(value), "{\"Zeta\":1,\"Alpha\":[true,null,\"x\xEF\xBF\xBD\"]}");
}

// Every kind of byte that ends the plain prefix, at places inside, at and across the edges of the blocks
// the scan takes at a time.
TEST(JsonText, PlainStringPrefixEndsAtTheFirstByteToEscapeWhereverItIs) {
  EXPECT_EQ(PlainJsonStringPrefix(""), 0u);
  EXPECT_EQ(PlainJsonStringPrefix(std::string(100, 'A')), 100u);
  EXPECT_EQ(PlainJsonStringPrefix(std::string(5, '\x7f')), 5u);
  for (const char special : {'"', '\\', '\n', '\x1f', '\x80', '\xff'}) {
    for (const std::size_t at : {0u, 1u, 15u, 16u, 31u, 32u, 33u, 63u, 64u, 70u, 85u, 89u}) {
      std::string text(90, 'Q');
      text[at] = special;
      EXPECT_EQ(PlainJsonStringPrefix(text), at) << static_cast<int>(special) << " at " << at;
    }
  }
}

}  // namespace
}  // namespace tarvolo
