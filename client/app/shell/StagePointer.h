#pragma once
// The mouse pointer over the stage, moved from outside the window system (for automation): a mouse-move event
// with no button down, sent to the window as the platform sends one, so that the window delivers it as hover to
// the item under it, as it does for a real mouse.

#include <QQuickWindow>

#include "client/app/renderer/StageItem.h"
#include "client/core/runtime/Geometry.h"

namespace tarvolo::qt {

// Moves the pointer over the pixel of the window that shows `designPoint` of the stage.
void MovePointerOverStage(QQuickWindow& window, const StageItem& stage, runtime::Vec2 designPoint);

}  // namespace tarvolo::qt
