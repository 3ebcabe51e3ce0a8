/*
 * Keeps a number within a range and maps pointer positions onto it. Clicks and drags become a
 * fraction of the rectangle, then a value, which SetValue constrains and announces if it changed.
 */
#include "client/core/runtime/widgets/Slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "client/core/runtime/Node.h"

namespace tarvolo::runtime {

void Slider::SetRange(float minValue, float maxValue) {
  if (minValue > maxValue) std::swap(minValue, maxValue);
  min_ = minValue;
  max_ = maxValue;
  // Setting the value again pulls it into the new range and notifies if it moved.
  SetValue(value_);
}

void Slider::SetWholeNumbers(bool value) {
  wholeNumbers_ = value;
  SetValue(value_);
}

float Slider::Constrain(float value) const {
  // NaN and both infinities become the minimum; clamping cannot order a NaN.
  if (!std::isfinite(value)) value = min_;
  value = std::clamp(value, min_, max_);
  return wholeNumbers_ ? std::round(value) : value;
}

void Slider::SetValue(float value) {
  const float constrained = Constrain(value);
  if (constrained == value_) return;
  value_ = constrained;
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) { value_ = Constrain(value); }

// An empty range would divide by zero.
float Slider::normalizedValue() const { return max_ == min_ ? 0.0F : (value_ - min_) / (max_ - min_); }

void Slider::SetNormalizedValue(float normalized) { SetValue(Lerp(min_, max_, normalized)); }

void Slider::MoveToPointer(Vec2 position) {
  const runtime::Rect area = node().WorldRect();
  const float extent = vertical ? area.height : area.width;
  if (extent <= 0.0F) return;
  const float along = vertical ? position.y - area.y : position.x - area.x;
  // With a left edge of 100 and width 200, a pointer at 150 gives 0.25; over 0 to 10 that is 2.5,
  // or 3 in whole numbers.
  SetNormalizedValue(std::clamp(along / extent, 0.0F, 1.0F));
}

bool Slider::OnPointerClick(const PointerEvent& event) {
  if (!IsInteractable()) return false;
  MoveToPointer(event.position);
  return true;
}

void Slider::OnDrag(const PointerEvent& event) {
  if (IsInteractable()) MoveToPointer(event.position);
}

}  // namespace tarvolo::runtime
