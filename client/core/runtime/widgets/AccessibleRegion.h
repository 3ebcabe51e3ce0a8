#pragma once
// A part of the screen told to assistive technology (screen readers): a short name ("Pot") and what it says
// now ("1,200"), placed at its node's rectangle. A node may carry several. The front-end lists the regions of
// the visible nodes and announces a change of what one says.

#include <memory>
#include <string>
#include <utility>

#include "client/core/runtime/Component.h"

namespace tarvolo::runtime {

class AccessibleRegion : public Component {
 public:
  explicit AccessibleRegion(std::string name) : name_(std::move(name)) {}
  std::unique_ptr<Component> Clone() const override { return std::make_unique<AccessibleRegion>(*this); }

  const std::string& name() const { return name_; }
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

 private:
  std::string name_;
  std::string text_;
};

}  // namespace tarvolo::runtime
