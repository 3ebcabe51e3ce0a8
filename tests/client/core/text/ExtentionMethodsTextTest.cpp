/*
 * Checks four text helpers: short money amounts in Indian units, ordinals with superscript
 * suffixes, word wrapping, and UTC times shown as local clock times. The amount and time helpers
 * take their number format, zone and designators from a device registered through UseDevice, which
 * the WithDevice fixture sets up around each test. The ordinal and wrapping tests need no device.
 * Most cases are rows of input and expected text, chosen around the limits where the output
 * changes.
 */
#include "client/core/text/ExtentionMethodsText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "client/core/platform/FakeDeviceFacts.h"

namespace tarvolo {
namespace {

using namespace ExtentionMethods;

class WithDevice : public ::testing::Test {
 protected:
  void SetUp() override { UseDevice(&device_); }
  // The registered device is a member of the fixture and dies with it, so the pointer is cleared
  // before a later test could read it.
  void TearDown() override { UseDevice(nullptr); }

  FakeDeviceFacts device_;
};

// Expected texts for one amount: up to two decimals from the 64-bit overload, one decimal from the
// 32-bit overload, and one decimal with spelled-out units from the overload with a flag.
struct AmountCase {
  std::int64_t amount;
  const char* longForm;
  const char* intForm;
  const char* wordForm;
};

using ShortAmountTest = WithDevice;

// The unit is picked before rounding: 99999 is still below 100000, so it is divided by 1000 and
// 99.999 rounds to "100.00K" instead of moving up to lakhs. Negative amounts are grouped but not
// shortened.
TEST_F(ShortAmountTest, EachFormAtEveryUnitBoundary) {
  const std::vector<AmountCase> cases = {
      {-1500, "-1,500", "-1,500", "-1,500"},
      {0, "0", "0", "0"},
      {999, "999", "999", "999"},
      {1000, "1K", "1K", "1 Thou"},
      {1005, "1.00K", "1.0K", "1.0 Thou"},  // 1.005 is stored just below the midpoint
      {1125, "1.13K", "1.1K", "1.1 Thou"},  // an exact midpoint rounds away from zero
      {1500, "1.50K", "1.5K", "1.5 Thou"},
      {99999, "100.00K", "100.0K", "100.0 Thou"},
      {100000, "1.0 L", "1.0 L", "1.0 Lacs"},
      {200000, "2.0 L", "2.0 L", "2.0 Lacs"},
      {250000, "2.50 L", "2.5 L", "2.5 Lacs"},
      {9999999, "100.00 L", "100.0 L", "100.0 Lacs"},
      {10000000, "1 Cr", "1 Cr", "1 Cror"},
      {12500000, "1.25 Cr", "1.3 Cr", "1.3 Cror"},
      {15000000, "1.50 Cr", "1.5 Cr", "1.5 Cror"},
      {20000000, "2 Cr", "2 Cr", "2 Cror"},
      {std::numeric_limits<std::int32_t>::max(), "214.75 Cr", "214.7 Cr", "214.7 Cror"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(ToShortAmount(c.amount), c.longForm);
    // The cast keeps its value only while each row fits in 32 bits; the last row is exactly the
    // largest such number.
    EXPECT_EQ(ToShortAmount(static_cast<std::int32_t>(c.amount)), c.intForm);
    // Both values of the flag must give the same word form; passing the flag at all is what
    // selects it.
    EXPECT_EQ(ToShortAmount(c.amount, true), c.wordForm);
    EXPECT_EQ(ToShortAmount(c.amount, false), c.wordForm);
  }
}

TEST_F(ShortAmountTest, LargeAmountsAreGroupedInTheDevicesNumberFormat) {
  device_.numberFormat = NumberFormat{.decimalSeparator = ",", .groupSeparator = ".", .groupSize = 3};
  EXPECT_EQ(ToShortAmount(std::int64_t{1500}), "1,50K");
  EXPECT_EQ(ToShortAmount(std::int64_t{-1234567}), "-1.234.567");
  EXPECT_EQ(ToShortAmount(std::int64_t{123456789012}), "12.345,68 Cr");
  // The exact quotient is about 922,337,203,685. The expected figure is that number in single
  // precision, where neighbouring values of this size lie 65,536 apart.
  EXPECT_EQ(ToShortAmount(std::numeric_limits<std::int64_t>::max()), "922.337.214.464 Cr");
  EXPECT_EQ(ToShortAmount(std::numeric_limits<std::int64_t>::min()), "-9.223.372.036.854.775.808");

  // With no device registered, grouping falls back to commas and a decimal point.
  UseDevice(nullptr);
  EXPECT_EQ(ToShortAmount(std::int64_t{123456789012}), "12,345.68 Cr");
}

// The last two digits are looked at before the last one: 111 ends in 11 and takes "th", while 101
// ends in 01 and takes "st". Zero and negative numbers get no suffix.
TEST(OrdinalSuperscriptTest, SuffixFollowsTheLastTwoDigits) {
  const std::vector<std::pair<int, std::string>> cases = {
      {-3, "-3"},
      {0, "0"},
      {1, "1<sup>st</sup>"},
      {2, "2<sup>nd</sup>"},
      {3, "3<sup>rd</sup>"},
      {4, "4<sup>th</sup>"},
      {11, "11<sup>th</sup>"},
      {12, "12<sup>th</sup>"},
      {13, "13<sup>th</sup>"},
      {21, "21<sup>st</sup>"},
      {22, "22<sup>nd</sup>"},
      {101, "101<sup>st</sup>"},
      {111, "111<sup>th</sup>"},
      {112, "112<sup>th</sup>"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(GetOrdinalSuperscript(n), text) << n;
}

// Each word is followed by a space, even the last, but that space does not count when the word is
// fitted. With width 5, "abc " takes 4, so "d" makes 5 and stays, while "de" makes 6 and moves to
// a new line.
TEST(WrapTextTest, BreaksBeforeAWordThatWouldOverflow) {
  const std::string word59(59, 'w');
  const std::vector<std::tuple<std::string, int, std::string>> cases = {
      {"hello world", 60, "hello world "},
      {word59 + " ab", 60, word59 + " \nab "},
      {"abc d", 5, "abc d "},  // exactly the width still fits
      {"abc de", 5, "abc \nde "},
      {"abcdefgh ij", 5, "\nabcdefgh \nij "},  // a long first word stands alone after an empty line
      {"a  b", 60, "a  b "},                  // single spaces split, so doubled ones survive
      {"", 60, " "},
      {"नमस्ते दुनिया", 13, "नमस्ते दुनिया "},  // width counts characters, not bytes
  };
  for (const auto& [text, width, wrapped] : cases) EXPECT_EQ(WrapText(text, width), wrapped) << text;
}

using ConvertUTCToLocalTest = WithDevice;

TEST_F(ConvertUTCToLocalTest, ConvertsToTheDevicesZoneOnATwelveHourClock) {
  struct Case {
    int offsetMinutes;
    const char* utc;
    const char* local;
  };
  // A time without a zone is read as UTC, and an explicit offset is removed first. In the last row
  // 03:00 at -0200 is 05:00 UTC, and 300 minutes less gives midnight, shown as 12:00 AM.
  const std::vector<Case> cases = {
      {330, "2026-12-22T21:07:24Z", "02:37 AM"},
      {330, "2026-12-22T06:30:00", "12:00 PM"},
      {330, "2026-12-22T12:05:00+05:30", "12:05 PM"},
      {330, "2026-12-22 12:05:59.999", "05:35 PM"},
      {0, "2026-12-22T00:00", "12:00 AM"},
      {0, "2026-12-22", "12:00 AM"},
      {0, "  2026-12-22T23:59:00z ", "11:59 PM"},
      {-300, "2026-01-01T03:00:00Z", "10:00 PM"},
      {-300, "2026-01-01T03:00:00-0200", "12:00 AM"},
  };
  for (const auto& c : cases) {
    device_.utcOffset = std::chrono::minutes{c.offsetMinutes};
    const auto local = ConvertUTCToLocal(c.utc);
    // The result holds either a text or an error; stopping here keeps std::get from throwing on
    // the wrong one.
    ASSERT_TRUE(std::holds_alternative<std::string>(local)) << c.utc;
    EXPECT_EQ(std::get<std::string>(local), c.local) << c.utc;
  }
}

TEST_F(ConvertUTCToLocalTest, UsesTheCulturesDesignators) {
  device_.timeFormat = TimeFormat{.amDesignator = "vorm.", .pmDesignator = "nachm."};
  EXPECT_EQ(std::get<std::string>(ConvertUTCToLocal("2026-12-22T13:15:00Z")), "01:15 nachm.");
}

TEST_F(ConvertUTCToLocalTest, TextThatIsNoDateAndTimeIsAnError) {
  // Each text breaks one rule, such as a month 13, a 30 February, an hour 25, a one-digit offset,
  // a point without digits or a two-digit year. They share one error message.
  for (const char* text : {"", "yesterday", "2026-13-01T00:00:00", "2026-02-30T10:00", "2026-12-22T25:00",
                           "2026-12-22T10:60", "2026-12-22T10:00:00+5", "2026-12-22T10:00:00.", "2026-12-22T10:00 x",
                           "26-12-22T10:00"}) {
    const auto local = ConvertUTCToLocal(text);
    ASSERT_TRUE(std::holds_alternative<TimeTextError>(local)) << text;
    EXPECT_EQ(std::get<TimeTextError>(local).message, "Invalid UTC time string.");
  }
}

}  // namespace
}  // namespace tarvolo
