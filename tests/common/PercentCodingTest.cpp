/*
 * Checks percent-encoding and decoding, where one flag turns '+' into a space and BrokenEscape
 * chooses between returning nothing and keeping a malformed escape as written.
 */
#include "common/text/PercentCoding.h"

#include <gtest/gtest.h>

namespace tarvolo {
namespace {

TEST(PercentDecode, UndoesEscapesAndPlusesWhereAsked) {
  EXPECT_EQ(PercentDecode("a%41%2f%2B+b", true, BrokenEscape::Refuse), "aA/+ b");
  EXPECT_EQ(PercentDecode("/a+b%20c", false, BrokenEscape::Keep), "/a+b c");
}

TEST(PercentDecode, ABrokenEscapeIsRefusedOrKeptAsWritten) {
  for (const char* broken : {"%", "%4", "x%zz", "%g1y"}) {
    EXPECT_EQ(PercentDecode(broken, true, BrokenEscape::Refuse), std::nullopt) << broken;
    EXPECT_EQ(PercentDecode(broken, false, BrokenEscape::Keep), broken) << broken;
  }
}

TEST(PercentEncode, EscapesAllButTheUnreservedAndDecodesBackWhole) {
  EXPECT_EQ(PercentEncode("Az09-_.~ +/=%\"{}"), "Az09-_.~%20%2B%2F%3D%25%22%7B%7D");
  std::string everyByte;
  for (int byte = 0; byte < 256; ++byte) everyByte.push_back(static_cast<char>(byte));
  // A literal '+' is encoded as %2B, so decoding with plus-to-space on still restores all 256 byte
  // values.
  EXPECT_EQ(PercentDecode(PercentEncode(everyByte), true, BrokenEscape::Refuse), everyByte);
}

}  // namespace
}  // namespace tarvolo
