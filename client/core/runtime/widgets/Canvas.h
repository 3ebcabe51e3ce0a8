#pragma once
// A drawing canvas: a node whose subtree is drawn as one layer. A canvas that overrides sorting is drawn by its
// own sorting order instead of its place in the tree; one without an enclosing canvas is a root canvas.

#include <memory>
#include <string>
#include <string_view>

#include "client/core/runtime/Component.h"
#include "client/core/runtime/DrawnState.h"

namespace tarvolo::runtime {

class Canvas : public Component {
 public:
  static constexpr std::string_view kKind = "canvas";
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Canvas>(*this); }
  // Where the canvas sorts its nodes among the others.
  void AddDrawnState(DrawnState& state) const override { state.Add(kKind).Add(overrideSorting).Add(sortingOrder); }
  bool overrideSorting = false;
  int sortingOrder = 0;
  std::string sortingLayerName = "Default";
  // Whether touches reach the canvas's nodes at all.
  bool receivesTouches = true;

  bool IsRootCanvas() const;
  // The canvas that decides how `node` is sorted: the nearest one that overrides sorting or is a root.
  static const Canvas* SortingCanvasOf(const Node& node);
};

}  // namespace tarvolo::runtime
