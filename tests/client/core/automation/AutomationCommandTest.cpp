/*
 * Checks how one line of an automation script becomes a command, and what is said when it cannot.
 * ParseAutomationLine returns either an AutomationCommand, with the fields its verb uses filled
 * in, or an error text. Good lines go through the Parsed helper and are compared field by field;
 * bad lines form a table that runs as one parameterised test per line. Blank lines and comments
 * are recognised by a separate function.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>

#include "client/core/automation/AutomationCommand.h"

namespace tarvolo::automation {
namespace {

// A line that fails to parse is recorded as a failure and gives a default command, so the caller's
// other checks still run. ADD_FAILURE is used because the fatal assertions cannot stand in a
// function that returns a value.
AutomationCommand Parsed(const std::string& line) {
  auto parsed = ParseAutomationLine(line);
  if (const auto* why = std::get_if<std::string>(&parsed)) ADD_FAILURE() << line << ": " << *why;
  return std::get_if<AutomationCommand>(&parsed) ? std::get<AutomationCommand>(parsed) : AutomationCommand{};
}

TEST(AutomationCommandTest, ReadsTimesNamesAndTheRestOfTheLine) {
  const AutomationCommand scene = Parsed("  wait-scene HomeScene 2.5 ");
  EXPECT_EQ(scene.verb, Verb::WaitScene);
  EXPECT_EQ(scene.line, "wait-scene HomeScene 2.5");
  EXPECT_EQ(scene.target, "HomeScene");
  // Durations count microseconds, so 2.5 s is 2'500'000; without a time the wait is 30 s.
  EXPECT_EQ(scene.time, runtime::Duration(2'500'000));
  EXPECT_EQ(Parsed("wait-scene HomeScene").time, runtime::Duration(30'000'000));

  // A number at the end is taken as the time and the rest is the pattern, with its inner double
  // space kept.
  const AutomationCommand text = Parsed("wait-text Hello,  world 0.75");
  EXPECT_EQ(text.text, "Hello,  world");
  EXPECT_EQ(text.time, runtime::Duration(750'000));
  EXPECT_EQ(Parsed("wait-text 42").text, "42");  // a lone number is the pattern
  EXPECT_EQ(Parsed("wait-text 42").time, runtime::Duration(30'000'000));
  EXPECT_TRUE(std::regex_search("Room 7 open", *Parsed("expect-text Room \\d+ open").pattern));

  // The first word is the node and all that follows is the text, spaces included.
  const AutomationCommand type = Parsed("type Name Ann  Lee");
  EXPECT_EQ(type.target, "Name");
  EXPECT_EQ(type.text, "Ann  Lee");
  const AutomationCommand drag = Parsed("drag Hand/Card1 Table/Pile");
  EXPECT_EQ(drag.target, "Hand/Card1");
  EXPECT_EQ(drag.dropOn, "Table/Pile");
  // Several spellings lead to one key: escape gives Back and Return gives Enter, while minus can
  // be written as the sign itself.
  EXPECT_EQ(Parsed("key escape").key, runtime::Key::Back);
  EXPECT_EQ(Parsed("key Return").key, runtime::Key::Enter);
  EXPECT_EQ(Parsed("key c").key, runtime::Key::C);
  EXPECT_EQ(Parsed("key 3").key, runtime::Key::Digit3);
  EXPECT_EQ(Parsed("key plus").key, runtime::Key::Plus);
  EXPECT_EQ(Parsed("key -").key, runtime::Key::Minus);
  // The whole rest of the line is the file name, so it may contain spaces.
  EXPECT_EQ(Parsed("screenshot shots/home screen.png").target, "shots/home screen.png");
  EXPECT_EQ(Parsed("sleep .25").time, runtime::Duration(250'000));
  EXPECT_EQ(Parsed("hover footer/actionBtnChal").target, "footer/actionBtnChal");
  EXPECT_EQ(Parsed("resize 3840  2160").size, (WindowSize{3840, 2160}));
  // Both ends of the allowed range, 1 to 8192; the bad lines hold 0 and 8193, just outside it.
  EXPECT_EQ(Parsed("resize 1 8192").size, (WindowSize{1, 8192}));
}

// A line that must be refused, and the words its error must begin with.
struct BadLine {
  const char* line;
  const char* why;
};

// Test names show the line, not the bytes of the case.
void PrintTo(const BadLine& bad, std::ostream* out) { *out << bad.line; }

class AutomationBadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(AutomationBadLineTest, SaysWhatIsWrong) {
  const auto parsed = ParseAutomationLine(GetParam().line);
  ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << GetParam().line;
  // Searching back from position 0 can match only at the start, so this is a prefix check and a
  // message may go on with more detail.
  EXPECT_EQ(std::get<std::string>(parsed).rfind(GetParam().why, 0), 0U) << std::get<std::string>(parsed);
}

// Covers wrong verbs, missing or surplus words and values out of range. Verbs are case-sensitive,
// so Tap is unknown. "inf" is refused although number parsers commonly accept it, and 99999999999
// is too large for a 32-bit integer. The tests are named by index, as Line0 and so on, because
// GoogleTest names cannot hold the spaces and signs of the lines.
INSTANTIATE_TEST_SUITE_P(
    Lines, AutomationBadLineTest,
    ::testing::Values(BadLine{"jump 3", "unknown command \"jump\""},
                      BadLine{"Tap Play", "unknown command \"Tap\""},
                      BadLine{"sleep soon", "\"soon\" is not a number of seconds"},
                      BadLine{"sleep -1", "\"-1\" is not a number of seconds"},
                      BadLine{"sleep inf", "\"inf\" is not a number of seconds"},
                      BadLine{"sleep", "sleep needs a number of seconds"},
                      BadLine{"wait-scene", "wait-scene needs a scene name"},
                      BadLine{"wait-scene HomeScene later", "\"later\" is not a number of seconds"},
                      BadLine{"wait-text (unclosed", "\"(unclosed\" is not a regular expression"},
                      BadLine{"expect-text", "a regular expression is missing"},
                      BadLine{"tap", "tap needs one node name or path"},
                      BadLine{"tap Play Shop", "tap needs one node name or path"},
                      BadLine{"type Name", "type needs a node name or path and the text to type"},
                      BadLine{"drag Chip", "drag needs the node to drag"},
                      BadLine{"key Space", "\"Space\" is not a key"},
                      BadLine{"key 5", "\"5\" is not a key"},
                      BadLine{"hover", "hover needs one node name or path"},
                      BadLine{"resize 1280", "resize needs a width and a height"},
                      BadLine{"resize 1280 720 2", "resize needs a width and a height"},
                      BadLine{"resize 1280 tall", "\"tall\" is not a window side"},
                      BadLine{"resize 0 720", "\"0\" is not a window side"},
                      BadLine{"resize 1280 -720", "\"-720\" is not a window side"},
                      BadLine{"resize 1280.5 720", "\"1280.5\" is not a window side"},
                      BadLine{"resize 8193 720", "\"8193\" is not a window side"},
                      BadLine{"resize 99999999999 720", "\"99999999999\" is not a window side"},
                      BadLine{"screenshot", "screenshot needs a file name"},
                      BadLine{"quit now", "quit takes nothing after it"},
                      BadLine{"dump all", "dump takes nothing after it"}),
    [](const ::testing::TestParamInfo<BadLine>& line) { return "Line" + std::to_string(line.index); });

TEST(AutomationCommandTest, BlankLinesAndCommentsHoldNoCommand) {
  EXPECT_TRUE(IsBlankOrComment(""));
  // The carriage return counts as blank, so an empty line of a script with Windows line ends holds
  // no command.
  EXPECT_TRUE(IsBlankOrComment(" \t\r"));
  // A comment may be indented; the # need only be the first character that is not blank.
  EXPECT_TRUE(IsBlankOrComment("  # sign in first"));
  EXPECT_FALSE(IsBlankOrComment("dump"));
}

}  // namespace
}  // namespace tarvolo::automation
