/*
 * Walks up the node tree to tell which canvas governs a node's sorting.
 */
#include "client/core/runtime/widgets/Canvas.h"

#include "client/core/runtime/Node.h"

namespace tarvolo::runtime {

bool Canvas::IsRootCanvas() const {
  for (const Node* above = node().Parent(); above; above = above->Parent()) {
    if (above->GetComponent<Canvas>()) return false;
  }
  return true;
}

const Canvas* Canvas::SortingCanvasOf(const Node& node) {
  for (const Node* current = &node; current; current = current->Parent()) {
    const Canvas* canvas = current->GetComponent<Canvas>();
    // A nested canvas that doesn't override sorting is passed over, leaving the decision to one
    // further up.
    if (canvas && (canvas->overrideSorting || canvas->IsRootCanvas())) return canvas;
  }
  return nullptr;
}

}  // namespace tarvolo::runtime
