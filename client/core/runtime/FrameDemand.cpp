#include "client/core/runtime/FrameDemand.h"

#include <bit>
#include <functional>
#include <string>

#include "client/core/runtime/Runtime.h"
#include "client/core/runtime/widgets/FadeGroup.h"
#include "client/core/runtime/widgets/Image.h"
#include "client/core/runtime/widgets/InputField.h"
#include "client/core/runtime/widgets/Text.h"

namespace tarvolo::runtime {
namespace {

class Fingerprint {
 public:
  void Add(std::uint64_t value) {
    // The 64-bit mix of boost::hash_combine, which spreads small changes over every bit.
    hash_ ^= value + 0x9E3779B97F4A7C15ULL + (hash_ << 12) + (hash_ >> 4);
  }
  void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
  void Add(bool value) { Add(static_cast<std::uint64_t>(value ? 1 : 2)); }
  void Add(const std::string& text) { Add(static_cast<std::uint64_t>(std::hash<std::string>{}(text))); }
  void Add(const Color& color) {
    Add(color.r);
    Add(color.g);
    Add(color.b);
    Add(color.a);
  }
  void Add(const Rect& rect) {
    Add(rect.x);
    Add(rect.y);
    Add(rect.width);
    Add(rect.height);
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0;
};

// Each widget's part starts with its own mark, so an image that turns into a text of the same colour differs.
enum Mark : std::uint64_t { kNode = 1, kImage, kText, kInputField };

}  // namespace

std::uint64_t DrawnFingerprint(const Stage& stage) {
  Fingerprint sum;
  for (const Node* node : stage.DrawOrder()) {
    sum.Add(static_cast<std::uint64_t>(kNode));
    sum.Add(node->WorldRect());
    sum.Add(FadeGroup::EffectiveAlpha(*node));
    if (const auto* image = node->GetComponent<Image>(); image && image->IsEnabled()) {
      sum.Add(static_cast<std::uint64_t>(kImage));
      sum.Add(image->sprite);
      sum.Add(image->color);
      sum.Add(image->fillAmount());
      sum.Add(static_cast<std::uint64_t>(image->fillMethod));
    }
    if (const auto* text = node->GetComponent<Text>(); text && text->IsEnabled()) {
      sum.Add(static_cast<std::uint64_t>(kText));
      sum.Add(text->text);
      sum.Add(text->color);
      sum.Add(text->fontSize);
      sum.Add(static_cast<std::uint64_t>(text->alignment));
      sum.Add(text->richText);
    }
    if (const auto* field = node->GetComponent<InputField>(); field && field->IsEnabled()) {
      sum.Add(static_cast<std::uint64_t>(kInputField));
      sum.Add(field->text());
      sum.Add(field->placeholder);
      sum.Add(field->isFocused());
    }
  }
  return sum.Value();
}

bool FrameDemand::FrameNeeded() {
  const std::uint64_t shown = DrawnFingerprint(runtime_.stage());
  const bool changed = shown != drawn_;
  drawn_ = shown;
  return changed || runtime_.tweens().RunningCount() > 0;
}

}  // namespace tarvolo::runtime
