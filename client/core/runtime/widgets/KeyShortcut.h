#pragma once
// A key that works the control on its node: pressing it clicks the control, as a tap would, while the control
// is interactable and not covered by anything drawn over it. The label names the action on the control's hint
// ("Chaal (C)").

#include <memory>
#include <string>

#include "client/core/runtime/Component.h"
#include "client/core/runtime/Key.h"

namespace tarvolo::runtime {

class KeyShortcut : public Component {
 public:
  KeyShortcut(Key key, std::string label) : key_(key), label_(std::move(label)) {}
  std::unique_ptr<Component> Clone() const override { return std::make_unique<KeyShortcut>(*this); }

  Key key() const { return key_; }
  const std::string& label() const { return label_; }
  // What the control's tooltip shows: the action and its key.
  std::string Hint() const { return label_ + " (" + KeyName(key_) + ")"; }

 private:
  Key key_;
  std::string label_;
};

}  // namespace tarvolo::runtime
