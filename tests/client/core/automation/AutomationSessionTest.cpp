// Scripts run against a small screen on the virtual clock: what each command answers, what it does to the
// screen, and how long waits last.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "client/core/automation/AutomationSession.h"
#include "client/core/runtime/PointerEvents.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/FadeGroup.h"
#include "client/core/runtime/widgets/Image.h"
#include "client/core/runtime/widgets/InputField.h"
#include "client/core/runtime/widgets/Text.h"

namespace tarvolo::automation {
namespace {

using runtime::Node;
using runtime::Vec2;

// Stands in for the application on the other side of the session. What the session sends out is
// kept in order for the checks, while `scene` and `window` are plain public fields, so a test can
// change them between polls and the session sees the new value the next time it asks.
class RecordingHost : public AutomationHost {
 public:
  void Answer(std::string_view line) override { answers.emplace_back(line); }
  std::string CurrentScene() const override { return scene; }
  // Returns a reason on failure and nothing on success. A path under /nowhere/ is refused before
  // it is recorded, so the failing case gets its reason without touching a disk, and `frames`
  // holds just the files that counted as saved.
  std::optional<std::string> SaveFrame(const std::string& file) override {
    if (file.starts_with("/nowhere/")) return "cannot write " + file;
    frames.push_back(file);
    return std::nullopt;
  }
  void HoverAt(Vec2 point) override { hovers.push_back(point); }
  // The request is counted even when the window does not follow, so a test can tell one request
  // from a request on every frame. With `resizable` off, `window` stays as it is until the test
  // sets it.
  void RequestWindowSize(WindowSize size) override {
    ++sizeRequests;
    if (resizable) window = size;
  }
  WindowSize CurrentWindowSize() const override { return window; }

  std::string scene = "MenuScene";
  std::vector<std::string> answers;
  std::vector<std::string> frames;
  std::vector<Vec2> hovers;
  WindowSize window{1280, 720};
  bool resizable = true;  // the window system gives the window what it asks for at once
  int sizeRequests = 0;
};

// Records the drags it takes.
class DragRecorder : public runtime::Component, public runtime::DragReceiver {
 public:
  // The positions are optional so that a drag that never came is told apart from one at 0,0.
  void OnBeginDrag(const runtime::PointerEvent& event) override { begun = event.position; }
  void OnDrag(const runtime::PointerEvent&) override {}
  void OnEndDrag(const runtime::PointerEvent& event) override { ended = event.position; }
  std::optional<Vec2> begun;
  std::optional<Vec2> ended;
};

// An empty status means the time limit passed with the script still going. Otherwise `elapsed` is
// the virtual time of the poll that gave the status, counted from the start of that run.
struct ScriptRun {
  std::optional<int> status;
  runtime::Duration elapsed{};
};

// A menu: a title, a "Play now" button, a disabled "Shop" button, a name field, two cards named alike, a button
// under a cover, a hidden text, a chip that drags onto a pot, a closed popup.
class AutomationSessionTest : public ::testing::Test {
 protected:
  // Builds the stage on which the expected answers rest, so a node moved, renamed or added here
  // can change paths, rectangles and lists of visible texts in many tests. Positions are centres
  // in a 1920x1080 space.
  AutomationSessionTest() {
    Node& menu = Place("Menu", {960, 540}, {1920, 1080}, runtime.stage().SceneRoot());
    // The markup is there on purpose: the tests expect the text to match ^Tarvolo$ and to be
    // listed as "Tarvolo", without the tags.
    Label(Place("Title", {960, 1000}, {600, 100}, menu), "<b>Tarvolo</b>");
    Node& play = Place("Play", {960, 800}, {300, 100}, menu);
    play.AddComponent<runtime::Image>();
    play.AddComponent<runtime::Button>().onClick.AddListener([this] { ++plays; });
    // The label fills the same rectangle as its button and is a child of it, so a tap on
    // Menu/Play/Label is expected to press Play.
    Label(Place("Label", {960, 800}, {300, 100}, play), "Play now");
    Node& shop = Place("Shop", {960, 650}, {300, 100}, menu);
    shop.AddComponent<runtime::Image>();
    shop.AddComponent<runtime::Button>().SetInteractable(false);
    Label(Place("Label", {960, 650}, {300, 100}, shop), "Shop");
    Node& name = Place("Name", {960, 500}, {400, 80}, menu);
    name.AddComponent<runtime::Image>();
    field = &name.AddComponent<runtime::InputField>();
    // The same name under two parents makes a bare "Card" ambiguous, while the path Menu/Left/Card
    // picks one. That one then fails for another reason: it has an image but nothing that reacts
    // to a tap.
    Place("Card", {300, 300}, {100, 140}, Place("Left", {300, 300}, {200, 200}, menu)).AddComponent<runtime::Image>();
    Place("Card", {1600, 300}, {100, 140}, Place("Right", {1600, 300}, {200, 200}, menu))
        .AddComponent<runtime::Image>();
    // This button spans x 860 to 1060 and y 110 to 190. The cover below spans 760 to 1160 and 50
    // to 250 and is created later under the same parent, so the button's centre is reached through
    // the cover and a tap on it must fail.
    Node& covered = Place("Covered", {960, 150}, {200, 80}, menu);
    covered.AddComponent<runtime::Image>();
    covered.AddComponent<runtime::Button>();
    Place("Cover", {960, 150}, {400, 200}, menu).AddComponent<runtime::Image>();
    Node& hidden = Place("Hidden", {100, 1000}, {100, 50}, menu);
    Label(hidden, "Secret");
    hidden.SetActive(false);
    Node& chip = Place("Chip", {1500, 800}, {80, 80}, menu);
    chip.AddComponent<runtime::Image>();
    // The stage's node holds the component; the fixture keeps just a pointer to read the recorded
    // positions from.
    chipDrags = &chip.AddComponent<DragRecorder>();
    // It has no component at all, so it can be the place where a drag ends but not where one
    // starts.
    Place("Pot", {1700, 600}, {200, 200}, menu);
    Node& popup = Place("Popup", {960, 540}, {800, 600}, menu);
    // The popup and its children stay active; the zero scale alone makes them count as not
    // visible. That is a different case from Hidden, which is switched off.
    popup.SetLocalScale({0.0F, 0.0F, 0.0F});  // closed
    Label(Place("Notice", {960, 540}, {600, 100}, popup), "Closed popup");
    Node& close = Place("PopupClose", {1300, 800}, {80, 80}, popup);
    close.AddComponent<runtime::Image>();
    close.AddComponent<runtime::Button>();
    // One frame passes on the finished tree before a test body starts its script.
    runtime.Advance(runtime::kFrameInterval);
  }

  // `centre` is a world position even for a nested node, so children are written in the same
  // coordinates as their parents. The dump gives the low corner instead: the title, centred on
  // 960,1000 with size 600x100, is listed at 660,950.
  static Node& Place(const char* name, Vec2 centre, Vec2 size, Node& parent) {
    Node& node = parent.CreateChild(name);
    node.SetSize(size);
    node.SetWorldPosition({centre.x, centre.y, 0.0F});
    return node;
  }
  static void Label(Node& node, const char* words) { node.AddComponent<runtime::Text>().text = words; }

  // Polls every frame until the script is over or `limit` of virtual time has passed; `during` runs each frame.
  ScriptRun Run(std::vector<std::string> lines, runtime::Duration limit = std::chrono::seconds(60),
                const std::function<void(runtime::Duration)>& during = {}) {
    // Each run has its own session but shares the fixture's stage and host, so answers pile up
    // over several runs. Tests that call this twice clear `host.answers` in between.
    AutomationSession session(std::move(lines), runtime, host);
    runtime::Duration now{};
    // Script time starts again at zero for each run, while the runtime carries on from where it
    // was. The limit is inclusive: a poll at exactly `limit` still happens.
    for (; now <= limit; now += runtime::kFrameInterval) {
      // The change is made before the poll of the same frame, so what a test sets at time `now`
      // can end a wait at `now` and not a frame later.
      if (during) during(now);
      if (auto status = session.Poll(now)) return {status, now};
      // The runtime moves on only after a poll that left the script unfinished, so a script that
      // ends in its first poll reports an elapsed time of zero.
      runtime.Advance(runtime::kFrameInterval);
    }
    return {std::nullopt, now};
  }

  runtime::Runtime runtime;
  RecordingHost host;
  // Both pointers are set in the constructor body and point to components held by nodes on the
  // stage.
  runtime::InputField* field = nullptr;
  DragRecorder* chipDrags = nullptr;
  int plays = 0;
};

struct FailingCommand {
  const char* line;
  const char* answer;  // the whole answer, or its start when it ends with "..."
};

// Test names show the line, not the bytes of the case.
void PrintTo(const FailingCommand& failing, std::ostream* out) { *out << failing.line; }

class AutomationFailureTest : public AutomationSessionTest, public ::testing::WithParamInterface<FailingCommand> {};

// The second line, "tap Play", would succeed and raise `plays` if the script went on after the
// failure. One answer and a count of zero together show that it stopped.
TEST_P(AutomationFailureTest, FailsAtOnceWithItsReasonAndEndsTheScript) {
  const ScriptRun run = Run({GetParam().line, "tap Play"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.elapsed, runtime::Duration::zero());  // not waited for
  ASSERT_EQ(host.answers.size(), 1U);
  std::string expected = GetParam().answer;
  if (expected.ends_with("...")) {
    // Drops the three dots and compares just that many characters from the start. An answer
    // shorter than that fails the comparison, since substr cuts at the end of the string. The
    // whole answer is printed because the comparison shows only its start.
    expected.resize(expected.size() - 3);
    EXPECT_EQ(host.answers[0].substr(0, expected.size()), expected) << host.answers[0];
  } else {
    EXPECT_EQ(host.answers[0], expected);
  }
  EXPECT_EQ(plays, 0);
}

// Cases are named by their index, as the lines hold spaces and signs that GoogleTest does not
// allow in test names; a case put in the middle renumbers those after it. The case with spaces
// around "jump 3" also shows that the answer repeats the line trimmed. The list of visible texts
// must leave out both "Secret" and "Closed popup".
INSTANTIATE_TEST_SUITE_P(
    Commands, AutomationFailureTest,
    ::testing::Values(
        FailingCommand{"tap Nope", "fail tap Nope: no node \"Nope\" on the stage"},
        FailingCommand{"tap Hidden", "fail tap Hidden: \"Hidden\" is not visible"},
        FailingCommand{"tap PopupClose", "fail tap PopupClose: \"PopupClose\" is not visible"},
        FailingCommand{"tap Card", "fail tap Card: 2 visible nodes are \"Card\": Menu/Left/Card, Menu/Right/Card"},
        FailingCommand{"tap Shop", "fail tap Shop: \"Menu/Shop\" is not interactable"},
        FailingCommand{"tap Menu/Left/Card", "fail tap Menu/Left/Card: \"Menu/Left/Card\" is not interactable"},
        FailingCommand{"tap Covered", "fail tap Covered: \"Menu/Covered\" is covered by \"Menu/Cover\""},
        FailingCommand{"tap-text ^Shop$",
                       "fail tap-text ^Shop$: the visible button whose label matches is not interactable"},
        FailingCommand{"tap-text Quit", "fail tap-text Quit: no visible button's label matches"},
        FailingCommand{"type Title Ann", "fail type Title Ann: \"Menu/Title\" is not an input field"},
        FailingCommand{"drag Pot Chip", "fail drag Pot Chip: \"Menu/Pot\" takes no touches"},
        FailingCommand{"drag Chip Nope", "fail drag Chip Nope: no node \"Nope\" on the stage"},
        FailingCommand{"hover Nope", "fail hover Nope: no node \"Nope\" on the stage"},
        FailingCommand{"hover Notice", "fail hover Notice: \"Notice\" is not visible"},
        FailingCommand{"hover Covered", "fail hover Covered: \"Menu/Covered\" is covered by \"Menu/Cover\""},
        FailingCommand{"resize wide 720",
                       "fail resize wide 720: \"wide\" is not a window side: a whole number of pixels from 1 to "
                       "8192"},
        FailingCommand{"expect-text Secret",
                       "fail expect-text Secret: no visible text matches; visible texts: \"Tarvolo\", \"Play now\", "
                       "\"Shop\""},
        FailingCommand{"screenshot /nowhere/shot.png", "fail screenshot /nowhere/shot.png: cannot write ..."},
        FailingCommand{"  jump 3 ", "fail jump 3: unknown command \"jump\""},
        FailingCommand{"sleep 0,5", "fail sleep 0,5: \"0,5\" is not a number of seconds (0 or more)"}),
    [](const ::testing::TestParamInfo<FailingCommand>& command) { return "Command" + std::to_string(command.index); });

TEST_F(AutomationSessionTest, WorksTheScreenThroughItsInputAndAnswersEachCommand) {
  // Fifteen lines give thirteen answers, since the comment and the blank line are passed over in
  // silence. The three taps reach the same button by name, by a pattern found within "Play now",
  // and through its label's path, which is why `plays` ends at 3.
  const ScriptRun run = Run({"# a comment", "", "wait-scene MenuScene", "expect-text ^Tarvolo$", "tap Play",
                             "tap-text Play", "tap Menu/Play/Label", "type Name Ann Lee", "key Backspace",
                             "drag Chip Pot", "screenshot menu.png", "key Enter", "hover Play", "hover Title", "resize 1920 1080"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(host.answers,
            (std::vector<std::string>{"ok wait-scene MenuScene", "ok expect-text ^Tarvolo$", "ok tap Play",
                                      "ok tap-text Play", "ok tap Menu/Play/Label", "ok type Name Ann Lee",
                                      "ok key Backspace", "ok drag Chip Pot", "ok screenshot menu.png",
                                      "ok key Enter", "ok hover Play", "ok hover Title",
                                      "ok resize 1920 1080"}));
  EXPECT_EQ(plays, 3);
  // All that follows the node's name is typed, space included, and Backspace then takes the last
  // letter: "Ann Lee" becomes "Ann Le".
  EXPECT_EQ(field->text(), "Ann Le");
  EXPECT_FALSE(field->isFocused());  // enter ended the edit
  // Stops the test here if either end is missing, as the next lines read both optionals.
  ASSERT_TRUE(chipDrags->begun && chipDrags->ended);
  EXPECT_EQ(*chipDrags->begun, (Vec2{1500, 800}));
  EXPECT_EQ(*chipDrags->ended, (Vec2{1700, 600}));
  EXPECT_EQ(host.frames, std::vector<std::string>{"menu.png"});
  // The points are the centres of Play and Title. Title is only a text, so hovering, unlike
  // tapping, does not need an interactable node.
  EXPECT_EQ(host.hovers, (std::vector<Vec2>{{960, 800}, {960, 1000}}));
  EXPECT_EQ(host.window, (WindowSize{1920, 1080}));
}

TEST_F(AutomationSessionTest, AResizeWaitsForTheWindowToHaveItsSizeAndFailsWhenItNeverDoes) {
  host.resizable = false;
  // The window takes the size by itself at 300 ms, so the command must keep comparing sizes and
  // end within one frame of that moment.
  const ScriptRun later = Run({"resize 640 480"}, std::chrono::seconds(10), [this](runtime::Duration now) {
    if (now >= std::chrono::milliseconds(300)) host.window = {640, 480};
  });
  EXPECT_EQ(later.status, 0);
  EXPECT_GE(later.elapsed, std::chrono::milliseconds(300));
  EXPECT_LT(later.elapsed, std::chrono::milliseconds(300) + runtime::kFrameInterval);
  EXPECT_EQ(host.sizeRequests, 1);  // asked once, not every frame

  host.answers.clear();
  // Both sides are within the limit of 8192, so the command gets past its argument check and
  // really waits. The window still has 640x480 from the first run, which is the size the answer
  // quotes.
  const ScriptRun refused = Run({"resize 8000 6000"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_GE(refused.elapsed, kResizeWait);
  EXPECT_LT(refused.elapsed, kResizeWait + runtime::kFrameInterval);
  EXPECT_EQ(host.answers, std::vector<std::string>{"fail resize 8000 6000: the window is 640x480 after 5 s, not the "
                                                   "size asked for (the window system may not allow it)"});
}

TEST_F(AutomationSessionTest, WaitsRunOnUntilWhatTheyWaitForIsThereOrTheirTimeIsUp) {
  // The scene changes at 1.5 s, halfway through the 3 s allowed, so the wait has to end on the
  // change and not on its time limit.
  const ScriptRun arrives = Run({"wait-scene ShopScene 3"}, std::chrono::seconds(10), [this](runtime::Duration now) {
    if (now >= std::chrono::milliseconds(1500)) host.scene = "ShopScene";
  });
  EXPECT_EQ(arrives.status, 0);
  EXPECT_GE(arrives.elapsed, std::chrono::milliseconds(1500));
  EXPECT_LT(arrives.elapsed, std::chrono::milliseconds(1500) + runtime::kFrameInterval);

  host.answers.clear();
  // The host keeps ShopScene from the run before, and the answer names it as the scene still
  // showing.
  const ScriptRun timesOut = Run({"wait-scene PrizeScene 0.5"});
  EXPECT_EQ(timesOut.status, 1);
  EXPECT_GE(timesOut.elapsed, std::chrono::milliseconds(500));
  EXPECT_LT(timesOut.elapsed, std::chrono::milliseconds(500) + runtime::kFrameInterval);
  EXPECT_EQ(host.answers, std::vector<std::string>{"fail wait-scene PrizeScene 0.5: still ShopScene after 0.5 s"});

  host.answers.clear();
  const ScriptRun noText = Run({"wait-text Welcome 1.25"});
  EXPECT_EQ(noText.status, 1);
  EXPECT_GE(noText.elapsed, std::chrono::milliseconds(1250));
  // A search from the end that may only match at position 0 is a test for the start of the string.
  // Whatever follows the time in the answer is left unchecked.
  EXPECT_EQ(host.answers.at(0).rfind("fail wait-text Welcome 1.25: no visible text matched after 1.25 s", 0), 0U);
}

TEST_F(AutomationSessionTest, TextShownLaterEndsAWaitAndSleepLastsItsTime) {
  // Found by path while still inactive; the reference lets the callback show the node in the
  // middle of the run.
  Node& hidden = *runtime.stage().Find("Menu/Hidden");
  // The wait begins after the sleep, at about 0.25 s, and may last 5 s, so the text shown at 2 s
  // falls well within it. The dot in the pattern stands for any character and matches the "r" of
  // "Secret".
  const ScriptRun run = Run({"sleep 0.25", "wait-text Sec.et 5"}, std::chrono::seconds(10),
                            [&](runtime::Duration now) {
                              if (now >= std::chrono::seconds(2)) hidden.SetActive(true);
                            });
  EXPECT_EQ(run.status, 0);
  EXPECT_GE(run.elapsed, std::chrono::seconds(2));
  EXPECT_LT(run.elapsed, std::chrono::seconds(2) + runtime::kFrameInterval);
  EXPECT_EQ(host.answers, (std::vector<std::string>{"ok sleep 0.25", "ok wait-text Sec.et 5"}));
}

TEST_F(AutomationSessionTest, OnlyARunningSleepTellsHowLongNothingCanHappen) {
  // The session is polled by hand here because the times matter. The first sleep starts with the
  // poll at 1 s, not when the session is made, and so ends at 3 s.
  AutomationSession session({"sleep 2", "expect-text Tarvolo", "sleep 1"}, runtime, host);
  EXPECT_FALSE(session.SleepLeft(runtime::Duration::zero()));
  // The result is an optional, so EXPECT_FALSE means that the script is not over yet. A finished
  // script with status 0 would count as true.
  EXPECT_FALSE(session.Poll(std::chrono::seconds(1)));
  // 3 s less 1.5 s leaves 1.5 s. Past the end, at 4 s, the answer is zero and not a negative time.
  EXPECT_EQ(session.SleepLeft(std::chrono::milliseconds(1500)), std::chrono::milliseconds(1500));
  EXPECT_EQ(session.SleepLeft(std::chrono::seconds(4)), runtime::Duration::zero());
  // One poll ends the sleep and the next does the text check, both at 3 s. No sleep is running
  // after that, so there is no time to tell until a third poll starts the last sleep, which ends
  // at 4 s.
  EXPECT_FALSE(session.Poll(std::chrono::seconds(3)));
  EXPECT_FALSE(session.Poll(std::chrono::seconds(3)));
  EXPECT_FALSE(session.SleepLeft(std::chrono::seconds(3)));
  EXPECT_FALSE(session.Poll(std::chrono::seconds(3)));
  EXPECT_EQ(session.Poll(std::chrono::seconds(4)), 0);
  EXPECT_FALSE(session.SleepLeft(std::chrono::seconds(4)));
}

TEST_F(AutomationSessionTest, AnApplicationEndingFirstFailsTheCommandUnderWay) {
  // The wait is under way when the interrupt comes, so it is the command that fails. The status
  // stays 1 in later polls, and "quit" never gets to turn it into a success.
  AutomationSession waiting({"wait-scene ShopScene 10", "quit"}, runtime, host);
  EXPECT_FALSE(waiting.Poll(runtime::Duration::zero()));
  EXPECT_EQ(waiting.Interrupt("closed"), 1);
  EXPECT_EQ(host.answers, std::vector<std::string>{"fail wait-scene ShopScene 10: closed"});
  EXPECT_EQ(waiting.Poll(std::chrono::seconds(1)), 1);

  host.answers.clear();
  // One poll carries out one command, so the interrupt falls between the two. The command that had
  // not started yet is the one that fails, and its line is answered without the outer spaces.
  AutomationSession between({"expect-text Tarvolo", "  tap Play "}, runtime, host);
  EXPECT_FALSE(between.Poll(runtime::Duration::zero()));
  EXPECT_EQ(between.Interrupt("closed"), 1);
  EXPECT_EQ(host.answers, (std::vector<std::string>{"ok expect-text Tarvolo", "fail tap Play: closed"}));

  host.answers.clear();
  // Only a comment follows the last command, so the first poll already ends the script. An
  // interrupt after that keeps status 0 and adds no answer.
  AutomationSession over({"expect-text Tarvolo", "# done"}, runtime, host);
  EXPECT_EQ(over.Poll(runtime::Duration::zero()), 0);
  EXPECT_EQ(over.Interrupt("closed"), 0);
  EXPECT_EQ(host.answers, std::vector<std::string>{"ok expect-text Tarvolo"});
}

TEST_F(AutomationSessionTest, AScriptThatComesALineAtATimeIsOverOnlyAtItsEnd) {
  AutomationSession session(runtime, host);
  EXPECT_FALSE(session.Poll(runtime::Duration::zero()));
  session.AddLine("expect-text Tarvolo");
  EXPECT_FALSE(session.Poll(std::chrono::seconds(1)));
  // All lines given so far are done, yet the script stays open, since more may come until
  // EndScript is called.
  EXPECT_FALSE(session.Poll(std::chrono::seconds(2)));
  session.AddLine("# last");
  session.EndScript();
  EXPECT_EQ(session.Poll(std::chrono::seconds(3)), 0);
  EXPECT_EQ(host.answers, std::vector<std::string>{"ok expect-text Tarvolo"});
}

TEST_F(AutomationSessionTest, ACodeFieldHiddenOverItsDrawnBoxesTakesTypingAndOneUnderAFadedPanelDoesNot) {
  Node& menu = *runtime.stage().Find("Menu");
  // The field gets a fade group of its own with alpha 0, so the field itself is not drawn. What
  // differs between the two uses below is the parent: Boxes is drawn, Faded is not.
  const auto hiddenField = [](Node& node) -> runtime::InputField& {
    node.AddComponent<runtime::Image>();
    node.AddComponent<runtime::FadeGroup>().SetAlpha(0.0F);
    return node.AddComponent<runtime::InputField>();
  };
  Node& boxes = Place("Boxes", {300, 700}, {300, 80}, menu);
  // The drawn text belongs to a sibling in the same rectangle as the field, so there is something
  // to see where the user would touch.
  Label(Place("Digits", {300, 700}, {300, 80}, boxes), "_ _ _");
  runtime::InputField& code = hiddenField(Place("Code", {300, 700}, {300, 80}, boxes));
  Node& faded = Place("Faded", {1600, 700}, {300, 80}, menu);
  faded.AddComponent<runtime::FadeGroup>().SetAlpha(0.0F);
  hiddenField(Place("Gone", {1600, 700}, {300, 80}, faded));
  runtime.Advance(runtime::kFrameInterval);

  // The status 1 comes from the second line; the first must have succeeded for the script to get
  // that far.
  EXPECT_EQ(Run({"type Code 4821", "type Gone 1"}).status, 1);
  EXPECT_EQ(host.answers, (std::vector<std::string>{"ok type Code 4821", "fail type Gone 1: \"Gone\" is not visible"}));
  EXPECT_EQ(code.text(), "4821");
}

TEST_F(AutomationSessionTest, QuitEndsTheScriptWithSuccess) {
  // "tap Nope" would fail and give status 1 if the script went past "quit".
  EXPECT_EQ(Run({"quit", "tap Nope"}).status, 0);
  EXPECT_EQ(host.answers, std::vector<std::string>{"ok quit"});
}

TEST_F(AutomationSessionTest, DumpDescribesEveryVisibleNodeThenAnswers) {
  EXPECT_EQ(Run({"dump"}).status, 0);
  ASSERT_FALSE(host.answers.empty());
  EXPECT_EQ(host.answers.back(), "ok dump");
  // A line holds the path, the kind, the quoted text, then left, bottom, width and height, and
  // last "interactable" or "-". Play is 960 - 150 = 810 and 800 - 50 = 750. Shop has "-" because
  // it is disabled, and Chip is interactable through its drag receiver although its kind is image.
  const std::vector<std::string> expectedLines{
      "Menu node \"\" 0,0,1920,1080 -",
      "Menu/Title text \"Tarvolo\" 660,950,600,100 -",
      "Menu/Play button \"\" 810,750,300,100 interactable",
      "Menu/Play/Label text \"Play now\" 810,750,300,100 -",
      "Menu/Shop button \"\" 810,600,300,100 -",
      "Menu/Name inputField \"\" 760,460,400,80 interactable",
      "Menu/Chip image \"\" 1460,760,80,80 interactable",
  };
  // Looks for each line anywhere in the answers, so neither their order nor further nodes, such as
  // the cards, make the test fail.
  for (const std::string& line : expectedLines) {
    EXPECT_NE(std::find(host.answers.begin(), host.answers.end(), line), host.answers.end()) << line;
  }
  for (const std::string& line : host.answers) EXPECT_EQ(line.find("Hidden"), std::string::npos) << line;
}

}  // namespace
}  // namespace tarvolo::automation
