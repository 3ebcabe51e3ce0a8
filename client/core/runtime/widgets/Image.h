#pragma once
// A picture by sprite name, tinted by its colour, drawn up to its fill amount (a ring or bar: 0 empty, 1 full).

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "client/core/runtime/DrawnState.h"
#include "client/core/runtime/widgets/Graphic.h"

namespace tarvolo::runtime {

// How a partly filled image is drawn: a bar growing left to right or bottom to top, or a ring clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial };

class Image : public Graphic {
 public:
  static constexpr std::string_view kKind = "image";
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }
  void AddDrawnState(DrawnState& state) const override {
    state.Add(kKind).Add(sprite).Add(color).Add(fillAmount_).Add(static_cast<int>(fillMethod));
  }
  std::string sprite;
  FillMethod fillMethod = FillMethod::Radial;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0F, 1.0F); }

 private:
  float fillAmount_ = 1.0F;
};

}  // namespace tarvolo::runtime
