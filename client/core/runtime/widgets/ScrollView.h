#pragma once
// A viewport over a larger content node: dragging moves the content within bounds. The normalised position
// follows the usual convention: vertical 1 at the top and 0 at the bottom, horizontal 0 at the left.
// The content is a child node whose rectangle is anchored to the viewport's top left.

#include <string_view>

#include "client/core/runtime/DrawnState.h"
#include "client/core/runtime/Geometry.h"
#include "client/core/runtime/Listeners.h"
#include "client/core/runtime/PointerEvents.h"
#include "client/core/runtime/widgets/Selectable.h"

namespace tarvolo::runtime {

class ScrollView : public Selectable, public DragReceiver {
 public:
  static constexpr std::string_view kKind = "scrollView";
  Listeners<Vec2> onValueChanged;
  // What lies inside shows only within the viewport: whether a node is a viewport changes what is drawn.
  void AddDrawnState(DrawnState& state) const override { state.Add(kKind); }
  bool horizontal = false;
  bool vertical = true;

  Node* content() const { return content_; }
  // Sets the content node (a child of the viewport) and anchors it to the viewport's top left.
  void SetContent(Node* content);

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

  void OnBeginDrag(const PointerEvent&) override {}
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent&) override {}

 protected:
  void OnDestroy() override { content_ = nullptr; }

 private:
  Vec2 ScrollRange() const;
  void MoveContentTo(Vec2 offset);

  Node* content_ = nullptr;
};

}  // namespace tarvolo::runtime
