/*
 * Plays a script of commands against the runtime, driven wholly by repeated calls to Poll. A poll
 * takes the next line from lines_ when no command is under way, parses it into current_, and hands
 * it to Run with the time since it was picked up. Each verb's method reports a Step, which Poll
 * turns into an answer, a further wait or the end of the script. Nodes are looked up afresh for
 * each attempt through the stage queries, so no node pointer outlives a step. Once status_ is set
 * it stays, and later polls only repeat it.
 */
#include "client/core/automation/AutomationSession.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>
#include <utility>
#include <variant>

#include "client/core/automation/StageQuery.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/InputField.h"

namespace tarvolo::automation {
namespace {

using runtime::Node;

// How many visible texts a failed text check lists.
constexpr std::size_t kTextsShown = 12;

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// Why a touch at the centre of `node` would not reach it: what it hits there instead, if anything.
std::string Untouchable(const Node& node, const Node* hit) {
  if (!hit) return Quoted(StagePath(node)) + " takes no touches";
  return Quoted(StagePath(node)) + " is covered by " + Quoted(StagePath(*hit));
}

// The general format drops trailing zeros: 5000 ms reads "5 s" and 2500 ms reads "2.5 s".
std::string SecondsText(runtime::Duration duration) { return fmt::format("{:g} s", runtime::ToSeconds(duration)); }

}  // namespace

AutomationSession::AutomationSession(std::vector<std::string> lines, runtime::Runtime& runtime, AutomationHost& host)
    : lines_(std::move(lines)), runtime_(runtime), host_(host) {}

AutomationSession::AutomationSession(runtime::Runtime& runtime, AutomationHost& host)
    : runtime_(runtime), host_(host), open_(true) {}

// At most one command finishes per call, so a script of three quick commands needs three polls. A
// waiting command stays in current_ and is run again by the next poll with a larger elapsed time.
std::optional<int> AutomationSession::Poll(runtime::Duration now) {
  if (status_) return status_;
  if (!current_) {
    // Running out of lines ends a closed script with 0, but an open one just idles until AddLine
    // brings more or EndScript closes it.
    if (!SkipToCommand()) return open_ ? std::nullopt : Finish(0);
    const std::string& line = lines_[next_++];
    auto parsed = ParseAutomationLine(line);
    // No command exists yet to take the text from, so the answer quotes the raw line, trimmed. A
    // line that cannot be parsed ends the script just as a failed command does.
    if (auto* why = std::get_if<std::string>(&parsed)) {
      host_.Answer("fail " + std::string(TrimBlanks(line)) + ": " + *why);
      return Finish(1);
    }
    current_ = std::get<AutomationCommand>(std::move(parsed));
    // Cleared for each new command; left set by an earlier resize, it would keep the next one from
    // ever asking for its size.
    requested_ = false;
    // The first run sees an elapsed time of zero. A wait with a limit of zero is therefore checked
    // once and then fails in the same poll.
    startedAt_ = now;
  }
  const Step step = Run(*current_, now - startedAt_);
  switch (step.outcome) {
    case Outcome::Waiting:
      return std::nullopt;
    case Outcome::Failed:
      host_.Answer("fail " + current_->line + ": " + step.why);
      return Finish(1);
    case Outcome::Done:
    case Outcome::Quit:
      host_.Answer("ok " + current_->line);
      break;
  }
  // Must come after the answer, which still reads the line from current_. With it empty, the next
  // poll picks up a new command.
  current_.reset();
  // Quit ends the script even when lines remain. Otherwise looking ahead lets a closed script
  // finish in the same poll as its last command, with trailing blanks and comments skipped, rather
  // than one poll later.
  if (step.outcome == Outcome::Quit || (!SkipToCommand() && !open_)) return Finish(0);
  return std::nullopt;
}

// For a 2 s sleep picked up at 10 s, a call at 11.5 s gives 0.5 s, and one at 13 s gives zero
// rather than a negative time. A sleep that Poll has not yet picked up gives nothing.
std::optional<runtime::Duration> AutomationSession::SleepLeft(runtime::Duration now) const {
  if (status_ || !current_ || current_->verb != Verb::Sleep) return std::nullopt;
  return std::max(current_->time - (now - startedAt_), runtime::Duration::zero());
}

// Leaves next_ on the command without consuming it, so calling this again changes nothing. Only
// Poll steps past a command.
bool AutomationSession::SkipToCommand() {
  while (next_ < lines_.size() && IsBlankOrComment(lines_[next_])) ++next_;
  return next_ < lines_.size();
}

// Sets the status through Finish, so a later Poll returns the same result and runs nothing more.
// An open script with no line pending counts as having nothing left to run, and gives 0.
int AutomationSession::Interrupt(std::string_view why) {
  if (status_) return *status_;
  if (!current_ && !SkipToCommand()) return *Finish(0);
  // Without a current command, next_ is in range here because SkipToCommand has just returned
  // true. The pending line is quoted unparsed.
  const std::string line = current_ ? current_->line : std::string(TrimBlanks(lines_[next_]));
  host_.Answer("fail " + line + ": " + std::string(why));
  return *Finish(1);
}

// Returns the optional so that Poll can pass it straight on; it always holds a value, which is why
// Interrupt may dereference it.
std::optional<int> AutomationSession::Finish(int status) {
  status_ = status;
  return status_;
}

// Only the two waits, resize and sleep look at the elapsed time and may report Waiting; the other
// verbs settle in one call.
AutomationSession::Step AutomationSession::Run(const AutomationCommand& command, runtime::Duration elapsed) {
  switch (command.verb) {
    case Verb::WaitScene:
      return WaitForScene(command, elapsed);
    case Verb::WaitText:
      return WaitForText(command, elapsed);
    case Verb::ExpectText:
      return ExpectText(command);
    case Verb::Tap:
      return Tap(command);
    case Verb::TapText:
      return TapText(command);
    case Verb::Type:
      return Type(command);
    case Verb::Drag:
      return Drag(command);
    case Verb::Key:
      return Key(command);
    case Verb::Hover:
      return Hover(command);
    case Verb::Resize:
      return Resize(command, elapsed);
    case Verb::Screenshot:
      return Screenshot(command);
    case Verb::Sleep:
      return {elapsed >= command.time ? Outcome::Done : Outcome::Waiting, {}};
    case Verb::Quit:
      return {Outcome::Quit, {}};
    case Verb::Dump:
      return Dump();
  }
  return {Outcome::Failed, "unknown command"};
}

// The scene is compared before the time, so a late poll can still succeed: with a 5 s limit and
// polls at 4.9 s and 5.2 s, a scene that arrived in between counts as reached.
AutomationSession::Step AutomationSession::WaitForScene(const AutomationCommand& command, runtime::Duration elapsed) {
  const std::string scene = host_.CurrentScene();
  if (scene == command.target) return {Outcome::Done, {}};
  if (elapsed < command.time) return {Outcome::Waiting, {}};
  return {Outcome::Failed, "still " + (scene.empty() ? std::string("no scene") : scene) + " after " +
                               SecondsText(command.time)};
}

// The pattern must be set, and it may match any part of a text. As with scenes, a match wins over
// a limit that has already passed.
AutomationSession::Step AutomationSession::WaitForText(const AutomationCommand& command, runtime::Duration elapsed) {
  if (AnyVisibleTextMatches(*command.pattern)) return {Outcome::Done, {}};
  if (elapsed < command.time) return {Outcome::Waiting, {}};
  return {Outcome::Failed, "no visible text matched after " + SecondsText(command.time) + "; " + VisibleTextsSummary()};
}

AutomationSession::Step AutomationSession::ExpectText(const AutomationCommand& command) {
  if (AnyVisibleTextMatches(*command.pattern)) return {Outcome::Done, {}};
  return {Outcome::Failed, "no visible text matches; " + VisibleTextsSummary()};
}

AutomationSession::Step AutomationSession::Tap(const AutomationCommand& command) {
  auto found = FindVisibleNode(runtime_.stage(), command.target);
  if (auto* why = std::get_if<std::string>(&found)) return {Outcome::Failed, *why};
  return TapNode(*std::get<Node*>(found));
}

// Finds buttons by what they show, then taps the only one that can act. A button's label is its
// own text or that of any visible node below it, so a text inside a button nested in another
// matches both.
AutomationSession::Step AutomationSession::TapText(const AutomationCommand& command) {
  std::vector<Node*> buttons;
  std::size_t notInteractable = 0;
  const std::vector<Node*> visible = VisibleNodes(runtime_.stage());
  for (Node* node : visible) {
    if (!node->GetComponent<runtime::Button>()) continue;
    const bool labelMatches = std::any_of(visible.begin(), visible.end(), [&](const Node* label) {
      return (label == node || label->IsDescendantOf(*node)) && std::regex_search(ShownText(*label), *command.pattern);
    });
    if (!labelMatches) continue;
    if (IsInteractable(*node)) {
      buttons.push_back(node);
    } else {
      // Counted only to word the failure. A matching button that cannot act does not make the
      // choice ambiguous: with one of each, the interactable one is tapped.
      ++notInteractable;
    }
  }
  if (buttons.size() == 1) return TapNode(*buttons.front());
  if (buttons.empty()) {
    return {Outcome::Failed, notInteractable > 0 ? "the visible button whose label matches is not interactable"
                                                 : "no visible button's label matches"};
  }
  std::string paths;
  for (const Node* node : buttons) paths += (paths.empty() ? "" : ", ") + StagePath(*node);
  return {Outcome::Failed, fmt::format("{} visible buttons' labels match: {}", buttons.size(), paths)};
}

// The node named may be a mere label, so the check for acting is made on its tap owner, while the
// touch still lands on the centre of the node itself.
AutomationSession::Step AutomationSession::TapNode(Node& node) {
  Node* owner = TapOwner(node);
  if (!owner || !IsInteractable(*owner)) return {Outcome::Failed, Quoted(StagePath(node)) + " is not interactable"};
  const runtime::Vec2 point = Centre(node);
  Node* hit = runtime_.stage().HitTest(point);
  // Owners are compared rather than nodes, because the hit may be a different part of the same
  // control, such as a button's background when its label was named. Another owner, or none, means
  // the tap would go elsewhere.
  if (!hit || TapOwner(*hit) != owner) return {Outcome::Failed, Untouchable(node, hit)};
  if (!runtime_.input().Tap(point)) return {Outcome::Failed, "the tap on " + Quoted(StagePath(node)) + " did nothing"};
  return {Outcome::Done, {}};
}

AutomationSession::Step AutomationSession::Type(const AutomationCommand& command) {
  auto found = FindVisibleNode(runtime_.stage(), command.target);
  if (auto* why = std::get_if<std::string>(&found)) return {Outcome::Failed, *why};
  Node& node = *std::get<Node*>(found);
  auto* field = node.GetComponent<runtime::InputField>();
  if (!field) return {Outcome::Failed, Quoted(StagePath(node)) + " is not an input field"};
  if (!field->isFocused()) {
    if (Step tapped = TapNode(node); tapped.outcome == Outcome::Failed) return tapped;
  }
  // Text goes to whichever field has the focus, not to a named one. Without this check, a tap that
  // focused nothing or another field would send the text to the wrong place.
  if (runtime_.input().FocusedField() != field) {
    return {Outcome::Failed, Quoted(StagePath(node)) + " did not take the focus"};
  }
  runtime_.input().TextInput(command.text);
  return {Outcome::Done, {}};
}

// Both ends are looked up before the drag begins, so a missing drop target fails without leaving a
// drag under way. Success means the pointer was released at the target's centre, not that the
// target accepted the drop.
AutomationSession::Step AutomationSession::Drag(const AutomationCommand& command) {
  auto from = FindVisibleNode(runtime_.stage(), command.target);
  if (auto* why = std::get_if<std::string>(&from)) return {Outcome::Failed, *why};
  auto to = FindVisibleNode(runtime_.stage(), command.dropOn);
  if (auto* why = std::get_if<std::string>(&to)) return {Outcome::Failed, *why};
  Node& dragged = *std::get<Node*>(from);
  const runtime::Vec2 start = Centre(dragged);
  Node* hit = runtime_.stage().HitTest(start);
  // Looser than the test for taps: a hit on a part of the dragged node or on a node that contains
  // it will do, since either may be what handles the drag.
  if (!hit || !(hit == &dragged || hit->IsDescendantOf(dragged) || dragged.IsDescendantOf(*hit))) {
    return {Outcome::Failed, Untouchable(dragged, hit)};
  }
  runtime::Input& input = runtime_.input();
  if (!input.BeginDrag(start)) return {Outcome::Failed, Quoted(StagePath(dragged)) + " cannot be dragged"};
  // Measured after the drag has begun, so any move of the target caused by the start is taken into
  // account.
  const runtime::Vec2 end = Centre(*std::get<Node*>(to));
  input.Drag(end);
  input.EndDrag(end);
  return {Outcome::Done, {}};
}

// Press and release happen within one poll, and the step is done whether or not anything reacted
// to the key.
AutomationSession::Step AutomationSession::Key(const AutomationCommand& command) {
  runtime_.input().KeyDown(command.key);
  runtime_.input().KeyUp(command.key);
  return {Outcome::Done, {}};
}

AutomationSession::Step AutomationSession::Hover(const AutomationCommand& command) {
  auto found = FindVisibleNode(runtime_.stage(), command.target);
  if (auto* why = std::get_if<std::string>(&found)) return {Outcome::Failed, *why};
  Node& node = *std::get<Node*>(found);
  // A node that takes no touches can still be hovered, as only something drawn over it counts as a
  // cover. That is why this does not use the hit test of TapNode.
  if (Node* cover = CoverOver(runtime_.stage(), node)) return {Outcome::Failed, Untouchable(node, cover)};
  host_.HoverAt(Centre(node));
  return {Outcome::Done, {}};
}

AutomationSession::Step AutomationSession::Resize(const AutomationCommand& command, runtime::Duration elapsed) {
  // The method runs again on every poll while it waits, and this flag keeps the request to one. A
  // window already of that size finishes in the same poll.
  if (!requested_) {
    host_.RequestWindowSize(command.size);
    requested_ = true;
  }
  const WindowSize size = host_.CurrentWindowSize();
  if (size == command.size) return {Outcome::Done, {}};
  if (elapsed < kResizeWait) return {Outcome::Waiting, {}};
  return {Outcome::Failed, fmt::format("the window is {}x{} after {}, not the size asked for (the window system "
                                       "may not allow it)",
                                       size.width, size.height, SecondsText(kResizeWait))};
}

AutomationSession::Step AutomationSession::Screenshot(const AutomationCommand& command) {
  // The optional carries the reason for a failure, so an empty one means the picture was saved.
  if (auto why = host_.SaveFrame(command.target)) return {Outcome::Failed, *why};
  return {Outcome::Done, {}};
}

// The lines go out while the command runs, so they come before its own "ok" answer. With nothing
// visible, that answer is the only output.
AutomationSession::Step AutomationSession::Dump() {
  for (const Node* node : VisibleNodes(runtime_.stage())) host_.Answer(DescribeNode(*node));
  return {Outcome::Done, {}};
}

bool AutomationSession::AnyVisibleTextMatches(const std::regex& pattern) {
  for (const std::string& text : VisibleTexts(runtime_.stage())) {
    if (std::regex_search(text, pattern)) return true;
  }
  return false;
}

std::string AutomationSession::VisibleTextsSummary() {
  const std::vector<std::string> texts = VisibleTexts(runtime_.stage());
  if (texts.empty()) return "no text is visible";
  std::string summary = "visible texts:";
  for (std::size_t i = 0; i < texts.size() && i < kTextsShown; ++i) {
    // JSON quoting escapes line breaks, which keeps the answer on one line, and the replace
    // handler substitutes invalid UTF-8 where the default would throw.
    summary += (i == 0 ? " " : ", ") + nlohmann::json(texts[i]).dump(-1, ' ', false,
                                                                       nlohmann::json::error_handler_t::replace);
  }
  // With 15 visible texts, 12 are listed, followed by " and 3 more".
  if (texts.size() > kTextsShown) summary += fmt::format(" and {} more", texts.size() - kTextsShown);
  return summary;
}

}  // namespace tarvolo::automation
