/*
 * Checks how version-like text becomes a float: digits and the first point are kept, other
 * characters are dropped, and a value out of range is logged and read as zero.
 */
#include "client/core/model/ExtentionMethods.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tarvolo {
namespace {

using ExtentionMethods::ConvertToNum;

TEST(ConvertToNumTest, KeepsDigitsAndTheFirstPoint) {
  // "1.2.3" loses its second point and reads as 1.23.
  const std::vector<std::pair<std::string, float>> cases = {
      {"1.2.3", 1.23F}, {"v2.10", 2.1F}, {"10", 10.0F}, {".5", 0.5F}, {"abc", 0.0F}, {"", 0.0F}, {"1.2-beta3", 1.23F},
  };
  for (const auto& [text, number] : cases) EXPECT_FLOAT_EQ(ConvertToNum(text), number) << text;
}

TEST(ConvertToNumTest, NumberTooLargeForAFloatIsLoggedAndGivesZero) {
  std::vector<std::string> lines;
  auto previous = RoutedLog().Replace(
      LogOutputs{.console = [&](std::string_view line) { lines.emplace_back(line); }});
  // About 9e50, beyond the float maximum of roughly 3.4e38.
  const std::string huge = "9" + std::string(50, '0');
  const float number = ConvertToNum(huge);
  // Restored before the checks, since the sink refers to a local list.
  RoutedLog().Replace(std::move(previous));

  EXPECT_EQ(number, 0.0F);
  EXPECT_THAT(lines, ::testing::ElementsAre("Convert To Num Failed : " + huge));
}

}  // namespace
}  // namespace tarvolo
