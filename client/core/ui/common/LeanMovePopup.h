#pragma once
// A popup that moves between a closed and an open position. isOpen changes only when an animation ends.

#include "client/core/runtime/Geometry.h"
#include "client/core/ui/common/LeanPopup.h"

namespace tarvolo {

enum class LeanMovePosType { Anchored_UI = 0, WorldPos = 1, LocalPos = 2 };

class LeanMovePopup : public LeanPopup {
 public:
  using LeanPopup::LeanPopup;

  LeanMovePosType movePosType = LeanMovePosType::Anchored_UI;
  runtime::Vec3 openPos{};
  runtime::Vec3 closePos{};

  runtime::Tween OpenTween() override;
  runtime::Tween CloseTween() override;
  void SetToOpenPos() override;
  void SetToClosePos() override;

  // The position this popup moves, by its kind: anchored (with a layout rectangle), local or world.
  runtime::Vec3 CurrentPos() const;

 private:
  runtime::Tween MoveTo(runtime::Vec3 target);
  void PlaceAt(runtime::Vec3 position);
};

}  // namespace tarvolo
