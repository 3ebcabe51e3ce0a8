#pragma once
// The entry points the front-end calls: taps, drags, keys and text, in design units. Taps and drag starts go
// to the node under the pointer (or a node named by the front-end), then up its parents to the first node with
// a receiver. A key press works the front-most reachable control with that key as its shortcut (a focused text
// field takes Enter and Backspace first, and the keys that type); the release of a key no shortcut took is kept
// for the frame that follows it, so per-frame code can ask for it.

#include <set>
#include <string_view>

#include "client/core/runtime/Geometry.h"
#include "client/core/runtime/Key.h"
#include "client/core/runtime/Lifetime.h"
#include "client/core/runtime/PointerEvents.h"

namespace tarvolo::runtime {

class InputField;
class Node;
class Stage;

class Input {
 public:
  explicit Input(Stage& stage) : stage_(stage) {}

  // A tap at `point`: returns the node whose receiver took it, or null.
  Node* Tap(Vec2 point);
  // A tap on `node` itself (the front-end already knows what was touched). Returns whether a receiver acted.
  bool Click(Node& node, Vec2 point = {});

  // A drag: begins on the node under `point` (or on `node`), moves, ends. Returns whether a receiver took it.
  bool BeginDrag(Vec2 point);
  bool BeginDrag(Node& node, Vec2 point);
  void Drag(Vec2 point);
  void EndDrag(Vec2 point);
  bool IsDragging() const;

  void KeyDown(Key key);
  void KeyUp(Key key);
  // True during the frame after the key was released.
  bool GetKeyUp(Key key) const { return releasedThisFrame_.contains(key); }
  bool GetKey(Key key) const { return held_.contains(key); }

  // Text typed by the user goes to the focused input field.
  void TextInput(std::string_view utf8);
  InputField* FocusedField() const;

  // The frame loop calls this at the start of every frame.
  void BeginFrame();

 private:
  void Focus(InputField* field);
  // Clicks the front-most reachable control whose shortcut is `key`; whether one acted.
  bool PressShortcut(Key key);

  Stage& stage_;
  DragReceiver* dragReceiver_ = nullptr;
  LifetimeToken dragAlive_;
  PointerEvent drag_{};
  InputField* focused_ = nullptr;
  LifetimeToken focusedAlive_;
  std::set<Key> held_;
  std::set<Key> takenByShortcut_;
  std::set<Key> releasedPending_;
  std::set<Key> releasedThisFrame_;
};

}  // namespace tarvolo::runtime
