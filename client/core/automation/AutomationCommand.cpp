/*
 * Reads one line of an automation script into an AutomationCommand, or says why it cannot.
 * ParseAutomationLine trims the line, looks its first word up in kVerbs and hands the rest to
 * ReadArguments, which fills just the fields that verb uses. Helpers pass string views into
 * command.line, and what the command keeps is copied into its own strings. Where a helper returns
 * an optional string, it is the reason for a failure, so an empty optional means success.
 */
#include "client/core/automation/AutomationCommand.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

namespace tarvolo::automation {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The first word and the rest of the line after the blanks that follow it.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
  // Expects text without leading blanks: with one, the first word would come out empty.
  const auto end = text.find_first_of(kBlanks);
  if (end == std::string_view::npos) return {text, {}};
  return {text.substr(0, end), Trim(text.substr(end))};
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::string_view rest = Trim(text); !rest.empty();) {
    const auto [word, after] = SplitWord(rest);
    words.push_back(word);
    rest = after;
  }
  return words;
}

std::optional<double> Seconds(std::string_view word) {
  double seconds = 0.0;
  // from_chars ignores the locale. The end check refuses "1.5s", and isfinite refuses "inf" and
  // "nan", which from_chars reads as numbers.
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), seconds);
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(seconds) || seconds < 0.0) {
    return std::nullopt;
  }
  return seconds;
}

// A side of a window: a whole number of pixels from 1 to kMaxWindowSide.
std::optional<int> WindowSide(std::string_view word) {
  int pixels = 0;
  // "800.5" stops at the dot and is refused, and so is 8193, just above the limit.
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), pixels);
  if (error != std::errc() || end != word.data() + word.size() || pixels < 1 || pixels > kMaxWindowSide) {
    return std::nullopt;
  }
  return pixels;
}

std::string NotSeconds(std::string_view word) {
  return "\"" + std::string(word) + "\" is not a number of seconds (0 or more)";
}

// Sets the command's pattern from `source`; the reason when it is not a regular expression.
std::optional<std::string> SetPattern(AutomationCommand& command, std::string_view source) {
  if (source.empty()) return "a regular expression is missing";
  try {
    command.pattern.emplace(std::string(source), std::regex::ECMAScript);
  } catch (const std::regex_error& error) {
    return "\"" + std::string(source) + "\" is not a regular expression: " + error.what();
  }
  // Set only once the regex has compiled, so text and pattern stay a pair.
  command.text = std::string(source);
  return std::nullopt;
}

struct VerbName {
  std::string_view name;
  Verb verb;
};
// Names match exactly, case included. The array size is fixed at 14: a new verb needs its enum
// value, an entry here with the size raised, and a case in ReadArguments. Raising the size without
// an entry would leave an empty name, which an empty line would match.
constexpr std::array<VerbName, 14> kVerbs{{{"wait-scene", Verb::WaitScene},
                                           {"wait-text", Verb::WaitText},
                                           {"tap", Verb::Tap},
                                           {"tap-text", Verb::TapText},
                                           {"type", Verb::Type},
                                           {"drag", Verb::Drag},
                                           {"key", Verb::Key},
                                           {"hover", Verb::Hover},
                                           {"resize", Verb::Resize},
                                           {"expect-text", Verb::ExpectText},
                                           {"screenshot", Verb::Screenshot},
                                           {"sleep", Verb::Sleep},
                                           {"quit", Verb::Quit},
                                           {"dump", Verb::Dump}}};

// Fills in what follows the verb; the reason when it does not fit.
std::optional<std::string> ReadArguments(AutomationCommand& command, std::string_view rest) {
  // rest arrives trimmed. Verbs whose last argument may hold blanks use rest itself, since words
  // loses the spacing.
  const std::vector<std::string_view> words = Words(rest);
  switch (command.verb) {
    case Verb::WaitScene: {
      if (words.empty() || words.size() > 2) return "wait-scene needs a scene name and may give seconds";
      command.target = std::string(words[0]);
      const std::optional<double> seconds = words.size() == 2 ? Seconds(words[1]) : kDefaultWaitSeconds;
      // Seconds can be empty only if a second word was given, so words[1] exists here.
      if (!seconds) return NotSeconds(words[1]);
      command.time = runtime::FromSeconds(*seconds);
      return std::nullopt;
    }
    case Verb::WaitText: {
      // A last word that is a number is the time; the pattern is what comes before it.
      std::string_view source = rest;
      double seconds = kDefaultWaitSeconds;
      // A lone word is always the pattern: "5" waits 30 seconds for the text 5. "Ready 10" waits
      // 10 seconds for Ready. A pattern that ends in a number needs a time after it: "Level 3 30"
      // waits 30 seconds for Level 3.
      if (words.size() > 1) {
        if (const std::optional<double> given = Seconds(words.back())) {
          seconds = *given;
          // Cutting the last word's length off the end works because rest has no blanks after it;
          // blanks inside the pattern are kept.
          source = Trim(rest.substr(0, rest.size() - words.back().size()));
        }
      }
      command.time = runtime::FromSeconds(seconds);
      return SetPattern(command, source);
    }
    // No time is split off here, so "Level 3" is a pattern as a whole.
    case Verb::TapText:
    case Verb::ExpectText:
      return SetPattern(command, rest);
    case Verb::Tap:
      if (words.size() != 1) return "tap needs one node name or path";
      command.target = std::string(words[0]);
      return std::nullopt;
    case Verb::Type: {
      // Blanks inside the text are kept as written; those between the name and the text are
      // dropped.
      const auto [name, text] = SplitWord(rest);
      if (name.empty() || text.empty()) return "type needs a node name or path and the text to type";
      command.target = std::string(name);
      command.text = std::string(text);
      return std::nullopt;
    }
    case Verb::Hover:
      if (words.size() != 1) return "hover needs one node name or path";
      command.target = std::string(words[0]);
      return std::nullopt;
    case Verb::Resize: {
      if (words.size() != 2) return "resize needs a width and a height in pixels";
      // Checks both sides first, so the dereferences below cannot meet an empty optional.
      for (const std::string_view word : words) {
        if (!WindowSide(word)) {
          return fmt::format("\"{}\" is not a window side: a whole number of pixels from 1 to {}", word,
                             kMaxWindowSide);
        }
      }
      command.size = {*WindowSide(words[0]), *WindowSide(words[1])};
      return std::nullopt;
    }
    case Verb::Drag:
      if (words.size() != 2) return "drag needs the node to drag and the node to drop it on";
      command.target = std::string(words[0]);
      command.dropOn = std::string(words[1]);
      return std::nullopt;
    case Verb::Key: {
      if (words.size() != 1) return "key needs one key: Back, Enter, Backspace, a letter, 1 to 4, Plus or Minus";
      const std::optional<runtime::Key> key = runtime::KeyFromName(words[0]);
      if (!key) {
        return "\"" + std::string(words[0]) +
               "\" is not a key: Back (Escape), Enter (Return), Backspace, a letter, 1 to 4, Plus (+) or Minus (-)";
      }
      command.key = *key;
      return std::nullopt;
    }
    case Verb::Screenshot:
      if (rest.empty()) return "screenshot needs a file name";
      // The whole rest is the name, so it may hold blanks: "my shot.png" is one file.
      command.target = std::string(rest);
      return std::nullopt;
    case Verb::Sleep: {
      if (words.size() != 1) return "sleep needs a number of seconds";
      const std::optional<double> seconds = Seconds(words[0]);
      if (!seconds) return NotSeconds(words[0]);
      command.time = runtime::FromSeconds(*seconds);
      return std::nullopt;
    }
    case Verb::Quit:
    case Verb::Dump:
      if (!words.empty()) return std::string(command.verb == Verb::Quit ? "quit" : "dump") + " takes nothing after it";
      return std::nullopt;
  }
  return "unknown command";
}

}  // namespace

std::string_view TrimBlanks(std::string_view line) { return Trim(line); }

bool IsBlankOrComment(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  return trimmed.empty() || trimmed.front() == '#';
}

std::variant<AutomationCommand, std::string> ParseAutomationLine(std::string_view line) {
  AutomationCommand command;
  command.line = std::string(Trim(line));
  // Both views point into command.line, so that string must not change until ReadArguments has
  // copied what it needs.
  const auto [verb, rest] = SplitWord(command.line);
  const auto* known = std::find_if(kVerbs.begin(), kVerbs.end(), [&](const VerbName& v) { return v.name == verb; });
  // A blank line or a comment would end here as an unknown command, so test for those with
  // IsBlankOrComment first.
  if (known == kVerbs.end()) return "unknown command \"" + std::string(verb) + "\"";
  command.verb = known->verb;
  if (auto error = ReadArguments(command, rest)) return *std::move(error);
  return command;
}

}  // namespace tarvolo::automation
