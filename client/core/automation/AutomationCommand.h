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

enum class Verb {
  WaitScene,
  WaitText,
  Tap,
  TapText,
  Type,
  Drag,
  Key,
  Hover,
  Resize,
  ExpectText,
  Screenshot,
  Sleep,
  Quit,
  Dump
};

// How long wait-scene and wait-text wait when the line gives no time.
inline constexpr double kDefaultWaitSeconds = 30.0;

// A window's size in pixels.
struct WindowSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};
// The largest side resize asks a window for: beyond it no screen shows the window and its picture runs to
// hundreds of megabytes.
inline constexpr int kMaxWindowSide = 8192;

struct AutomationCommand {
  Verb verb = Verb::Quit;
  std::string line;    // as written, without surrounding blanks
  std::string target;  // the node (tap, type, drag from, hover), the scene (wait-scene) or the file (screenshot)
  std::string dropOn;  // the node a drag ends on
  std::string text;    // what type types, or the pattern's source
  std::optional<std::regex> pattern;
  runtime::Key key = runtime::Key::Enter;
  runtime::Duration time{};  // how long a wait may last, or a sleep lasts
  WindowSize size;           // what resize asks for
};

// The line without the blanks around it.
std::string_view TrimBlanks(std::string_view line);

// Lines that hold no command: blank ones and comments starting with '#'.
bool IsBlankOrComment(std::string_view line);

// The command on `line`, or why it is not one.
std::variant<AutomationCommand, std::string> ParseAutomationLine(std::string_view line);

}  // namespace tarvolo::automation
