/*
 * Moves a popup's node between openPos and closePos, by tween or at once. movePosType chooses the
 * coordinates, and MoveTo, PlaceAt and CurrentPos must read it alike, or a position taken with one
 * would mean another place in the next.
 */
#include "client/core/ui/common/LeanMovePopup.h"

#include "client/core/runtime/Node.h"

namespace tarvolo {

runtime::Tween LeanMovePopup::MoveTo(runtime::Vec3 target) {
  runtime::Node& self = node();
  switch (movePosType) {
    case LeanMovePosType::Anchored_UI:
      // Anchored positions need a layout rectangle; a node without one is moved in world
      // coordinates, so its openPos and closePos are then world positions.
      if (self.HasRect()) return tweens().MoveAnchored(self, target, AnimDuration());
      return tweens().MoveWorld(self, target, AnimDuration());
    case LeanMovePosType::WorldPos:
      return tweens().MoveWorld(self, target, AnimDuration());
    case LeanMovePosType::LocalPos:
      return tweens().MoveLocal(self, target, AnimDuration());
  }
  // Reached only when movePosType holds a value outside the enum.
  return tweens().MoveWorld(self, target, AnimDuration());
}

void LeanMovePopup::PlaceAt(runtime::Vec3 position) {
  runtime::Node& self = node();
  switch (movePosType) {
    case LeanMovePosType::Anchored_UI:
      if (self.HasRect()) {
        self.SetAnchoredPosition(position);
      } else {
        self.SetWorldPosition(position);
      }
      return;
    case LeanMovePosType::WorldPos:
      self.SetWorldPosition(position);
      return;
    case LeanMovePosType::LocalPos:
      self.SetLocalPosition(position);
      return;
  }
}

runtime::Vec3 LeanMovePopup::CurrentPos() const {
  const runtime::Node& self = node();
  switch (movePosType) {
    case LeanMovePosType::Anchored_UI:
      return self.HasRect() ? self.AnchoredPosition() : self.WorldPosition();
    case LeanMovePosType::WorldPos:
      return self.WorldPosition();
    case LeanMovePosType::LocalPos:
      return self.LocalPosition();
  }
  return self.WorldPosition();
}

runtime::Tween LeanMovePopup::OpenTween() {
  tweens().CancelAll(node());
  // isOpen is left alone until the completion set by Opening, so it still reads false during the
  // move. An opening cancelled midway never sets it.
  return Opening(MoveTo(openPos));
}

runtime::Tween LeanMovePopup::CloseTween() {
  tweens().CancelAll(node());
  return Closing(MoveTo(closePos));
}

// The base Start calls this when isOpen was set beforehand; the node jumps to its place and no
// listener runs.
void LeanMovePopup::SetToOpenPos() {
  isOpen = true;
  PlaceAt(openPos);
}

void LeanMovePopup::SetToClosePos() {
  isOpen = false;
  PlaceAt(closePos);
}

}  // namespace tarvolo
