/*
 * Drives a LeanMenu over a headless scene and checks how it stacks its popup, the touch blocker
 * and the screen below. The constructor builds the node tree and runs the starts, so each test
 * begins with a menu that has already found its popup. Opening is then observed through canvas
 * sorting orders and hit tests, closing through a simulated tap on the blocker. Animations advance
 * only when a test moves the runtime's clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/runtime/Diagnostics.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/runtime/widgets/Canvas.h"
#include "client/core/runtime/widgets/Image.h"
#include "client/core/ui/common/LeanMenu.h"
#include "client/core/ui/common/LeanScalePopup.h"

namespace tarvolo {
namespace {

using std::chrono::milliseconds;

// A menu node holding a scale popup with a visible panel, beside a full-screen button underneath.
class LeanMenuTest : public ::testing::Test {
 protected:
  LeanMenuTest() {
    runtime::Node& scene = runtime.stage().SceneRoot();
    runtime::Node& underneath = scene.CreateChild("Underneath");
    underneath.SetSize({runtime::kDesignWidth, runtime::kDesignHeight});
    underneath.AddComponent<runtime::Image>();

    runtime::Node& menuNode = scene.CreateChild("Menu");
    menuNode.SetSize({runtime::kDesignWidth, runtime::kDesignHeight});
    menu = &menuNode.AddComponent<LeanMenu>();
    runtime::Node& panel = menuNode.CreateChild("Panel");
    panel.SetSize({600.0F, 400.0F});
    panel.AddComponent<runtime::Image>();
    popup = &panel.AddComponent<LeanScalePopup>(runtime);
    // The popup was attached after the menu, so the menu can find it only once the starts run; no
    // test could open the menu before this.
    runtime.stage().RunPendingStarts();
  }

  // Searches the direct children of the scene root by name. The pointers do not own their nodes
  // and must not be used after the menu has closed.
  std::vector<runtime::Node*> Blockers() {
    std::vector<runtime::Node*> found;
    for (const auto& child : runtime.stage().SceneRoot().Children()) {
      if (child->Name() == "Blocker") found.push_back(child.get());
    }
    return found;
  }

  runtime::Runtime runtime;
  LeanMenu* menu = nullptr;
  LeanScalePopup* popup = nullptr;
};

TEST_F(LeanMenuTest, TakesThePopupBelowItWhenNoneIsSet) { EXPECT_EQ(menu->popup(), popup); }

TEST_F(LeanMenuTest, OpeningPutsThePopupOnTopWithAStretchedTransparentBlockerJustBelowIt) {
  menu->OpenMenu();
  EXPECT_TRUE(popup->isOpen);
  const auto* popupCanvas = popup->node().GetComponent<runtime::Canvas>();
  ASSERT_NE(popupCanvas, nullptr);
  EXPECT_TRUE(popupCanvas->overrideSorting);
  EXPECT_EQ(popupCanvas->sortingOrder, 30000);

  ASSERT_EQ(Blockers().size(), 1u);
  runtime::Node& blocker = *Blockers()[0];
  EXPECT_EQ(blocker.WorldRect(), (runtime::Rect{0.0F, 0.0F, runtime::kDesignWidth, runtime::kDesignHeight}));
  EXPECT_EQ(blocker.GetComponent<runtime::Canvas>()->sortingOrder, 29999);
  EXPECT_EQ(blocker.GetComponent<runtime::Image>()->color, (runtime::Color{0.0F, 0.0F, 0.0F, 0.0F}));

  // Front to back: the popup, then the blocker, then what was on screen.
  runtime.Advance(milliseconds(300));
  // After 300 ms the panel has grown to its full size; the first point lies on it, the second
  // beside it, where the blocker catches the touch.
  EXPECT_EQ(runtime.stage().HitTest({960.0F, 540.0F}), &popup->node());
  EXPECT_EQ(runtime.stage().HitTest({10.0F, 10.0F}), &blocker);
}

TEST_F(LeanMenuTest, OpeningTwiceLeavesOneBlockerAndTouchingItClosesTheMenu) {
  menu->OpenMenu();
  menu->OpenMenu();
  ASSERT_EQ(Blockers().size(), 1u);
  runtime.Advance(milliseconds(300));

  EXPECT_EQ(runtime.input().Tap({10.0F, 10.0F}), Blockers()[0]);
  // The tap removes the blocker at once, although the popup still needs 300 ms to shrink.
  EXPECT_TRUE(Blockers().empty());
  EXPECT_EQ(menu->blocker(), nullptr);
  EXPECT_FALSE(popup->isOpen);
  // The sorting override goes when the closing starts, not when the shrinking ends.
  EXPECT_FALSE(popup->node().GetComponent<runtime::Canvas>()->overrideSorting);
  runtime.Advance(milliseconds(300));
  EXPECT_EQ(popup->node().LocalScale(), popup->closeSize);
  EXPECT_EQ(runtime.stage().HitTest({10.0F, 10.0F})->Name(), "Underneath");
}

TEST_F(LeanMenuTest, WithoutAPopupOpeningAndClosingOnlyLog) {
  runtime::Node& lonely = runtime.stage().SceneRoot().CreateChild("Lonely");
  auto& empty = lonely.AddComponent<LeanMenu>();
  runtime.stage().RunPendingStarts();
  std::vector<std::string> lines;
  runtime::FailureSink previous = runtime::SetFailureSink([&](std::string_view line) { lines.emplace_back(line); });
  empty.OpenMenu();
  empty.CloseMenu();
  // The sink writes to lines by reference, so the previous one must be back before lines goes out
  // of scope.
  runtime::SetFailureSink(previous);
  // One line comes from each of the two calls.
  EXPECT_EQ(lines, (std::vector<std::string>{"Popup null", "Popup null"}));
  EXPECT_TRUE(Blockers().empty());
}

}  // namespace
}  // namespace tarvolo
