/*
 * Walks the active children with a running offset y that starts at paddingTop; inactive children
 * take neither height nor spacing.
 */
#include "client/core/runtime/widgets/VerticalLayout.h"

#include "client/core/runtime/Node.h"

namespace tarvolo::runtime {

void VerticalLayout::Rebuild() {
  Node& self = node();
  float y = paddingTop;
  bool first = true;
  for (const auto& child : self.Children()) {
    if (!child->ActiveSelf()) continue;
    if (!first) y += spacing;
    first = false;
    const float height = child->Size().y;
    RectTransform& rect = child->Rect();
    rect.anchorMin = {0.0F, 1.0F};
    rect.anchorMax = {1.0F, 1.0F};
    rect.pivot = {0.5F, 1.0F};
    rect.sizeDelta = {0.0F, height};
    // y counts downwards but positions count upwards, hence the minus: with paddingTop 10, spacing
    // 5 and heights 20 and 30 the children land at -10 and -35, and y ends at 65.
    rect.anchoredPosition = {0.0F, -y, rect.anchoredPosition.z};
    y += height;
  }
  if (fitHeight) self.SetSize({self.Size().x, y + paddingBottom});
}

}  // namespace tarvolo::runtime
