#pragma once
// An on/off control, optionally in a group where at most one is on (and, unless the group allows switching off,
// exactly one once any is on).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/core/runtime/Listeners.h"
#include "client/core/runtime/PointerEvents.h"
#include "client/core/runtime/widgets/Selectable.h"

namespace tarvolo::runtime {

class ToggleGroup;

class Toggle : public Selectable, public ClickReceiver {
 public:
  static constexpr std::string_view kKind = "toggle";
  std::unique_ptr<Component> Clone() const override {
    auto copy = std::make_unique<Toggle>(*this);
    copy->group_ = nullptr;
    return copy;
  }
  Listeners<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Sets the state; the listeners run when it changes. Turning on a grouped toggle turns the others off.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  ToggleGroup* group() const { return group_; }
  void SetGroup(ToggleGroup* group);

  // The child (by name) that shows while the toggle is on and hides while it is off, such as a check mark;
  // none when empty. Kept by name, so that a copied toggle shows its own child.
  void SetGraphic(std::string childName);
  const std::string& graphic() const { return graphic_; }

  // A tap: flips the state when interactable (a grouped toggle that is on stays on unless the group allows
  // switching off). Returns whether it acted.
  bool Click();
  bool OnPointerClick(const PointerEvent&) override { return Click(); }

 protected:
  void OnDestroy() override { SetGroup(nullptr); }

 private:
  friend class ToggleGroup;
  void SetState(bool value);

  bool isOn_ = false;
  std::string graphic_;
  ToggleGroup* group_ = nullptr;
};

class ToggleGroup : public Component {
 public:
  static constexpr std::string_view kKind = "toggleGroup";
  bool allowSwitchOff = false;

  const std::vector<Toggle*>& toggles() const { return toggles_; }
  bool AnyTogglesOn() const;
  Toggle* FirstActiveToggle() const;
  void SetAllTogglesOff();

 protected:
  void OnDestroy() override;

 private:
  friend class Toggle;
  void TurnOthersOff(const Toggle& on);
  std::vector<Toggle*> toggles_;
};

}  // namespace tarvolo::runtime
