/*
 * Converts the design point to stage pixels, then to window and global coordinates, and sends a
 * move event there.
 */
#include "client/app/shell/StagePointer.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include "client/app/renderer/DesignViewport.h"

namespace tarvolo::qt {

void MovePointerOverStage(QQuickWindow& window, const StageItem& stage, runtime::Vec2 designPoint) {
  const QPointF inWindow = stage.mapToScene(DesignViewport(stage.size()).ToPixels(designPoint));
  QMouseEvent move(QEvent::MouseMove, inWindow, window.mapToGlobal(inWindow), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  // sendEvent delivers before it returns, so the event can live on the stack.
  QCoreApplication::sendEvent(&window, &move);
}

}  // namespace tarvolo::qt
