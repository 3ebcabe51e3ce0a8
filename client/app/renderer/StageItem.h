#pragma once
// The Quick item that shows the client runtime's stage: it paints the node tree into its area (letterboxed
// from the design resolution) and hands the user's taps, drags, keys and typed text to the runtime's input.
// It keeps no state of the game: what it draws and what a touch does are the core's.

#include <QQuickPaintedItem>
#include <memory>

#include "client/app/renderer/ArtImageCache.h"
#include "client/app/renderer/StageDamage.h"
#include "client/app/renderer/StagePainter.h"
#include "client/core/runtime/Runtime.h"

namespace tarvolo::qt {

class StageItem : public QQuickPaintedItem {
  Q_OBJECT

 public:
  explicit StageItem(QQuickItem* parent = nullptr);

  // The runtime to show (not owned; it outlives the item or is detached with null first) and where pictures
  // come from.
  void Attach(runtime::Runtime* runtime, ArtImageCache::Source art);

  void paint(QPainter* painter) override;
  // Asks for a frame that repaints what changed on the stage since the last one; none when nothing did.
  void ShowChanges();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 private:
  runtime::Vec2 DesignPoint(QPointF pixel) const;

  runtime::Runtime* runtime_ = nullptr;
  std::unique_ptr<ArtImageCache> art_;
  std::unique_ptr<StagePainter> painter_;
  StageDamage damage_;
  // The pointer between press and release.
  bool pressed_ = false;
  bool dragging_ = false;
  QPointF pressPixel_;
  runtime::Vec2 pressPoint_;
};

}  // namespace tarvolo::qt
