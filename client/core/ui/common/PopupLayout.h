#pragma once
// Lets layouts declare popups and menus under "components":
//   "leanMovePopup": { "isOpen": false, "animTime": 0.3, "curveType": "easeOutBack",
//                      "movePosType": "Anchored_UI", "openPos": [0, 0], "closePos": [0, -1200] }
//   "leanScalePopup": { "openSize": [1, 1, 1], "closeSize": [0, 0, 0] }
//   "leanCanvasGroupPopup": { "openAlpha": 1, "closeAlpha": 0 }
//   "leanPopup": { }          "leanMenu": { "popup": "Panel" }   (a path below the menu; optional)

namespace tarvolo::runtime {
class ComponentRegistry;
class Runtime;
}  // namespace tarvolo::runtime

namespace tarvolo {

void RegisterPopupComponents(runtime::ComponentRegistry& registry, runtime::Runtime& runtime);

}  // namespace tarvolo
