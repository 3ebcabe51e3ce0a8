/*
 * Scrolls a child node inside this node's rectangle. The content's own anchored position is the
 * only record of the scroll, and normalised values are worked out from it on demand. Drags, code
 * and the first placement go through MoveContentTo, which clamps and notifies.
 */
#include "client/core/runtime/widgets/ScrollView.h"

#include <algorithm>

#include "client/core/runtime/Node.h"

namespace tarvolo::runtime {

void ScrollView::SetContent(Node* content) {
  // A node that is not a direct child counts as no content.
  content_ = content && content->Parent() == &node() ? content : nullptr;
  if (!content_) return;
  RectTransform& rect = content_->Rect();
  // Read before the anchors change, since the size delta is relative to them.
  const Vec2 size = content_->Size();
  rect.anchorMin = rect.anchorMax = {0.0F, 1.0F};
  rect.pivot = {0.0F, 1.0F};
  rect.sizeDelta = size;
  // Passes the current position back in, which clamps it to the range.
  MoveContentTo({-rect.anchoredPosition.x, rect.anchoredPosition.y});
}

// How far the content can move: its size beyond the viewport's, per axis.
Vec2 ScrollView::ScrollRange() const {
  if (!content_) return {};
  const Vec2 viewport = node().Size();
  const Vec2 size = content_->Size();
  return {std::max(0.0F, size.x - viewport.x), std::max(0.0F, size.y - viewport.y)};
}

// `offset` is how far the content is scrolled: x to the right edge, y down from the top.
void ScrollView::MoveContentTo(Vec2 offset) {
  if (!content_) return;
  const Vec2 range = ScrollRange();
  const Vec3 before = content_->AnchoredPosition();
  const Vec3 after{-std::clamp(offset.x, 0.0F, range.x), std::clamp(offset.y, 0.0F, range.y), before.z};
  // Dragging on past an end changes nothing, so listeners stay quiet.
  if (after == before) return;
  content_->SetAnchoredPosition(after);
  onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollView::normalizedPosition() const {
  if (!content_) return {0.0F, 1.0F};
  const Vec2 range = ScrollRange();
  const Vec3 position = content_->AnchoredPosition();
  const float x = range.x > 0.0F ? -position.x / range.x : 0.0F;
  // With a range of 200, a position of 50 gives 0.75. Content that fits reports 1, the top.
  const float y = range.y > 0.0F ? 1.0F - position.y / range.y : 1.0F;
  return {x, y};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  const Vec2 range = ScrollRange();
  MoveContentTo({std::clamp(position.x, 0.0F, 1.0F) * range.x, (1.0F - std::clamp(position.y, 0.0F, 1.0F)) * range.y});
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!content_ || !IsInteractable()) return;
  const Vec3 position = content_->AnchoredPosition();
  const float dx = horizontal ? event.delta.x : 0.0F;
  const float dy = vertical ? event.delta.y : 0.0F;
  // The x sign flips because content scrolled right has a negative position.
  MoveContentTo({-(position.x + dx), position.y + dy});
}

}  // namespace tarvolo::runtime
