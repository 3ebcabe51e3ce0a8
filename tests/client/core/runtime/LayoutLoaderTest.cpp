/*
 * Loads JSON layouts from text and checks both outcomes: a node tree that can be attached to a
 * stage, or a list of faults with no tree. A layout that loads is attached to the scene root and
 * then inspected through stage paths, because positions and toggle behaviour only show on live
 * nodes. Faulty documents are compared by their exact messages, each starting with the name passed
 * to LoadText followed by the node's path. A component registered by the fixture shows how other
 * libraries extend the format.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/runtime/LayoutLoader.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/Canvas.h"
#include "client/core/runtime/widgets/FadeGroup.h"
#include "client/core/runtime/widgets/Image.h"
#include "client/core/runtime/widgets/InputField.h"
#include "client/core/runtime/widgets/RecycledList.h"
#include "client/core/runtime/widgets/ScrollView.h"
#include "client/core/runtime/widgets/Slider.h"
#include "client/core/runtime/widgets/Text.h"
#include "client/core/runtime/widgets/Toggle.h"
#include "client/core/runtime/widgets/VerticalLayout.h"

namespace tarvolo::runtime {
namespace {

// A component from another library, added through the registry.
class Badge : public Component {
 public:
  std::string label;
};

// One document that uses each node kind the test below inspects. Names inside it are references:
// both toggles name the group "Modes", and each one's "Check" means its own child, although the
// two children share that name.
constexpr const char* kHome = R"({
  "scene": "HomeScene",
  "nodes": [
    { "name": "Header", "kind": "panel",
      "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 120] },
      "children": [
        { "name": "Coins", "kind": "text", "text": "1.5K", "fontSize": 40, "alignment": "right",
          "color": [1, 0.8, 0, 1] },
        { "name": "Ring", "kind": "image", "sprite": "Ring", "fillAmount": 0.25, "fillMethod": "horizontal",
          "raycastTarget": false },
        { "name": "Play", "kind": "button", "interactable": false, "components": { "badge": { "label": "new" } } }
      ] },
    { "name": "Modes", "kind": "toggleGroup",
      "children": [
        { "name": "Tv3", "kind": "toggle", "isOn": true, "group": "Modes", "graphic": "Check",
          "children": [ { "name": "Check", "kind": "image" } ] },
        { "name": "Tv4", "kind": "toggle", "group": "Modes", "graphic": "Check",
          "children": [ { "name": "Check", "kind": "image" } ] }
      ] },
    { "name": "Volume", "kind": "slider", "min": 0, "max": 10, "value": 4, "wholeNumbers": true },
    { "name": "Mobile", "kind": "inputField", "characterLimit": 10, "characterValidation": "integer",
      "placeholder": "Mobile number" },
    { "name": "Chat", "kind": "scrollView", "content": "Content",
      "children": [ { "name": "Content", "kind": "panel", "rect": { "size": [600, 2000] },
                      "verticalLayout": { "spacing": 8, "padding": [4, 4], "fitHeight": false } } ] },
    { "name": "Lobbies", "kind": "recycledList", "cellTemplate": "Row", "spacing": 10,
      "children": [ { "name": "Row", "kind": "panel" } ] },
    { "name": "Toast", "kind": "panel", "active": false, "persistent": true, "scale": [2, 2],
      "fadeGroup": { "alpha": 0, "blocksRaycasts": false }, "canvas": { "overrideSorting": true, "sortingOrder": 50 } }
  ]
})";

// The loader keeps a pointer to the registry, so the registry is declared first. "badge" is
// registered in the constructor body, after the loader was built, and still takes part in each
// load.
class LayoutLoaderTest : public ::testing::Test {
 protected:
  LayoutLoaderTest() {
    // A factory returns nothing on success or the text of the fault, which the loader prefixes
    // with the node's path and the component's name. The settings are checked before the component
    // is added, so a refused badge leaves none on the node.
    registry.Register("badge", [](Node& node, const nlohmann::json& settings) -> std::optional<std::string> {
      if (!settings.is_object() || !settings.contains("label")) return "needs a label";
      node.AddComponent<Badge>().label = settings["label"].get<std::string>();
      return std::nullopt;
    });
  }
  // The document is named "Test" here, so expected messages start with that word.
  std::vector<std::string> ErrorsOf(const std::string& text) { return loader.LoadText(text, "Test").errors; }

  Runtime runtime;
  ComponentRegistry registry;
  LayoutLoader loader{&registry};
};

TEST_F(LayoutLoaderTest, BuildsTheTreeWithEveryKindAndItsSettings) {
  LayoutResult result = loader.LoadText(kHome, "HomeScene");
  // The streamed front() is evaluated only when the assertion fails, and then the list has an
  // entry.
  ASSERT_TRUE(result.errors.empty()) << result.errors.front();
  Layout& layout = *result.layout;
  // Toast is the one node marked persistent. It is still found on the stage by its path after
  // AttachTo.
  ASSERT_EQ(layout.persistent.size(), 1u);
  layout.AttachTo(runtime.stage().SceneRoot());
  Stage& stage = runtime.stage();

  // The anchors span the full 1920 width and sit on the top edge at 1080. With the pivot at the
  // top, the 120 of height hangs below it, so the lower edge is at 1080 - 120 = 960.
  EXPECT_EQ(stage.Find("Header")->WorldRect(), (Rect{0.0F, 960.0F, 1920.0F, 120.0F}));
  const Text& coins = *stage.Find("Header/Coins")->GetComponent<Text>();
  EXPECT_EQ(coins.text, "1.5K");
  EXPECT_EQ(coins.alignment, TextAlignment::Right);
  EXPECT_EQ(coins.color, (Color{1.0F, 0.8F, 0.0F, 1.0F}));
  EXPECT_FLOAT_EQ(stage.Find("Header/Ring")->GetComponent<Image>()->fillAmount(), 0.25F);
  EXPECT_FALSE(stage.Find("Header/Ring")->GetComponent<Image>()->raycastTarget);
  EXPECT_EQ(stage.Find("Header/Ring")->GetComponent<Image>()->fillMethod, FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(stage.Find("Chat/Content")->GetComponent<VerticalLayout>()->spacing, 8.0F);
  EXPECT_FALSE(stage.Find("Header/Play")->GetComponent<Button>()->interactable());
  // The button kind brings an Image of its own, though the document asks for none.
  EXPECT_NE(stage.Find("Header/Play")->GetComponent<Image>(), nullptr);
  EXPECT_EQ(stage.Find("Header/Play")->GetComponent<Badge>()->label, "new");

  auto* group = stage.Find("Modes")->GetComponent<ToggleGroup>();
  EXPECT_EQ(group->toggles().size(), 2u);
  EXPECT_TRUE(stage.Find("Modes/Tv3/Check")->ActiveSelf());  // each toggle's check mark shows its state
  EXPECT_FALSE(stage.Find("Modes/Tv4/Check")->ActiveSelf());
  // The click lands on Tv4 alone. Tv3 is switched off by the group they share, and its check mark
  // follows.
  stage.Find("Modes/Tv4")->GetComponent<Toggle>()->Click();
  EXPECT_FALSE(stage.Find("Modes/Tv3")->GetComponent<Toggle>()->isOn());
  EXPECT_FALSE(stage.Find("Modes/Tv3/Check")->ActiveSelf());
  EXPECT_TRUE(stage.Find("Modes/Tv4/Check")->ActiveSelf());

  EXPECT_FLOAT_EQ(stage.Find("Volume")->GetComponent<Slider>()->value(), 4.0F);
  const InputField& mobile = *stage.Find("Mobile")->GetComponent<InputField>();
  EXPECT_EQ(mobile.characterLimit(), 10);
  EXPECT_EQ(mobile.characterValidation, CharacterValidation::Integer);
  // "content" is resolved to the node itself, so the view and the path lookup must give the same
  // object.
  EXPECT_EQ(stage.Find("Chat")->GetComponent<ScrollView>()->content(), stage.Find("Chat/Content"));
  EXPECT_FALSE(stage.Find("Lobbies/Row")->ActiveSelf());  // the row template stays hidden

  Node& toast = *stage.Find("Toast");
  EXPECT_FALSE(toast.ActiveSelf());
  // A scale given as two numbers leaves z at 0, not 1.
  EXPECT_EQ(toast.LocalScale(), (Vec3{2.0F, 2.0F, 0.0F}));
  EXPECT_FLOAT_EQ(toast.GetComponent<FadeGroup>()->alpha(), 0.0F);
  EXPECT_EQ(toast.GetComponent<Canvas>()->sortingOrder, 50);
}

TEST_F(LayoutLoaderTest, ListsEveryFaultWithItsPathAndBuildsNothing) {
  // Several entries carry more than one fault. Bar's anchorMin of 1.5 is outside 0..1 and also
  // above its anchorMax of 1, so it is reported twice. The first Close has an unknown kind but
  // still takes its name, which makes the later Close a duplicate. Extra has no kind, yet its
  // components are checked all the same.
  LayoutResult result = loader.LoadText(R"({ "nodes": [
      { "name": "Panel", "kind": "panel", "children": [
          { "name": "Close", "kind": "buton" },
          { "kind": "text" },
          { "name": "Close", "kind": "image" },
          { "name": "Bar", "kind": "image", "rect": { "anchorMin": [0, 1.5], "anchorMax": [0, 1], "size": [-5, 10] } },
          { "name": "Label", "kind": "text", "fontSize": "big", "color": [2, 0, 0] },
          { "name": "Sound", "kind": "toggle", "group": "Nowhere", "graphic": "Tick" },
          { "name": "List", "kind": "scrollView", "content": "Missing" },
          { "name": "Extra", "components": { "sparkle": {}, "badge": {} } }
      ] }
  ] })",
                                        "HomeScene");
  // A single fault is enough to withhold the tree, even though Panel itself is valid.
  EXPECT_FALSE(result.layout.has_value());
  // The order is part of the check. The faults of "group" and "content" come after those of all
  // the other nodes, while a bad "graphic" is reported along with its own node. A nameless node
  // appears by its index, [1]. "badge" comes before "sparkle" although the document lists them the
  // other way round.
  EXPECT_EQ(result.errors, (std::vector<std::string>{
                               "HomeScene/Panel/Close: unknown kind \"buton\"",
                               "HomeScene/Panel/[1]: missing name",
                               "HomeScene/Panel/Close: duplicate name among its siblings",
                               "HomeScene/Panel/Bar rect: \"anchorMin\" must lie in 0..1",
                               "HomeScene/Panel/Bar rect: \"anchorMin\" must not exceed \"anchorMax\"",
                               "HomeScene/Panel/Bar rect: \"size\" must not be negative",
                               "HomeScene/Panel/Label: \"color\" channels must lie in 0..1",
                               "HomeScene/Panel/Label: \"fontSize\" must be a number",
                               "HomeScene/Panel/Sound: \"graphic\" names no child \"Tick\"",
                               "HomeScene/Panel/Extra: missing kind",
                               "HomeScene/Panel/Extra: badge: needs a label",
                               "HomeScene/Panel/Extra: unknown component \"sparkle\"",
                               "HomeScene/Panel/Sound: \"group\" names no toggleGroup \"Nowhere\"",
                               "HomeScene/Panel/List: \"content\" names no child \"Missing\"",
                           }));
}

TEST_F(LayoutLoaderTest, RefusesDocumentsThatAreNotLayouts) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each document has a single fault and must give exactly one message, so a fault may not set off
  // further ones. A "nodes" or "children" value of the wrong type is reported at its owner, a bad
  // entry at its index.
  const Case cases[] = {
      {"{ \"nodes\": [", "Test: the layout is not valid JSON"},
      {"[1, 2]", "Test: a layout is a JSON object"},
      {"{ \"nodes\": {} }", "Test: \"nodes\" must be a list"},
      {"{ \"nodes\": [ 5 ] }", "Test/[0]: a node is a JSON object"},
      {"{ \"nodes\": [ { \"name\": \"A\", \"kind\": \"panel\", \"children\": 3 } ] }",
       "Test/A: \"children\" must be a list"},
      {"{ \"nodes\": [ { \"name\": \"A/B\", \"kind\": \"panel\" } ] }", "Test/A/B: a name cannot contain \"/\""},
      {"{ \"nodes\": [ { \"name\": \"A\", \"kind\": \"panel\", \"rect\": { \"pos\": [1, \"2\"] } } ] }",
       "Test/A rect: \"pos\" must be a list of 2 or 3 numbers"},
      {"{ \"nodes\": [ { \"name\": \"A\", \"kind\": \"inputField\", \"characterLimit\": -1 } ] }",
       "Test/A: \"characterLimit\" must be a whole number of at least 0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorsOf(c.text), std::vector<std::string>{c.error}) << c.text;
  }

  std::string deep = R"({ "name": "N", "kind": "panel" })";
  // Wraps the node from the inside out: 200 rounds around the innermost one make 201 levels, well
  // above the 64 allowed.
  for (int level = 0; level < 200; ++level) deep = R"({ "name": "N", "kind": "panel", "children": [ )" + deep + " ] }";
  const auto errors = ErrorsOf("{ \"nodes\": [ " + deep + " ] }");
  // The loader stops descending at the limit, so the excess gives one error and not one for each
  // level beyond it.
  ASSERT_EQ(errors.size(), 1u);
  // Only this part is compared, because the message also carries the long path to the node.
  EXPECT_NE(errors[0].find("nest deeper than 64 levels"), std::string::npos);
}

// Names must be unique among siblings only, as a path still tells the two labels apart.
TEST_F(LayoutLoaderTest, SameNameUnderDifferentParentsIsFine) {
  EXPECT_TRUE(ErrorsOf(R"({ "nodes": [
      { "name": "A", "kind": "panel", "children": [ { "name": "Label", "kind": "text" } ] },
      { "name": "B", "kind": "panel", "children": [ { "name": "Label", "kind": "text" } ] } ] })")
                  .empty());
}

}  // namespace
}  // namespace tarvolo::runtime
