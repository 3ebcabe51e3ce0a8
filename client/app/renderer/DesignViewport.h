#pragma once
// Where the 1920 × 1080 design area sits in a window of any size: scaled to fit whole and centred, with bars on
// the sides that are left over (letterboxing). Design units have y up, pixels y down.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "client/core/runtime/Geometry.h"

namespace tarvolo::qt {

class DesignViewport {
 public:
  explicit DesignViewport(QSizeF pixels);

  double Scale() const { return scale_; }
  // The design area in pixels.
  QRectF Content() const;
  QRectF ToPixels(const runtime::Rect& design) const;
  QPointF ToPixels(runtime::Vec2 design) const;
  runtime::Vec2 ToDesign(QPointF pixel) const;

 private:
  double scale_;
  QPointF offset_;
};

}  // namespace tarvolo::qt
