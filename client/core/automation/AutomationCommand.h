#pragma once
// One line of an automation script, read into a command: the verb, its node names, text or pattern and its
// time. A line that cannot be read gives the reason instead.

#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <variant>

#include "client/core/runtime/Input.h"
#include "client/core/runtime/Time.h"

namespace tarvolo::automation {

enum class Verb { WaitScene, WaitText, Tap, TapText, Type, Drag, Key, ExpectText, Screenshot, Sleep, Quit, Dump };

// How long wait-scene and wait-text wait when the line gives no time.
inline constexpr double kDefaultWaitSeconds = 30.0;

struct AutomationCommand {
  Verb verb = Verb::Quit;
  std::string line;    // as written, without surrounding blanks
  std::string target;  // the node (tap, type, drag from), the scene (wait-scene) or the file (screenshot)
  std::string dropOn;  // the node a drag ends on
  std::string text;    // what type types, or the pattern's source
  std::optional<std::regex> pattern;
  runtime::Key key = runtime::Key::Enter;
  runtime::Duration time{};  // how long a wait may last, or a sleep lasts
};

// The line without the blanks around it.
std::string_view TrimBlanks(std::string_view line);

// Lines that hold no command: blank ones and comments starting with '#'.
bool IsBlankOrComment(std::string_view line);

// The command on `line`, or why it is not one.
std::variant<AutomationCommand, std::string> ParseAutomationLine(std::string_view line);

}  // namespace tarvolo::automation
