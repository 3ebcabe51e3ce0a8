/*
 * Fills and strokes one shared rounded outline, then returns that path so a caller can clip to the
 * same shape.
 */
#include "client/app/art/CardPaper.h"

#include "client/app/art/ArtPalette.h"

#include <algorithm>

namespace tarvolo::art {

QPainterPath CardOutline(const QRectF& card) {
  const double edge = std::max(1.0, card.width() * 0.008);
  // Insetting by half the pen width that PaintCardPaper strokes with keeps the edge inside `card`:
  // width 200 gives a pen of 1.6 and an inset of 0.8.
  const QRectF inner = card.adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2);
  const double radius = card.width() * 0.07;
  QPainterPath outline;
  outline.addRoundedRect(inner, radius, radius);
  return outline;
}

QPainterPath PaintCardPaper(QPainter& painter, const QRectF& card, const QColor& paper) {
  const QPainterPath outline = CardOutline(card);
  painter.fillPath(outline, paper);
  painter.strokePath(outline, QPen(palette::kCardEdge, std::max(1.0, card.width() * 0.008)));
  return outline;
}

}  // namespace tarvolo::art
