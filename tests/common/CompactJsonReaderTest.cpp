// The quick reader must give exactly the general parser's value, or leave the text to it.

#include "common/protocol/CompactJsonReader.h"

#include "common/protocol/JsonText.h"
#include "tests/fuzz/FuzzCheck.h"

#include <gtest/gtest.h>

#include <random>

namespace tarvolo {
namespace {

using Json = nlohmann::ordered_json;

using fuzz::SameJson;

TEST(CompactJsonReader, ReadsWhatBothEndsPrintAsTheGeneralParserDoes) {
  // Covers the edges of what is read quickly: a negative zero, an 18-digit number, empty
  // containers, nesting, bare values, and repeated keys in a small and in a larger object, which
  // must end up as the general parser leaves them.
  for (std::string_view text :
       {R"(["GET_PROFILE",{"Data":"tS4+JhwX5sTxt820Wjtx0A=="}])", R"({"UserId":0,"DeviceId":"load-7"})",
        R"({"sid":"abc","n":-12,"u":123456789012345678,"z":-0})", R"([true,false,null,[],{},[[]],""])",
        R"({"a":1,"b":2,"a":3})", R"([1,[2,3,4,5,6],{"a":1,"b":2,"c":3,"d":4,"e":5,"b":6}])", "[[[[[[[[1]]]]]]]]",
        R"("plain")", "7"}) {
    const auto quick = ReadCompactJson(text);
    ASSERT_TRUE(quick) << text;
    EXPECT_TRUE(SameJson(*quick, Json::parse(text))) << text;
  }
}

TEST(CompactJsonReader, LeavesEverythingElseToTheGeneralParser) {
  // An empty result does not mean bad JSON. Spaces, escapes, non-ASCII text, fractions, exponents
  // and a 19-digit number are valid but declined; the rest, such as "[01]" or a trailing comma, is
  // malformed and must not be accepted by mistake.
  for (std::string_view text :
       {R"([ "a" ])", R"({"a": 1})", R"(["a\"b"])", R"(["a\u0041"])", "[\"\xE0\xA4\xA8\"]", "[1.5]", "[1e3]",
        "[1234567890123456789]", "[01]", "[-]", R"(["a",])", R"([,"a"])", R"(["a""b"])", R"(["a)", R"(["a"]])",
        "[\"a\tb\"]", R"({"a"})", R"({1:2})", "tru", "nul", "", "[1]x"}) {
    EXPECT_FALSE(ReadCompactJson(text)) << text;
  }
  // Exactly kMaxJsonDepth levels are still read; one more is declined.
  EXPECT_TRUE(ReadCompactJson(std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']')));
  EXPECT_FALSE(ReadCompactJson(std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']')));
}

// Random values of every kind, printed compactly: parsing the text gives the general parser's value.
Json RandomValue(std::mt19937& random, int depth) {
  // Kinds 6 and 7 are the containers. From depth 4 on they are not drawn, which ends the
  // recursion.
  std::uniform_int_distribution<int> kind(0, depth > 3 ? 5 : 7);
  switch (kind(random)) {
    case 0:
      return nullptr;
    case 1:
      return random() % 2 == 0;
    case 2:
      // The difference of two 32-bit draws gives both signs.
      return static_cast<std::int64_t>(random()) - static_cast<std::int64_t>(random());
    case 3:
      // Drawn from the whole 64-bit range, so most have 19 or 20 digits.
      return std::uniform_int_distribution<std::uint64_t>()(random);
    case 4:
      return static_cast<double>(random()) / 7.0;
    case 5: {
      // Holds characters that need escaping and the two bytes of one UTF-8 letter. Bytes are
      // picked singly, so a text may be invalid UTF-8, which printing has to survive.
      const std::string letters = "aZ09+/= \"\\\t\x01\xC3\xA9";
      std::string text;
      for (std::size_t n = random() % 12; n > 0; --n) text.push_back(letters[random() % letters.size()]);
      return text;
    }
    case 6: {
      Json list = Json::array();
      for (std::size_t n = random() % 4; n > 0; --n) list.push_back(RandomValue(random, depth + 1));
      return list;
    }
    default: {
      Json object = Json::object();
      for (std::size_t n = random() % 4; n > 0; --n) {
        // Five possible names for up to three entries: a repeated one overwrites the earlier
        // value, so the printed text has no duplicate keys.
        object["k" + std::to_string(random() % 5)] = RandomValue(random, depth + 1);
      }
      return object;
    }
  }
}

TEST(CompactJsonReader, AgreesWithTheGeneralParserOnRandomValues) {
  // A fixed seed, so that a failing round can be repeated.
  std::mt19937 random(20261222);
  int readQuickly = 0;
  for (int round = 0; round < 3000; ++round) {
    const std::string text = PrintJsonText(RandomValue(random, 0));
    // The reference is the parsed text, not the random value, because printing may change what it
    // was given, such as broken UTF-8.
    const Json expected = Json::parse(text);
    const auto parsed = ParseJsonText(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_TRUE(SameJson(*parsed, expected)) << text;
    if (const auto quick = ReadCompactJson(text)) {
      ++readQuickly;
      EXPECT_TRUE(SameJson(*quick, expected)) << text;
    }
  }
  EXPECT_GT(readQuickly, 300);  // the quick way is really taken, not always declined
}

}  // namespace
}  // namespace tarvolo
