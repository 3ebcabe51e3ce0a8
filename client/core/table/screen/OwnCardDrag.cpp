/*
 * Carries a drag from choosing the card to asking for an exchange. OnBeginDrag makes the copy only
 * if the choice is accepted, OnDrag moves it, and OnEndDrag finds the target beneath it, removes
 * it and reports the result. The copy's lifetime token is the shared state: once it has ended, the
 * later steps do nothing.
 */
#include "client/core/table/screen/OwnCardDrag.h"

#include <algorithm>
#include <string>

#include "client/core/runtime/Stage.h"
#include "client/core/runtime/widgets/Image.h"

namespace tarvolo::table {
namespace {

constexpr float kCopyAlpha = 0.6F;

std::optional<ExchangeTarget> TargetOfTag(const std::string& tag) {
  if (tag == "OpenCard") return ExchangeTarget::OpenCard;
  if (tag == "CloseCard") return ExchangeTarget::CloseCard;
  return std::nullopt;
}

// Boxes spanning x 0 to 100 and 60 to 160, y 0 to 50 and 20 to 70, share 40 by 30, so 1200. Boxes
// that are apart or only touch give 0.
float OverlapArea(const runtime::Rect& a, const runtime::Rect& b) {
  const float width = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float height = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return width > 0.0F && height > 0.0F ? width * height : 0.0F;
}

}  // namespace

void OwnCardDrag::OnBeginDrag(const runtime::PointerEvent&) {
  RemoveCopy();
  // A refused choice leaves no copy, so the rest of this drag passes without a drop.
  if (!handlers_.choose()) return;
  const runtime::Node& face = node();
  runtime::Node& copy = layer_.CreateChild("draggedCard");
  const runtime::Rect box = face.WorldRect();
  copy.SetSize({box.width, box.height});
  auto& image = copy.AddComponent<runtime::Image>();
  if (const auto* picture = face.GetComponent<runtime::Image>()) image.sprite = picture->sprite;
  image.color.a = kCopyAlpha;
  // The copy lies under the pointer and must not catch the pointer's hits itself.
  image.raycastTarget = false;
  copy.SetWorldPosition(face.WorldPosition());
  copy_ = &copy;
  copyAlive_ = copy.Token();
}

void OwnCardDrag::OnDrag(const runtime::PointerEvent& event) {
  if (!copyAlive_.Alive()) return;
  copy_->SetWorldPosition(copy_->WorldPosition() + runtime::Vec3{event.delta.x, event.delta.y, 0.0F});
}

void OwnCardDrag::OnEndDrag(const runtime::PointerEvent& event) {
  if (!copyAlive_.Alive()) return;
  // Applies the lift's own movement first, so the target is judged at the final position.
  OnDrag(event);
  // The target is read before the copy goes, since it is measured from the copy's box.
  const std::optional<ExchangeTarget> target = TargetUnderCopy();
  RemoveCopy();
  handlers_.drop(target);
}

std::optional<ExchangeTarget> OwnCardDrag::TargetUnderCopy() const {
  if (!copyAlive_.Alive()) return std::nullopt;
  const runtime::Stage* stage = copy_->GetStage();
  if (stage == nullptr) return std::nullopt;
  // Lying across both targets, the copy is on the one it covers more of.
  const runtime::Rect box = copy_->WorldRect();
  std::optional<ExchangeTarget> best;
  float bestArea = 0.0F;
  for (const runtime::Node* under : stage->Overlapping(*copy_)) {
    const auto target = TargetOfTag(under->Tag());
    const float area = OverlapArea(box, under->WorldRect());
    // Starting from 0 with a strict comparison, a target without shared area does not count, and
    // on a tie the first one found stays.
    if (target && area > bestArea) {
      best = target;
      bestArea = area;
    }
  }
  return best;
}

// May be called repeatedly, or after the layer took the copy with it: the token is checked before
// the pointer is used.
void OwnCardDrag::RemoveCopy() {
  if (copyAlive_.Alive()) copy_->Destroy();
  copy_ = nullptr;
  copyAlive_ = {};
}

}  // namespace tarvolo::table
