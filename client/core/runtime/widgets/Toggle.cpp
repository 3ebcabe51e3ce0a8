/*
 * Switches toggles and keeps those in a group exclusive. SetState changes only the flag and the
 * mark, while SetIsOn adds the group rule and listeners. Toggle and group point at each other, so
 * joining, leaving and destruction update both sides.
 */
#include "client/core/runtime/widgets/Toggle.h"

#include <algorithm>
#include <utility>

#include "client/core/runtime/Node.h"

namespace tarvolo::runtime {

void Toggle::SetState(bool value) {
  isOn_ = value;
  if (graphic_.empty()) return;
  if (Node* mark = node().Find(graphic_)) mark->SetActive(value);
}

void Toggle::SetGraphic(std::string childName) {
  graphic_ = std::move(childName);
  SetState(isOn_);
}

void Toggle::SetIsOn(bool value) {
  if (isOn_ == value) return;
  SetState(value);
  // The others' listeners run before this toggle's own, and already see it on.
  if (value && group_) group_->TurnOthersOff(*this);
  onValueChanged.Invoke(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  SetState(value);
  if (value && group_) {
    for (Toggle* other : group_->toggles_) {
      // Goes round SetIsOn so that the others' listeners stay silent too.
      if (other != this) other->SetState(false);
    }
  }
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_ == group) return;
  if (group_) std::erase(group_->toggles_, this);
  group_ = group;
  if (!group_) return;
  group_->toggles_.push_back(this);
  // A toggle that joins while on wins over the members already on.
  if (isOn_) group_->TurnOthersOff(*this);
}

bool Toggle::Click() {
  if (!IsInteractable()) return false;
  // The tap counts as handled although nothing changes.
  if (isOn_ && group_ && !group_->allowSwitchOff) return true;
  SetIsOn(!isOn_);
  return true;
}

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::FirstActiveToggle() const {
  auto it = std::find_if(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
  return it == toggles_.end() ? nullptr : *it;
}

void ToggleGroup::SetAllTogglesOff() {
  // Iterates over a copy, because a listener may change the group's membership.
  const auto members = toggles_;
  for (Toggle* toggle : members) toggle->SetIsOn(false);
}

void ToggleGroup::TurnOthersOff(const Toggle& on) {
  const auto members = toggles_;
  for (Toggle* toggle : members) {
    if (toggle != &on && toggle->isOn_) toggle->SetIsOn(false);
  }
}

void ToggleGroup::OnDestroy() {
  // Clears the back pointers so that no toggle later reaches into a destroyed group.
  for (Toggle* toggle : toggles_) toggle->group_ = nullptr;
  toggles_.clear();
}

}  // namespace tarvolo::runtime
