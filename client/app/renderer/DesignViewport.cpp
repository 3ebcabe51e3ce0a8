/*
 * Maps between design units and window pixels with one scale and one offset, both fixed at
 * construction.
 */
#include "client/app/renderer/DesignViewport.h"

#include <algorithm>

namespace tarvolo::qt {

using runtime::kDesignHeight;
using runtime::kDesignWidth;

// The smaller ratio wins so that both sides fit: 1920 × 1200 pixels give scale 1 and offset (0,
// 60), a 60-pixel bar above and below.
DesignViewport::DesignViewport(QSizeF pixels)
    : scale_(std::max(0.0, std::min(pixels.width() / kDesignWidth, pixels.height() / kDesignHeight))),
      offset_((pixels.width() - kDesignWidth * scale_) / 2.0, (pixels.height() - kDesignHeight * scale_) / 2.0) {}

QRectF DesignViewport::Content() const { return {offset_, QSizeF(kDesignWidth * scale_, kDesignHeight * scale_)}; }

QRectF DesignViewport::ToPixels(const runtime::Rect& design) const {
  // With y up, a rectangle's top edge is y + height, which becomes the smaller pixel y.
  const QPointF topLeft = ToPixels(runtime::Vec2{design.x, design.y + design.height});
  return {topLeft, QSizeF(design.width * scale_, design.height * scale_)};
}

QPointF DesignViewport::ToPixels(runtime::Vec2 design) const {
  return {offset_.x() + design.x * scale_, offset_.y() + (kDesignHeight - design.y) * scale_};
}

runtime::Vec2 DesignViewport::ToDesign(QPointF pixel) const {
  // A window without area has scale 0, which the divisions below could not take.
  if (scale_ <= 0.0) return {};
  return {static_cast<float>((pixel.x() - offset_.x()) / scale_),
          static_cast<float>(kDesignHeight - (pixel.y() - offset_.y()) / scale_)};
}

}  // namespace tarvolo::qt
