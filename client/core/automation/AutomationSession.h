#pragma once
// Runs an automation script against the client's runtime, one command at a time, answering each with one line:
// "ok <command>" or "fail <command>: <why>". A wait goes on over further polls until what it waits for is there
// or its time is up; anything else is done at once, and fails at once when it cannot be done now. The first
// failure ends the script with status 1; its end or quit, with status 0.
//
// Taps, drags, keys and text go through the runtime's input, as the user's do; the host gives what the core
// does not know: the current scene, pictures of the screen, the pointer and the window, and where the answers go.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/core/automation/AutomationCommand.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/runtime/Time.h"

namespace tarvolo::automation {

class AutomationHost {
 public:
  virtual ~AutomationHost() = default;
  // One line of output: an answer, or a line of a dump.
  virtual void Answer(std::string_view line) = 0;
  virtual std::string CurrentScene() const = 0;
  // Saves the screen's current picture to `file` (as the script names it); why not, when it could not.
  virtual std::optional<std::string> SaveFrame(const std::string& file) = 0;
  // Moves the pointer over `point` of the design area, as a mouse moving there would.
  virtual void HoverAt(runtime::Vec2 point) = 0;
  // Asks the window system for a window of `size`; it may take a while to have it, or give another.
  virtual void RequestWindowSize(WindowSize size) = 0;
  virtual WindowSize CurrentWindowSize() const = 0;
};

// How long resize waits for the window to have the size it asked for.
inline constexpr runtime::Duration kResizeWait = std::chrono::seconds(5);

class AutomationSession {
 public:
  // A whole script.
  AutomationSession(std::vector<std::string> lines, runtime::Runtime& runtime, AutomationHost& host);
  // A script that comes a line at a time (as a person types it): it is over at its end, once EndScript is called.
  AutomationSession(runtime::Runtime& runtime, AutomationHost& host);

  void AddLine(std::string line) { lines_.push_back(std::move(line)); }
  void EndScript() { open_ = false; }

  // Works on the script at the moment `now` (of any steady clock). The exit status once the script is over.
  std::optional<int> Poll(runtime::Duration now);
  // While a `sleep` runs, how long it has left at `now`: nothing can end it sooner, so its poller may wait that
  // long (a still screen is then left alone).
  std::optional<runtime::Duration> SleepLeft(runtime::Duration now) const;
  // The application is ending before the script does: the command under way (or the next one) fails with `why`.
  // The exit status: 1, or 0 when the script was already over with success or had nothing left to run.
  int Interrupt(std::string_view why);

 private:
  enum class Outcome { Done, Waiting, Failed, Quit };
  struct Step {
    Outcome outcome;
    std::string why;
  };

  Step Run(const AutomationCommand& command, runtime::Duration elapsed);
  Step WaitForScene(const AutomationCommand& command, runtime::Duration elapsed);
  Step WaitForText(const AutomationCommand& command, runtime::Duration elapsed);
  Step ExpectText(const AutomationCommand& command);
  Step Tap(const AutomationCommand& command);
  Step TapText(const AutomationCommand& command);
  Step Type(const AutomationCommand& command);
  Step Drag(const AutomationCommand& command);
  Step Key(const AutomationCommand& command);
  Step Hover(const AutomationCommand& command);
  Step Resize(const AutomationCommand& command, runtime::Duration elapsed);
  Step Screenshot(const AutomationCommand& command);
  Step Dump();
  // Taps the centre of `node` as a finger would; why not, when it is covered, cannot act now or nothing acted.
  Step TapNode(runtime::Node& node);
  bool AnyVisibleTextMatches(const std::regex& pattern);
  std::string VisibleTextsSummary();

  // Moves past blank lines and comments; whether a command is left.
  bool SkipToCommand();
  std::optional<int> Finish(int status);

  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  runtime::Runtime& runtime_;
  AutomationHost& host_;
  bool open_ = false;  // more lines may come
  std::optional<AutomationCommand> current_;
  bool requested_ = false;  // the current command has asked the host for what it waits for
  runtime::Duration startedAt_{};
  std::optional<int> status_;
};

}  // namespace tarvolo::automation
