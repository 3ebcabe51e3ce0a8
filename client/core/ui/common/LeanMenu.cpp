/*
 * Opens a popup as a menu by giving it a canvas that sorts above the rest and putting a blocker
 * just below it; a click on the blocker closes the menu. Popup and blocker are each held as a
 * pointer with a lifetime token, because their nodes can be destroyed elsewhere. The accessors
 * return null once the token has ended, so the other methods go through them.
 */
#include "client/core/ui/common/LeanMenu.h"

#include "client/core/runtime/Diagnostics.h"
#include "client/core/runtime/Node.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/Canvas.h"
#include "client/core/runtime/widgets/Image.h"
#include "client/core/ui/common/LeanPopup.h"

namespace tarvolo {
namespace {

// Among the popup's enclosing canvases: the first root canvas, else the outermost.
runtime::Canvas* RootCanvasAbove(const runtime::Node& node) {
  const std::vector<runtime::Canvas*> canvases = node.GetComponentsInParent<runtime::Canvas>();
  for (runtime::Canvas* canvas : canvases) {
    if (canvas->IsRootCanvas()) return canvas;
  }
  return canvases.empty() ? nullptr : canvases.back();
}

}  // namespace

LeanPopup* LeanMenu::popup() const { return popupAlive_.Alive() ? popup_ : nullptr; }

// Pointer and token must change together, or popup() would judge one popup by the lifetime of
// another.
void LeanMenu::SetPopup(LeanPopup* popup) {
  popup_ = popup;
  popupAlive_ = popup ? popup->node().Token() : runtime::LifetimeToken{};
}

runtime::Node* LeanMenu::blocker() const { return blockerAlive_.Alive() ? blocker_ : nullptr; }

void LeanMenu::Start() {
  // A popup set before Start is kept; otherwise the first one found among the node and its
  // children is used.
  if (!popup()) SetPopup(node().GetComponentInChildren<LeanPopup>());
}

void LeanMenu::OpenMenu() {
  LeanPopup* shown = popup();
  if (!shown) {
    runtime::ReportFailure("Popup null");
    return;
  }
  runtime::Canvas* root = RootCanvasAbove(shown->node());
  // Without an enclosing canvas there is no sorting layer to take and no parent for the blocker,
  // so the menu stays closed.
  if (!root) return;

  runtime::Node& popupNode = shown->node();
  auto* canvas = popupNode.GetComponent<runtime::Canvas>();
  // The added canvas stays on the popup after closing, and later openings find and reuse it.
  if (!canvas) canvas = &popupNode.AddComponent<runtime::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingLayerName = root->sortingLayerName;
  canvas->sortingOrder = kMenuSortingOrder;
  canvas->receivesTouches = true;

  // Opening an open menu again keeps the existing blocker instead of stacking a second. It sorts
  // at 30000 - 1 = 29999, above the screen but under the popup.
  if (!blocker()) CreateBlocker(root->node(), root->sortingLayerName, kMenuSortingOrder - 1);
  shown->OpenTween();
}

void LeanMenu::CreateBlocker(runtime::Node& rootCanvasNode, const std::string& sortingLayer, int sortingOrder) {
  runtime::Node& created = rootCanvasNode.CreateChild("Blocker");
  runtime::RectTransform rect;
  // Anchors from 0 to 1 with no extra size stretch the blocker over its whole parent.
  rect.anchorMin = {0.0F, 0.0F};
  rect.anchorMax = {1.0F, 1.0F};
  rect.sizeDelta = {};
  created.SetRect(rect);

  auto& canvas = created.AddComponent<runtime::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingLayerName = sortingLayer;
  canvas.sortingOrder = sortingOrder;
  canvas.receivesTouches = true;

  auto& image = created.AddComponent<runtime::Image>();
  image.color = runtime::Color{0.0F, 0.0F, 0.0F, 0.0F};

  auto& button = created.AddComponent<runtime::Button>();
  // The blocker hangs under the root canvas, not under the menu, so it can outlive the menu; the
  // token keeps a late click from using a destroyed one.
  const runtime::LifetimeToken menuAlive = node().Token();
  button.onClick.AddListener([this, menuAlive] {
    if (menuAlive.Alive()) CloseMenu();
  });

  blocker_ = &created;
  blockerAlive_ = created.Token();
}

void LeanMenu::CloseMenu() {
  LeanPopup* shown = popup();
  if (!shown) {
    runtime::ReportFailure("Popup null");
    return;
  }
  // The popup returns to its normal sorting as the closing animation begins, not when it ends.
  if (auto* canvas = shown->node().GetComponent<runtime::Canvas>()) canvas->overrideSorting = false;
  if (runtime::Node* existing = blocker()) existing->Destroy();
  blocker_ = nullptr;
  blockerAlive_ = {};
  shown->CloseTween();
}

}  // namespace tarvolo
