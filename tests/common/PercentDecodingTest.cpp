/*
 * Checks that decoding takes hex digits of either case, turns '+' into a space only on request,
 * and either refuses a malformed escape with std::nullopt or leaves it unchanged.
 */
#include "common/text/PercentDecoding.h"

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

}  // namespace
}  // namespace tarvolo
