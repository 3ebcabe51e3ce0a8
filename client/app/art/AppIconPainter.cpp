#include "client/app/art/AppIconPainter.h"

#include <QPainterPath>

#include <algorithm>

#include "client/app/art/ArtPalette.h"
#include "client/app/art/LogoPainter.h"
#include "client/app/art/TablePainter.h"

namespace tarvolo::art {

void PaintAppIcon(QPainter& painter, const QRectF& box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(box.width(), box.height());
  const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
  const QRectF tile = square.adjusted(side * 0.04, side * 0.04, -side * 0.04, -side * 0.04);
  const double corner = tile.width() * 0.22;
  QPainterPath outline;
  outline.addRoundedRect(tile, corner, corner);

  painter.save();
  painter.setClipPath(outline);
  PaintFelt(painter, tile, TableColour::Red);
  painter.restore();
  painter.strokePath(outline, QPen(palette::kGold, std::max(1.0, side * 0.035)));

  painter.setClipPath(outline);
  // The last card lies on top, so the fan turns about a point a little left of the middle to sit centred.
  PaintAceFan(painter, QPointF(tile.center().x() - tile.width() * 0.06, tile.bottom()), tile.height() * 0.58);
  painter.restore();
}

}  // namespace tarvolo::art
