/*
 * Paints a card back from the outside in: paper, shaded field, lattice, gold rim, then a medallion
 * with four suit pips. Sizes derive from the card width, with minimum pen widths and lattice
 * spacing for small cards. The clip changes between steps, so their order matters.
 */
#include "client/app/art/CardBackPainter.h"

#include "client/app/art/ArtPalette.h"
#include "client/app/art/CardPaper.h"
#include "client/app/art/SuitShapes.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tarvolo::art {

void PaintCardBack(QPainter& painter, const QRectF& card, const QColor& colour) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QPainterPath outline = PaintCardPaper(painter, card, Qt::white);
  painter.setClipPath(outline);
  const double w = card.width();
  const double border = w * 0.07;
  const QRectF field = card.adjusted(border, border, -border, -border);
  QPainterPath fieldPath;
  fieldPath.addRoundedRect(field, w * 0.04, w * 0.04);
  QLinearGradient shade(field.topLeft(), field.bottomRight());
  shade.setColorAt(0, colour.lighter(125));
  shade.setColorAt(1, colour.darker(125));
  painter.fillPath(fieldPath, shade);

  // Intersecting keeps the lattice inside both the field and the card outline.
  painter.setClipPath(fieldPath, Qt::IntersectClip);
  const double step = std::max(3.0, w * 0.075);
  painter.setPen(QPen(QColor(255, 255, 255, 60), std::max(1.25, w * 0.01)));
  // Counted from the field's corner, so the lattice is the same wherever the card is painted.
  const int lines = static_cast<int>(std::ceil((field.width() + field.height()) / step));
  for (int i = 0; i <= lines; ++i) {
    const double x = field.left() - field.height() + i * step;
    painter.drawLine(QPointF(x, field.top()), QPointF(x + field.height(), field.bottom()));
    painter.drawLine(QPointF(x + field.height(), field.top()), QPointF(x, field.bottom()));
  }
  // Back to the card outline, since the field clip would cut off the outer half of the gold rim
  // drawn along its edge.
  painter.setClipPath(outline);
  painter.setPen(QPen(palette::kGold, std::max(1.0, w * 0.014)));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(fieldPath);

  const QPointF centre = card.center();
  const double radius = w * 0.27;
  painter.setBrush(colour.darker(140));
  painter.setPen(QPen(palette::kGold, std::max(1.0, w * 0.02)));
  painter.drawEllipse(centre, radius, radius * 1.15);
  const double pip = radius * 0.62;
  const struct {
    char suit;
    double dx, dy;
  } spots[] = {{'s', 0, -0.5}, {'h', 0.5, 0}, {'c', 0, 0.5}, {'d', -0.5, 0}};
  for (const auto& spot : spots) {
    // The vertical offset uses the same 1.15 stretch as the ellipse. For a card 200 wide the
    // radius is 54, so pips sit 27 to the sides and 31.05 above and below.
    const QPointF at(centre.x() + spot.dx * radius * 1.0, centre.y() + spot.dy * radius * 1.15);
    painter.fillPath(SuitPath(spot.suit, QRectF(at.x() - pip / 2, at.y() - pip / 2, pip, pip)), palette::kGoldLight);
  }
  painter.restore();
}

}  // namespace tarvolo::art
