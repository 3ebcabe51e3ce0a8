/*
 * Exercises the widgets on a live stage: buttons, toggles, sliders, text fields, key shortcuts,
 * scroll views, stacked layouts and recycled lists. Nodes are placed by screen position, and taps,
 * drags and keys go in through the runtime's input, which picks the node that should react.
 * Results are mostly gathered by listeners into vectors, so the tests check the order and number
 * of notifications as well as the final state. Later siblings lie in front of earlier ones, so the
 * order in which nodes are created matters in the tests on taps and shortcuts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/runtime/Runtime.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/FadeGroup.h"
#include "client/core/runtime/widgets/Image.h"
#include "client/core/runtime/widgets/InputField.h"
#include "client/core/runtime/widgets/KeyShortcut.h"
#include "client/core/runtime/widgets/RecycledList.h"
#include "client/core/runtime/widgets/ScrollView.h"
#include "client/core/runtime/widgets/Slider.h"
#include "client/core/runtime/widgets/Text.h"
#include "client/core/runtime/widgets/Toggle.h"
#include "client/core/runtime/widgets/VerticalLayout.h"

namespace tarvolo::runtime {
namespace {

class WidgetTest : public ::testing::Test {
 protected:
  // A node of the given size centred at `centre` on screen.
  Node& Place(const char* name, Vec2 centre, Vec2 size, Node* parent = nullptr) {
    // Without a parent the node goes straight under the scene root.
    Node& node = (parent ? *parent : runtime.stage().SceneRoot()).CreateChild(name);
    node.SetSize(size);
    // Set in world coordinates, so a child lands on the given screen point wherever its parent is.
    node.SetWorldPosition({centre.x, centre.y, 0.0F});
    return node;
  }
  Runtime runtime;
};

TEST_F(WidgetTest, ButtonRunsItsListenersOnlyWhileItCanBeUsed) {
  Node& node = Place("Play", {960, 540}, {200, 80});
  auto& button = node.AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });

  // The result says whether the button could be used. Being switched off, an inactive node or a
  // fade group that is not interactable each make it false.
  EXPECT_TRUE(button.Click());
  button.SetInteractable(false);
  EXPECT_FALSE(button.Click());
  button.SetInteractable(true);
  node.SetActive(false);
  EXPECT_FALSE(button.Click());
  node.SetActive(true);
  auto& group = node.AddComponent<FadeGroup>();
  group.SetInteractable(false);
  EXPECT_FALSE(button.Click());
  group.SetInteractable(true);
  // Without listeners a click still succeeds, but the count stays at the 1 from the first click.
  button.onClick.RemoveAllListeners();
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, TapLandsOnTheFrontmostGraphicAndGoesUpToItsButton) {
  // Created first, so it lies behind the others, and it covers the whole area 0..1920 by 0..1080.
  Node& back = Place("Back", {960, 540}, {1920, 1080});
  back.AddComponent<Image>();
  int backTaps = 0;
  back.AddComponent<Button>().onClick.AddListener([&] { ++backTaps; });

  Node& play = Place("Play", {960, 540}, {200, 80});
  play.AddComponent<Image>();
  int playTaps = 0;
  play.AddComponent<Button>().onClick.AddListener([&] { ++playTaps; });
  Node& label = Place("Label", {960, 540}, {180, 60}, &play);
  label.AddComponent<Text>().text = "Play";

  EXPECT_EQ(runtime.input().Tap({960, 540}), &play);  // the label takes the touch, its button acts
  EXPECT_EQ(runtime.input().Tap({100, 100}), &back);
  EXPECT_EQ(playTaps, 1);
  EXPECT_EQ(backTaps, 1);

  // A group that lets touches through makes the tap fall to what is below; a hidden node takes none.
  play.AddComponent<FadeGroup>().SetBlocksRaycasts(false);
  EXPECT_EQ(runtime.input().Tap({960, 540}), &back);
  play.GetComponent<FadeGroup>()->SetBlocksRaycasts(true);
  play.SetActive(false);
  EXPECT_EQ(runtime.input().Tap({960, 540}), &back);
  label.GetComponent<Text>()->raycastTarget = false;
  // Outside the back node as well, so nothing is hit.
  EXPECT_EQ(runtime.input().Tap({2000, 2000}), nullptr);
  EXPECT_EQ(playTaps, 1);
  // One tap beside the play button and two that fell through it.
  EXPECT_EQ(backTaps, 3);
}

TEST_F(WidgetTest, ADraggedCopyFindsTheTaggedTargetItLiesOn) {
  Node& open = Place("OpenCard", {800, 540}, {100, 140});
  open.SetTag("OpenCard");
  Node& close = Place("CloseCard", {1100, 540}, {100, 140});
  close.SetTag("CloseCard");
  // Lies over the same spot as the open card, but without a tag it must not be reported as a
  // target.
  Place("Untagged", {800, 540}, {300, 300});
  Node& copy = Place("Copy", {300, 300}, {100, 140});
  copy.SetTag("Copy");
  EXPECT_TRUE(runtime.stage().Overlapping(copy).empty());
  // The copy now spans x 820..920 and y 490..630. The open card spans 750..850 and 470..610, so a
  // partial overlap is enough.
  copy.SetWorldPosition({870, 560, 0});
  EXPECT_EQ(runtime.stage().Overlapping(copy), std::vector<Node*>{&open});
  // The copy is moved exactly onto this card, so only its being inactive keeps it out of the
  // result.
  close.SetActive(false);
  copy.SetWorldPosition({1100, 540, 0});
  EXPECT_TRUE(runtime.stage().Overlapping(copy).empty());
}

TEST_F(WidgetTest, ToggleGroupKeepsOneOn) {
  Node& row = Place("Variants", {960, 540}, {600, 100});
  auto& group = row.AddComponent<ToggleGroup>();
  std::vector<std::string> changes;
  std::vector<Toggle*> toggles;
  for (const char* name : {"Tv3", "Tv4", "TvJ"}) {
    auto& toggle = row.CreateChild(name).AddComponent<Toggle>();
    toggle.SetGroup(&group);
    toggle.onValueChanged.AddListener(
        [&changes, name](bool on) { changes.push_back(std::string(name) + (on ? "+" : "-")); });
    toggles.push_back(&toggle);
  }
  toggles[0]->SetIsOn(true);
  toggles[2]->Click();
  toggles[2]->Click();  // on in a group that does not allow switching off: stays on
  // The toggle that was on reports going off before the new one reports going on, and the click
  // that changed nothing reports nothing.
  EXPECT_EQ(changes, (std::vector<std::string>{"Tv3+", "Tv3-", "TvJ+"}));
  EXPECT_EQ(group.FirstActiveToggle(), toggles[2]);

  group.allowSwitchOff = true;
  toggles[2]->Click();
  EXPECT_FALSE(group.AnyTogglesOn());
  // A destroyed toggle must leave its group, or the group would keep a pointer to a toggle that no
  // longer exists.
  toggles[1]->node().Destroy();
  EXPECT_EQ(group.toggles().size(), 2u);
}

TEST_F(WidgetTest, AToggleShowsItsGraphicWhileOnAndACopyShowsItsOwn) {
  Node& box = Place("Agree", {960, 540}, {60, 60});
  Node& check = box.CreateChild("Check");
  auto& toggle = box.AddComponent<Toggle>();
  // The graphic is found by name among the toggle's nodes and takes on the toggle's state at once:
  // off, so hidden.
  toggle.SetGraphic("Check");
  EXPECT_FALSE(check.ActiveSelf());
  toggle.Click();
  EXPECT_TRUE(check.ActiveSelf());

  // Cloned while on. The copy must find its own check mark, or switching it off would hide the
  // original's.
  Node& copy = box.Parent()->AddChild(box.Clone());
  copy.GetComponent<Toggle>()->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(copy.Find("Check")->ActiveSelf());
  EXPECT_TRUE(check.ActiveSelf());
}

TEST_F(WidgetTest, SliderClampsRoundsAndFollowsTheDrag) {
  Node& node = Place("Volume", {960, 540}, {1000, 40});
  auto& slider = node.AddComponent<Slider>();
  std::vector<float> seen;
  slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  slider.SetRange(0.0F, 10.0F);
  slider.SetWholeNumbers(true);
  slider.SetValue(3.4F);
  slider.SetValue(3.2F);  // rounds to the same value: no change reported
  // Held to the top of the range, so 10 is reported.
  slider.SetValue(99.0F);

  // The slider spans x 460..1460, so a press on its left edge already sets the value to 0, before
  // any movement.
  runtime.input().BeginDrag(node, {460, 540});  // left edge
  // A quarter of the range is 2.5, which whole numbers round to 3; that is why the normalized
  // value ends at 0.3 and not 0.25.
  runtime.input().Drag({710, 540});             // a quarter along
  runtime.input().EndDrag({710, 540});
  EXPECT_EQ(seen, (std::vector<float>{3.0F, 10.0F, 0.0F, 3.0F}));
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.3F);
}

TEST_F(WidgetTest, InputFieldFiltersTypedCharactersAndCountsThemInCodePoints) {
  struct Case {
    CharacterValidation validation;
    // Zero stands for no limit.
    int limit;
    const char* typed;
    const char* expected;
  };
  const Case cases[] = {
      {CharacterValidation::None, 0, "Ravi K\xC3\xBCmar", "Ravi K\xC3\xBCmar"},
      {CharacterValidation::None, 4,
       "\xE2\x82\xB9"
       "12345",
       "\xE2\x82\xB9"
       "123"},  // the rupee sign is one character
      {CharacterValidation::Integer, 0, "-12-3.4a", "-1234"},
      {CharacterValidation::Decimal, 0, "1.2.3", "1.23"},
      {CharacterValidation::Alphanumeric, 0, "ab_12 !", "ab12"},
      {CharacterValidation::Name, 0, " Ravi  Kumar7", "Ravi Kumar"},
      {CharacterValidation::EmailAddress, 0, "a b@c@d.in", "ab@cd.in"},
      {CharacterValidation::None, 0, "ok\xFF\xC3(", "ok("},  // malformed UTF-8 is dropped
  };
  // Unwanted characters are left out one by one and the rest is kept. A minus counts only at the
  // front, a second dot or @ is dropped, and names lose leading and doubled spaces.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Node& node = Place("Field", {960, 540}, {400, 60});
    auto& field = node.AddComponent<InputField>();
    field.characterValidation = c.validation;
    field.SetCharacterLimit(c.limit);
    field.Type(c.typed);
    EXPECT_EQ(field.text(), c.expected);
    // Each case uses the same spot on the stage, so the field is removed before the next one is
    // placed.
    node.Destroy();
  }
}

TEST_F(WidgetTest, FocusedFieldTakesTextBackspaceAndEnter) {
  Node& node = Place("Code", {960, 540}, {400, 60});
  node.AddComponent<Image>();
  auto& field = node.AddComponent<InputField>();
  // Runs for typed characters and may replace them: x becomes X, and others pass unchanged.
  field.onValidateInput = [](std::u32string_view, std::size_t, char32_t c) { return c == U'x' ? U'X' : c; };
  std::vector<std::string> changes;
  std::vector<std::string> ended;
  field.onValueChanged.AddListener([&](const std::string& text) { changes.push_back(text); });
  field.onEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });

  runtime.input().TextInput("ignored");  // nothing is focused yet
  // The tap gives the field the focus, and it needs the image to be hit.
  EXPECT_EQ(runtime.input().Tap({960, 540}), &node);
  runtime.input().TextInput("ax");
  runtime.input().KeyDown(Key::Backspace);
  runtime.input().TextInput("b");
  // Enter ends the edit and drops the focus, so the text sent after it goes nowhere.
  runtime.input().KeyDown(Key::Enter);
  runtime.input().TextInput("c");
  // Text sent in one call makes one notification, however many characters it holds.
  EXPECT_EQ(changes, (std::vector<std::string>{"aX", "a", "ab"}));
  EXPECT_EQ(ended, std::vector<std::string>{"ab"});
  EXPECT_FALSE(field.isFocused());
}

TEST_F(WidgetTest, BackKeyReleaseIsSeenDuringTheFollowingFrameOnly) {
  std::vector<bool> seen;
  Lifetime owner;
  runtime.tasks().EachFrame(owner.Token(), [&] { seen.push_back(runtime.input().GetKeyUp(Key::Back)); });
  runtime.Tick(kFrameInterval);
  // Pressed and released between two frames. The release must be kept for the next frame, or code
  // that asks once a frame would miss it, and cleared after it, or it would be seen twice.
  runtime.input().KeyDown(Key::Back);
  runtime.input().KeyUp(Key::Back);
  runtime.Tick(kFrameInterval);
  runtime.Tick(kFrameInterval);
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

TEST_F(WidgetTest, AShortcutClicksTheFrontMostControlThatATapWouldReach) {
  std::vector<std::string> clicked;
  // Places a button with an image to be hit and a shortcut on the given key, and notes its name
  // when clicked. The name is captured by value, as the parameter is gone when the listener runs.
  auto button = [&](const char* name, Vec2 centre, Key key) -> Button& {
    Node& node = Place(name, centre, {200, 80});
    node.AddComponent<Image>();
    node.AddComponent<KeyShortcut>(key, name);
    auto& control = node.AddComponent<Button>();
    control.onClick.AddListener([&clicked, name] { clicked.emplace_back(name); });
    return control;
  };
  Button& chaal = button("Chaal", {300, 100}, Key::C);
  button("Pack", {600, 100}, Key::P);
  button("Yes", {960, 540}, Key::Enter);
  // A popup's dimmer covers the pack button; the popup's own button lies over it.
  Node& dimmer = Place("Dimmer", {600, 100}, {400, 200});
  // Spans x 400..800 and y 0..200, which hides the pack button but not the first one, whose centre
  // is at x = 300.
  dimmer.AddComponent<Image>();
  // Shares its key and place with an earlier button. Being created later it lies in front, so it
  // alone gets the key.
  button("Close", {960, 540}, Key::Enter);
  auto press = [&](Key key) {
    runtime.input().KeyDown(key);
    runtime.input().KeyUp(key);
  };

  press(Key::C);
  press(Key::P);
  press(Key::Enter);
  chaal.SetInteractable(false);
  press(Key::C);
  // P finds its button covered, and the second C finds a disabled one, so neither adds a name.
  EXPECT_EQ(clicked, (std::vector<std::string>{"Chaal", "Close"}));
  EXPECT_EQ(KeyShortcut(Key::P, "Pack").Hint(), "Pack (P)");
}

TEST_F(WidgetTest, AKeyAShortcutTookIsNotSeenByFrameCodeAndAHeldKeyPressesOnce) {
  Node& node = Place("Close", {960, 540}, {200, 80});
  node.AddComponent<Image>();
  node.AddComponent<KeyShortcut>(Key::Back, "Close");
  int clicks = 0;
  node.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  std::vector<bool> seen;
  Lifetime owner;
  runtime.tasks().EachFrame(owner.Token(), [&] { seen.push_back(runtime.input().GetKeyUp(Key::Back)); });

  runtime.input().KeyDown(Key::Back);
  // A second press without a release in between must not click again.
  runtime.input().KeyDown(Key::Back);  // auto-repeat
  runtime.input().KeyUp(Key::Back);
  runtime.Tick(kFrameInterval);
  // With its node inactive the shortcut no longer takes the key, so the second release does reach
  // the per-frame code.
  node.SetActive(false);
  runtime.input().KeyDown(Key::Back);
  runtime.input().KeyUp(Key::Back);
  runtime.Tick(kFrameInterval);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(WidgetTest, ScrollViewDragsItsContentWithinBounds) {
  Node& viewport = Place("Chat", {960, 540}, {600, 400});
  auto& scroll = viewport.AddComponent<ScrollView>();
  Node& content = viewport.CreateChild("Content");
  content.SetSize({600, 1400});
  scroll.SetContent(&content);
  std::vector<float> positions;
  scroll.onValueChanged.AddListener([&](Vec2 p) { positions.push_back(p.y); });
  // The position counts from 1 at the top down to 0 at the bottom.
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0F);  // at the top

  runtime.input().BeginDrag(viewport, {960, 540});
  runtime.input().Drag({960, 1040});  // pull up by 500 of the 1000 there is to scroll
  runtime.input().Drag({960, 2040});  // further than the end: stops there
  runtime.input().EndDrag({960, 2040});
  // Content of 1400 in a viewport of 400 leaves 1000 to scroll, so 500 gives 0.5. The second drag
  // is stopped at 0.
  EXPECT_EQ(positions, (std::vector<float>{0.5F, 0.0F}));
  scroll.SetVerticalNormalizedPosition(1.0F);
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0.0F);
}

TEST_F(WidgetTest, VerticalLayoutStacksActiveChildrenAndFitsItsHeight) {
  Node& log = Place("Log", {960, 540}, {600, 0});
  auto& stack = log.AddComponent<VerticalLayout>();
  stack.spacing = 10.0F;
  stack.paddingTop = 5.0F;
  stack.paddingBottom = 15.0F;
  for (float height : {40.0F, 60.0F, 80.0F}) log.CreateChild("Bubble").SetSize({100.0F, height});
  // A hidden child takes neither its height nor a gap, so only one spacing of 10 remains between
  // the other two.
  log.Child(1)->SetActive(false);
  // Called by hand, after the children and the paddings are set.
  stack.Rebuild();
  EXPECT_FLOAT_EQ(log.Size().y, 5.0F + 40.0F + 10.0F + 80.0F + 15.0F);
  const float top = log.WorldRect().y + log.WorldRect().height;
  // A rectangle's y is its lower edge: 5 of padding and 40 of height put the first child at top −
  // 45. The next one lies 10 + 80 further down, at top − 135. Both are stretched from 100 to the
  // full width of 600.
  EXPECT_EQ(log.Child(0)->WorldRect(), (Rect{660.0F, top - 45.0F, 600.0F, 40.0F}));
  EXPECT_EQ(log.Child(2)->WorldRect(), (Rect{660.0F, top - 135.0F, 600.0F, 80.0F}));
}

// Rows of 150 units; records every binding.
class Rows : public RecycledListDataSource {
 public:
  int GetNumberOfCells(RecycledList&) override { return count; }
  float GetCellViewSize(RecycledList&, int) override { return 150.0F; }
  // A cell may have shown another row before, so the text is replaced whole. The cell's text
  // widget comes from the template, which must have one.
  void SetCellView(RecycledList&, Node& cell, int index) override {
    cell.GetComponent<Text>()->text = "row " + std::to_string(index);
    bound.push_back(index);
  }
  // Can be changed between reloads to make the list shorter or longer.
  int count = 100;
  std::vector<int> bound;
};

TEST_F(WidgetTest, RecycledListMakesOnlyTheRowsInViewAndRebindsThemWhileScrolling) {
  Node& viewport = Place("Lobbies", {960, 540}, {800, 600});
  auto& list = viewport.AddComponent<RecycledList>();
  Node& rowTemplate = viewport.CreateChild("Row");
  rowTemplate.AddComponent<Text>();
  Rows rows;
  list.SetDataSource(&rows);
  list.SetCellTemplate(&rowTemplate);
  std::vector<float> scrolled;
  list.onScrolled.AddListener([&](float p) { scrolled.push_back(p); });

  list.ReloadData();
  // A viewport of 600 holds four rows of 150, so only these are bound out of 100.
  EXPECT_EQ(rows.bound, (std::vector<int>{0, 1, 2, 3}));
  // The view covers 375..975 down the list. Rows 2 and 6 are cut by its edges, so five rows are
  // needed instead of four.
  list.SetScrollPosition(375.0F);  // rows 2..6 are in view
  ASSERT_EQ(list.VisibleCells().size(), 5u);
  EXPECT_EQ(list.VisibleCells().front().dataIndex, 2);
  EXPECT_EQ(list.VisibleCells().back().node->GetComponent<Text>()->text, "row 6");
  // Row 2 spans 300..450 down the list; scrolled by 375 its top stands 75 above the viewport's top (840).
  EXPECT_EQ(list.VisibleCells().front().node->WorldRect(), (Rect{560.0F, 765.0F, 800.0F, 150.0F}));

  runtime.input().BeginDrag(viewport, {960, 540});
  // The offset is held to 100 × 150 − 600 = 14400, where row 99 is the last one in view.
  runtime.input().Drag({960, 100540});  // far past the end
  runtime.input().EndDrag({960, 100540});
  EXPECT_FLOAT_EQ(list.NormalizedScrollPosition(), 1.0F);
  EXPECT_EQ(list.VisibleCells().back().dataIndex, 99);
  EXPECT_LE(viewport.Find("Content")->ChildCount(), 6u);  // rows are recycled, not made anew
  EXPECT_FLOAT_EQ(scrolled.back(), 1.0F);

  rows.count = 10;
  list.ReloadData(true);  // keeps the offset, clamped to the shorter list
  // Ten rows are 1500 long, which leaves 1500 − 600 = 900 to scroll, so the old offset is cut down
  // to that.
  EXPECT_FLOAT_EQ(list.ScrollPosition(), 900.0F);
  EXPECT_EQ(list.VisibleCells().back().dataIndex, 9);
  list.ClearAll();
  // Clearing removes the row nodes themselves, so none stay behind for reuse.
  EXPECT_EQ(viewport.Find("Content")->ChildCount(), 0u);
}

}  // namespace
}  // namespace tarvolo::runtime
