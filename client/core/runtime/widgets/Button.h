#pragma once
// A button: its click listeners run on a tap while it is interactable.

#include <memory>
#include <string_view>

#include "client/core/runtime/Listeners.h"
#include "client/core/runtime/PointerEvents.h"
#include "client/core/runtime/widgets/Selectable.h"

namespace tarvolo::runtime {

class Button : public Selectable, public ClickReceiver {
 public:
  static constexpr std::string_view kKind = "button";
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }
  Listeners<> onClick;

  // A tap: runs the listeners when interactable. Returns whether it did.
  bool Click();
  bool OnPointerClick(const PointerEvent&) override { return Click(); }
};

}  // namespace tarvolo::runtime
