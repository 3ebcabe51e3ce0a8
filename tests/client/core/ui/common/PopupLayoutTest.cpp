/*
 * Loads scenes from JSON text and checks that popup and menu components are built with the
 * settings written there. The fixture registers the popup components, a test stores a layout under
 * a scene name, and LoadScene builds the nodes, applies the settings and starts the components.
 * Its result is a list of faults, empty on success. The first test goes on to use the loaded menu
 * with taps, the second compares the fault texts word for word.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/runtime/Runtime.h"
#include "client/core/runtime/SceneManager.h"
#include "client/core/runtime/widgets/FadeGroup.h"
#include "client/core/ui/common/LeanCanvasGroupPopup.h"
#include "client/core/ui/common/LeanMenu.h"
#include "client/core/ui/common/LeanMovePopup.h"
#include "client/core/ui/common/LeanScalePopup.h"
#include "client/core/ui/common/PopupLayout.h"

namespace tarvolo {
namespace {

using std::chrono::milliseconds;

class PopupLayoutTest : public ::testing::Test {
 protected:
  // The registry has to know the popup components before a scene is loaded, since the layouts name
  // them by key.
  PopupLayoutTest() { RegisterPopupComponents(registry, runtime); }

  runtime::Runtime runtime;
  runtime::ComponentRegistry registry;
  runtime::MemoryLayoutSource layouts;
  // Declared last because it is built from the three members above and must be destroyed before
  // them.
  runtime::SceneManager scenes{runtime, layouts, &registry};
};

TEST_F(PopupLayoutTest, LaidOutPopupsTakeTheirSettingsAndStartStateWhenTheSceneLoads) {
  layouts.Set("HomeScene", R"({ "nodes": [
      { "name": "Settings", "kind": "panel", "rect": { "size": [800, 600] },
        "components": { "leanMovePopup": { "movePosType": "Anchored_UI", "openPos": [0, 0],
                                           "closePos": [0, -1200], "animTime": 0.5, "curveType": "easeOutBack" } } },
      { "name": "Toast", "kind": "panel",
        "components": { "leanCanvasGroupPopup": { "isOpen": true, "openAlpha": 0.9 } } },
      { "name": "Menu", "kind": "panel", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1] },
        "components": { "leanMenu": { "popup": "Box" } },
        "children": [ { "name": "Box", "kind": "image", "rect": { "size": [300, 300] },
                        "components": { "leanScalePopup": { "closeSize": [0, 0, 1] } } } ] } ] })");
  ASSERT_TRUE(scenes.LoadScene("HomeScene").empty());

  auto* settings = runtime.stage().Find("Settings")->GetComponent<LeanMovePopup>();
  EXPECT_FLOAT_EQ(settings->animTime, 0.5F);
  EXPECT_EQ(settings->curveType, runtime::Ease::OutBack);
  // Not laid out open, so the start has already moved it to closePos; the two numbers in the
  // layout leave z at 0.
  EXPECT_EQ(settings->node().AnchoredPosition(), (runtime::Vec3{0.0F, -1200.0F, 0.0F}));
  auto* toast = runtime.stage().Find("Toast")->GetComponent<LeanCanvasGroupPopup>();
  EXPECT_TRUE(toast->isOpen);
  // A group popup that starts open gets full alpha, not the openAlpha of 0.9 from the layout.
  EXPECT_FLOAT_EQ(toast->group().alpha(), 1.0F);

  auto* menu = runtime.stage().Find("Menu")->GetComponent<LeanMenu>();
  auto* box = runtime.stage().Find("Menu/Box")->GetComponent<LeanScalePopup>();
  // The layout gives just the name "Box", which is looked up below the menu's node.
  EXPECT_EQ(menu->popup(), box);
  EXPECT_EQ(box->node().LocalScale(), (runtime::Vec3{0.0F, 0.0F, 1.0F}));
  menu->OpenMenu();
  runtime.Advance(milliseconds(300));
  // The tap lands on the box, which covers the blocker at this point, so the menu stays open.
  EXPECT_EQ(runtime.input().Tap({960.0F, 540.0F}), nullptr);  // the box itself has no control
  EXPECT_NE(menu->blocker(), nullptr);
  // This point lies outside the box of 300 by 300, so the tap reaches the blocker and closes the
  // menu.
  runtime.input().Tap({5.0F, 5.0F});
  EXPECT_EQ(menu->blocker(), nullptr);
  // No time has to pass, because the scale kind gives up its open state when the closing starts.
  EXPECT_FALSE(box->isOpen);
}

TEST_F(PopupLayoutTest, BadPopupSettingsAreLayoutFaults) {
  // One fault per node: a wrong type, an unknown position kind, a number out of range, an unknown
  // curve and a name that matches no popup.
  layouts.Set("HomeScene", R"({ "nodes": [
      { "name": "A", "kind": "panel", "components": { "leanPopup": { "animTime": "slow" } } },
      { "name": "B", "kind": "panel", "components": { "leanMovePopup": { "movePosType": "Sideways" } } },
      { "name": "C", "kind": "panel", "components": { "leanCanvasGroupPopup": { "openAlpha": 3 } } },
      { "name": "D", "kind": "panel", "components": { "leanScalePopup": { "curveType": "wobbly" } } },
      { "name": "E", "kind": "panel", "components": { "leanMenu": { "popup": "Nothing" } } } ] })");
  // Loading does not stop at the first fault. It reports them in node order, each with scene,
  // node, component and setting, so a layout can be corrected in one go.
  EXPECT_EQ(scenes.LoadScene("HomeScene"),
            (std::vector<std::string>{
                "HomeScene/A: leanPopup: \"animTime\" must be a number of seconds from 0 to 60",
                "HomeScene/B: leanMovePopup: \"movePosType\" must be Anchored_UI, WorldPos or LocalPos (or 0, 1, 2)",
                "HomeScene/C: leanCanvasGroupPopup: \"openAlpha\" must be a number in 0..1",
                "HomeScene/D: leanScalePopup: \"curveType\" must name an easing curve",
                "HomeScene/E: leanMenu: \"popup\" must name a popup below the menu",
            }));
}

}  // namespace
}  // namespace tarvolo
