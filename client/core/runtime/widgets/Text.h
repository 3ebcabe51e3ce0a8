#pragma once
// A text label. Rich text carries colour, size, superscript and inline sprite tags for the renderer. A font
// family may be named; the renderer falls back to its default font when that one is not installed.

#include <memory>
#include <string>
#include <string_view>

#include "client/core/runtime/DrawnState.h"
#include "client/core/runtime/widgets/Graphic.h"

namespace tarvolo::runtime {

enum class TextAlignment { Left, Center, Right };

class Text : public Graphic {
 public:
  static constexpr std::string_view kKind = "text";
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }
  void AddDrawnState(DrawnState& state) const override {
    state.Add(kKind).Add(text).Add(color).Add(fontSize).Add(static_cast<int>(alignment)).Add(richText).Add(font);
  }
  std::string text;
  float fontSize = 36.0F;
  std::string font;  // a font family; empty: the renderer's default
  TextAlignment alignment = TextAlignment::Center;
  bool richText = true;
};

}  // namespace tarvolo::runtime
