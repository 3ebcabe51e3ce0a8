/*
 * Routes pointer, key and text input to the components of the stage's nodes. Taps and drag starts
 * share one upward search for a receiver, and a shortcut press ends in the same Click as a tap.
 * The drag target and the focused field are kept as raw pointers beside lifetime tokens, which are
 * checked before the pointers are followed. Key releases gather between frames and become readable
 * once BeginFrame runs.
 */
#include "client/core/runtime/Input.h"

#include <array>

#include "client/core/runtime/Node.h"
#include "client/core/runtime/Stage.h"
#include "client/core/runtime/widgets/InputField.h"
#include "client/core/runtime/widgets/KeyShortcut.h"
#include "client/core/runtime/widgets/Selectable.h"

namespace tarvolo::runtime {
namespace {

// The nearest node wins, and on it the first enabled component of the wanted type; disabled ones
// are passed over.
template <class Receiver>
std::pair<Receiver*, Node*> FindReceiver(Node& start) {
  for (Node* node = &start; node; node = node->Parent()) {
    for (const auto& component : node->Components()) {
      if (!component->IsEnabled()) continue;
      if (auto* receiver = dynamic_cast<Receiver*>(component.get())) return {receiver, node};
    }
  }
  return {nullptr, nullptr};
}

// Where a key press lands on a control: its centre and the middles of its four quarters, so a control partly
// covered (a card fanned under the next one) is still reached where it shows.
std::array<Vec2, 5> PressPoints(const Rect& box) {
  const float left = box.x + box.width * 0.25F;
  const float right = box.x + box.width * 0.75F;
  const float bottom = box.y + box.height * 0.25F;
  const float top = box.y + box.height * 0.75F;
  return {Vec2{box.x + box.width / 2.0F, box.y + box.height / 2.0F}, Vec2{left, bottom}, Vec2{left, top},
          Vec2{right, bottom}, Vec2{right, top}};
}

}  // namespace

Node* Input::Tap(Vec2 point) {
  Node* hit = stage_.HitTest(point);
  if (!hit) {
    Focus(nullptr);
    return nullptr;
  }
  auto [receiver, owner] = FindReceiver<ClickReceiver>(*hit);
  if (!receiver) {
    Focus(nullptr);
    return nullptr;
  }
  return Click(*owner, point) ? owner : nullptr;
}

bool Input::Click(Node& node, Vec2 point) {
  auto [receiver, owner] = FindReceiver<ClickReceiver>(node);
  auto* field = owner ? owner->GetComponent<InputField>() : nullptr;
  // Any other field loses focus before the receiver runs, and also when no receiver is found.
  if (field != FocusedField()) Focus(nullptr);
  if (!receiver) return false;
  const bool acted = receiver->OnPointerClick(PointerEvent{point, {}, point});
  // Tracks the field only if the click left it focused.
  if (acted && field && field->isFocused()) Focus(field);
  return acted;
}

bool Input::BeginDrag(Vec2 point) {
  Node* hit = stage_.HitTest(point);
  return hit && BeginDrag(*hit, point);
}

bool Input::BeginDrag(Node& node, Vec2 point) {
  // A drag still running is ended at its last position, so its receiver gets OnEndDrag before
  // another drag starts.
  if (IsDragging()) EndDrag(drag_.position);
  auto [receiver, owner] = FindReceiver<DragReceiver>(node);
  if (!receiver) return false;
  dragReceiver_ = receiver;
  dragAlive_ = owner->Token();
  drag_ = PointerEvent{point, {}, point};
  receiver->OnBeginDrag(drag_);
  return true;
}

void Input::Drag(Vec2 point) {
  if (!IsDragging()) return;
  drag_.delta = point - drag_.position;
  drag_.position = point;
  dragReceiver_->OnDrag(drag_);
}

void Input::EndDrag(Vec2 point) {
  if (!IsDragging()) {
    dragReceiver_ = nullptr;
    return;
  }
  drag_.delta = point - drag_.position;
  drag_.position = point;
  DragReceiver* receiver = dragReceiver_;
  // Cleared before the callback, so IsDragging is already false inside OnEndDrag and a drag begun
  // there is not wiped.
  dragReceiver_ = nullptr;
  receiver->OnEndDrag(drag_);
}

bool Input::IsDragging() const { return dragReceiver_ && dragAlive_.Alive(); }

void Input::KeyDown(Key key) {
  const bool repeated = held_.contains(key);
  held_.insert(key);
  if (InputField* field = FocusedField()) {
    if (key == Key::Backspace) field->Backspace();
    if (key == Key::Enter) field->Submit();
    // A focused field keeps every key but Back from the shortcuts.
    if (key != Key::Back) return;
  }
  if (!repeated && PressShortcut(key)) takenByShortcut_.insert(key);
}

void Input::KeyUp(Key key) {
  held_.erase(key);
  if (takenByShortcut_.erase(key) == 0) releasedPending_.insert(key);
}

bool Input::PressShortcut(Key key) {
  const std::vector<Node*> order = stage_.DrawOrder();
  // Walks the draw order from its end, because what is drawn last lies in front.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Node& node = **it;
    const auto* shortcut = node.GetComponent<KeyShortcut>();
    if (!shortcut || !shortcut->IsEnabled() || shortcut->key() != key) continue;
    const auto* control = node.GetComponent<Selectable>();
    if (control && !control->IsInteractable()) continue;
    for (const Vec2 point : PressPoints(node.WorldRect())) {
      const Node* hit = stage_.HitTest(point);
      // A point counts only if this node or a descendant is hit there, and the first such point
      // decides, even when the click is refused. With all five points covered, the search moves on
      // to the next node.
      if (hit && (hit == &node || hit->IsDescendantOf(node))) return Click(node, point);
    }
  }
  return false;
}

void Input::TextInput(std::string_view utf8) {
  if (InputField* field = FocusedField()) field->Type(utf8);
}

InputField* Input::FocusedField() const {
  return focused_ && focusedAlive_.Alive() && focused_->isFocused() ? focused_ : nullptr;
}

void Input::Focus(InputField* field) {
  // The old field is told first, while the stored pointer still names it.
  if (InputField* current = FocusedField(); current && current != field) current->SetFocused(false);
  focused_ = field;
  focusedAlive_ = field ? field->node().Token() : LifetimeToken{};
}

void Input::BeginFrame() {
  releasedThisFrame_ = std::move(releasedPending_);
  // A moved-from set has unspecified contents, so it is emptied explicitly.
  releasedPending_.clear();
}

}  // namespace tarvolo::runtime
