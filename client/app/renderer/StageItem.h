#pragma once
// The Quick item that shows the client runtime's stage: it paints the node tree into its area (letterboxed
// from the design resolution) and hands the user's taps, drags, keys and typed text to the runtime's input.
// It keeps no state of the game: what it draws and what a touch does are the core's. A control with a key
// shortcut shows its hint while the pointer rests on it; assistive technology reads the stage's accessible
// regions (see StageAccessible).

#include <QQuickPaintedItem>
#include <QString>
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

  runtime::Runtime* AttachedRuntime() const { return runtime_; }
  void paint(QPainter* painter) override;
  // Tells assistive technology what changed on the stage since the last call; nothing while none listens.
  void AnnounceAccessibleChanges();
  // The hint of the control under the pointer ("Chaal (C)"), empty when there is none.
  QString HoveredHint() const;
  // Asks for a frame that repaints what changed on the stage since the last one; none when nothing did.
  void ShowChanges();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void hoverEnterEvent(QHoverEvent* event) override;
  void hoverMoveEvent(QHoverEvent* event) override;
  void hoverLeaveEvent(QHoverEvent* event) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 private:
  // Sizes the art cache for the window's pixels.
  void FitArtToWindow();
  runtime::Vec2 DesignPoint(QPointF pixel) const;
  // The node with a shortcut under `pixel`, or null.
  const runtime::Node* HintedNodeAt(QPointF pixel) const;
  // Shows the hint of what the pointer now rests on, if it has one.
  void HoverAt(QPointF pixel);

  runtime::Runtime* runtime_ = nullptr;
  std::unique_ptr<ArtImageCache> art_;
  std::unique_ptr<StagePainter> painter_;
  StageDamage damage_;
  // The pointer between press and release.
  bool pressed_ = false;
  bool dragging_ = false;
  QPointF pressPixel_;
  runtime::Vec2 pressPoint_;
  // The control whose hint shows, while it lives.
  const runtime::Node* hovered_ = nullptr;
  runtime::LifetimeToken hoveredAlive_;
};

}  // namespace tarvolo::qt
