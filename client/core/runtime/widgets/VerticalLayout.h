#pragma once
// Stacks a node's active children from its top down (each keeps its own height and is stretched across the
// node's width), and with fitHeight makes the node exactly as tall as the stack: a chat log, a list of bubbles.
// Rebuild() lays them out again after children were added, removed or resized.

#include <memory>
#include <string_view>

#include "client/core/runtime/Component.h"

namespace tarvolo::runtime {

class VerticalLayout : public Component {
 public:
  static constexpr std::string_view kKind = "verticalLayout";
  std::unique_ptr<Component> Clone() const override { return std::make_unique<VerticalLayout>(*this); }

  float spacing = 0.0F;
  float paddingTop = 0.0F;
  float paddingBottom = 0.0F;
  bool fitHeight = true;

  void Rebuild();
};

}  // namespace tarvolo::runtime
