#pragma once
// A control the user can work: interactable by its own flag, while its node is active, and while every fade
// group above it allows interaction.

#include "client/core/runtime/Component.h"
#include "client/core/runtime/DrawnState.h"

namespace tarvolo::runtime {

class Selectable : public Component {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  // Whether a tap or drag would act on it now.
  bool IsInteractable() const;
  // A control switched off by its own flag is drawn dimmed.
  void AddDrawnState(DrawnState& state) const override { state.Add(interactable_); }

 private:
  bool interactable_ = true;
};

}  // namespace tarvolo::runtime
