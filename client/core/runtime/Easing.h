#pragma once
// Easing curves of the tweens: progress 0..1 in, eased progress out (0 at 0 and 1 at 1; back and elastic
// curves overshoot in between).

#include <optional>
#include <string_view>

namespace tarvolo::runtime {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Eased progress of `t`, which is clamped to 0..1 first.
double Evaluate(Ease ease, double t);

// Layout names: "linear", "easeInQuad", "easeOutBack", "easeInOutBounce", … (case-sensitive).
std::optional<Ease> ParseEase(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace tarvolo::runtime
