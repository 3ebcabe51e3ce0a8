#pragma once
// A value between a minimum and a maximum, set in code or by dragging along the slider's rectangle.

#include <memory>
#include <string_view>

#include "client/core/runtime/Listeners.h"
#include "client/core/runtime/PointerEvents.h"
#include "client/core/runtime/widgets/Selectable.h"

namespace tarvolo::runtime {

class Slider : public Selectable, public DragReceiver, public ClickReceiver {
 public:
  static constexpr std::string_view kKind = "slider";
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Slider>(*this); }
  Listeners<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // Sets the range (swapped when given the wrong way round) and clamps the value into it.
  void SetRange(float minValue, float maxValue);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool value);
  bool vertical = false;

  float value() const { return value_; }
  // Clamps (and rounds, for whole numbers); the listeners run when the value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);

  // The renderer draws the fill up to the value.
  void AddDrawnState(DrawnState& state) const override {
    Selectable::AddDrawnState(state);
    state.Add(normalizedValue()).Add(vertical);
  }

  bool OnPointerClick(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override { OnDrag(event); }
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent&) override {}

 private:
  float Constrain(float value) const;
  void MoveToPointer(Vec2 position);

  float min_ = 0.0F;
  float max_ = 1.0F;
  float value_ = 0.0F;
  bool wholeNumbers_ = false;
};

}  // namespace tarvolo::runtime
