#include "client/core/runtime/Input.h"

#include "client/core/runtime/Node.h"
#include "client/core/runtime/Stage.h"
#include "client/core/runtime/widgets/InputField.h"

namespace tarvolo::runtime {
namespace {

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
  if (field != FocusedField()) Focus(nullptr);
  if (!receiver) return false;
  const bool acted = receiver->OnPointerClick(PointerEvent{point, {}, point});
  if (acted && field && field->isFocused()) Focus(field);
  return acted;
}

bool Input::BeginDrag(Vec2 point) {
  Node* hit = stage_.HitTest(point);
  return hit && BeginDrag(*hit, point);
}

bool Input::BeginDrag(Node& node, Vec2 point) {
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
  dragReceiver_ = nullptr;
  receiver->OnEndDrag(drag_);
}

bool Input::IsDragging() const { return dragReceiver_ && dragAlive_.Alive(); }

void Input::KeyDown(Key key) {
  held_.insert(key);
  if (InputField* field = FocusedField()) {
    if (key == Key::Backspace) field->Backspace();
    if (key == Key::Enter) field->Submit();
  }
}

void Input::KeyUp(Key key) {
  held_.erase(key);
  releasedPending_.insert(key);
}

void Input::TextInput(std::string_view utf8) {
  if (InputField* field = FocusedField()) field->Type(utf8);
}

InputField* Input::FocusedField() const {
  return focused_ && focusedAlive_.Alive() && focused_->isFocused() ? focused_ : nullptr;
}

void Input::Focus(InputField* field) {
  if (InputField* current = FocusedField(); current && current != field) current->SetFocused(false);
  focused_ = field;
  focusedAlive_ = field ? field->node().Token() : LifetimeToken{};
}

void Input::BeginFrame() {
  releasedThisFrame_ = std::move(releasedPending_);
  releasedPending_.clear();
}

}  // namespace tarvolo::runtime
