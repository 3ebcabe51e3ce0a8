/*
 * Paints the marks that go on or around cards, mixing two ways of placing shapes. Shapes drawn
 * through UnitCanvas stretch with the box, while those drawn directly with a single radius stay
 * round in a box that is not square. Painter state is saved and restored around each mark.
 */
#include "client/app/art/TableMarkPainter.h"

#include "client/app/art/ArtPalette.h"
#include "client/app/art/UnitCanvas.h"

#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvolo::art {

namespace {

// Walks 2 * points corners, outer and inner by turns, from the top. Five points give ten corners
// 36 degrees apart.
QPainterPath Star(const QPointF& centre, double outer, double inner, int points) {
  QPainterPath star;
  for (int i = 0; i < 2 * points; ++i) {
    const double radius = i % 2 == 0 ? outer : inner;
    const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / points;
    const QPointF at(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
    if (i == 0) {
      star.moveTo(at);
    } else {
      star.lineTo(at);
    }
  }
  star.closeSubpath();
  return star;
}

}  // namespace

void PaintJokerMark(QPainter& painter, const QRectF& box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const UnitCanvas c(painter, box);
  c.Ellipse(0.5, 0.53, 0.46, 0.46, QColor(0, 0, 0, 70));
  // Direct painter calls need real coordinates, hence Map and Scale; the gradient's centre lies up
  // and left of the disc's, as if lit from there.
  QRadialGradient seal(c.Map(0.4, 0.35), c.Scale() * 0.6);
  seal.setColorAt(0, QColor(0x9B, 0x59, 0xD0));
  seal.setColorAt(1, QColor(0x4A, 0x1A, 0x7A));
  painter.setBrush(seal);
  painter.setPen(QPen(palette::kGold, c.Scale() * 0.06));
  painter.drawEllipse(c.Map(0.5, 0.5), c.Scale() * 0.42, c.Scale() * 0.42);
  // The centre is at 0.53 because a five-pointed star reaches less far down than up: this one
  // spans 0.21 to 0.79, which is central in the disc.
  c.FillAndStroke(Star(QPointF(0.5, 0.53), 0.32, 0.13, 5), palette::kGoldLight, palette::kGoldDark, 0.03);
  painter.restore();
}

void PaintHighlightRing(QPainter& painter, const QRectF& box, const QColor& colour) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The margin is the room for the glow: the widest pen is two margins wide and centred on the
  // card's edge, so it ends exactly at the box.
  const double margin = std::min(box.width(), box.height()) * 0.037;
  const QRectF card = box.adjusted(margin, margin, -margin, -margin);
  const double radius = card.width() * 0.07;
  for (int layer = 4; layer >= 1; --layer) {
    QColor glow = colour;
    // Widest and faintest first: alpha runs 40, 50, 60, 70 while the pen narrows, and the overlap
    // brightens towards the edge. This replaces any alpha in `colour`.
    glow.setAlpha(40 + 10 * (4 - layer));
    painter.setPen(QPen(glow, margin * 0.5 * layer));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(card, radius, radius);
  }
  painter.setPen(QPen(colour.lighter(130), std::max(1.0, margin * 0.45)));
  painter.drawRoundedRect(card, radius, radius);
  painter.restore();
}

void PaintTimerRing(QPainter& painter, const QRectF& box, double fill, const QColor& colour) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(box.width(), box.height());
  const double thickness = side * 0.09;
  // Pens straddle their path, so the ring is inset by half its thickness: a side of 100 gives a 9
  // wide track that touches the square.
  const QRectF ring(box.center().x() - side / 2 + thickness / 2, box.center().y() - side / 2 + thickness / 2,
                    side - thickness, side - thickness);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(0, 0, 0, 110), thickness));
  painter.drawEllipse(ring);
  const double amount = std::clamp(fill, 0.0, 1.0);
  if (amount > 0.0) {
    painter.setPen(QPen(colour, thickness * 0.8, Qt::SolidLine, amount < 1.0 ? Qt::RoundCap : Qt::FlatCap));
    // Qt measures arcs in sixteenths of a degree, with negative sweeps running clockwise; a fill
    // of 0.25 becomes -1440.
    painter.drawArc(ring, 90 * 16, -static_cast<int>(std::lround(amount * 360 * 16)));
  }
  painter.restore();
}

void PaintSparkle(QPainter& painter, const QRectF& box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const UnitCanvas c(painter, box);
  QRadialGradient glow(c.Map(0.5, 0.5), c.Scale() * 0.5);
  glow.setColorAt(0, QColor(255, 250, 210, 200));
  // Alpha reaches zero exactly at the circle's edge, so the glow has no visible rim.
  glow.setColorAt(1, QColor(255, 220, 120, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(glow);
  painter.drawEllipse(c.Map(0.5, 0.5), c.Scale() * 0.5, c.Scale() * 0.5);
  c.Fill(Star(QPointF(0.5, 0.5), 0.48, 0.08, 4), QColor(255, 253, 235));
  painter.restore();
}

}  // namespace tarvolo::art
