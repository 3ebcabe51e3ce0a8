#pragma once
// What the input router hands to widgets: pointer positions in design units, and the two receiver interfaces
// a component implements to take taps and drags.

#include "client/core/runtime/Geometry.h"

namespace tarvolo::runtime {

class Node;

struct PointerEvent {
  Vec2 position;       // where the pointer is now
  Vec2 delta;          // movement since the previous drag event (zero for taps)
  Vec2 pressPosition;  // where the press or drag began
};

// Takes a tap. Returns true when it acted on it (a disabled button still takes the tap, and returns false).
class ClickReceiver {
 public:
  virtual ~ClickReceiver() = default;
  virtual bool OnPointerClick(const PointerEvent& event) = 0;
};

// Takes a drag from its beginning to its end.
class DragReceiver {
 public:
  virtual ~DragReceiver() = default;
  virtual void OnBeginDrag(const PointerEvent& event) = 0;
  virtual void OnDrag(const PointerEvent& event) = 0;
  virtual void OnEndDrag(const PointerEvent& event) = 0;
};

}  // namespace tarvolo::runtime
