/*
 * Draws stacks of betting chips and round coins from plain QPainter shapes. A stack is sized by
 * the shorter side of its box and painted from the bottom chip up, so a later chip hides part of
 * the one beneath it. The coins share one shaded disc and lay their own sign over it in unit
 * coordinates of the same box. The shared helpers leave the painter's pen and brush changed, so
 * whoever calls them must wrap them in save and restore, as the public functions do.
 */
#include "client/app/art/ChipPainter.h"

#include "client/app/art/ArtPalette.h"
#include "client/app/art/UnitCanvas.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tarvolo::art {

namespace {

const std::array<QColor, 4> kChipColours = {QColor(0xD6, 0x2F, 0x2F), QColor(0x22, 0x6F, 0xC9),
                                            QColor(0x23, 0x9B, 0x4D), QColor(0x2B, 0x2B, 0x33)};

// Ten corners lie 36 degrees apart and alternate between the two radii. The first is at -90
// degrees, which points up because y grows downwards: centre (0.5, 0.52) with outer 0.22 puts the
// tip at (0.5, 0.30).
QPainterPath Star(const QPointF& centre, double outer, double inner) {
  QPainterPath star;
  for (int i = 0; i < 10; ++i) {
    const double radius = i % 2 == 0 ? outer : inner;
    const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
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

// One chip: its rim band of height `thickness` under an elliptic top face centred at (cx, top).
void PaintChip(QPainter& painter, const QPointF& topCentre, double rx, double ry, double thickness, const QColor& colour) {
  // Two front half-ellipses bound the band. Qt counts arc angles anticlockwise, so 180 sweeping
  // +180 runs left to right through the bottom, and 0 sweeping -180 returns along the lower edge
  // of the face.
  QPainterPath side;
  side.moveTo(topCentre.x() - rx, topCentre.y());
  side.lineTo(topCentre.x() - rx, topCentre.y() + thickness);
  side.arcTo(QRectF(topCentre.x() - rx, topCentre.y() + thickness - ry, 2 * rx, 2 * ry), 180, 180);
  side.lineTo(topCentre.x() + rx, topCentre.y());
  side.arcTo(QRectF(topCentre.x() - rx, topCentre.y() - ry, 2 * rx, 2 * ry), 0, -180);
  side.closeSubpath();
  painter.fillPath(side, colour.darker(140));
  painter.save();
  painter.setClipPath(side);
  for (int i = 0; i < 6; ++i) {
    // The stripes are a third of rx apart, and their height of thickness + ry just reaches the
    // band's lowest point; the clip cuts them to the curved side.
    const double x = topCentre.x() - rx + (i + 0.35) * (2 * rx / 6);
    painter.fillRect(QRectF(x, topCentre.y(), rx * 0.12, thickness + ry), QColor(255, 255, 255, 200));
  }
  painter.restore();
  const QRectF face(topCentre.x() - rx, topCentre.y() - ry, 2 * rx, 2 * ry);
  painter.setPen(QPen(colour.darker(160), std::max(0.5, rx * 0.02)));
  painter.setBrush(colour);
  painter.drawEllipse(face);
  painter.setPen(QPen(QColor(255, 255, 255, 220), std::max(0.8, rx * 0.09), Qt::CustomDashLine, Qt::FlatCap));
  QPen dashes = painter.pen();
  // Qt measures dash lengths in pen widths, so the pattern grows with the chip: 1.2 widths drawn,
  // 1.6 left open.
  dashes.setDashPattern({1.2, 1.6});
  painter.setPen(dashes);
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(face.adjusted(rx * 0.09, ry * 0.09, -rx * 0.09, -ry * 0.09));
  painter.setPen(QPen(QColor(255, 255, 255, 140), std::max(0.5, rx * 0.03)));
  painter.drawEllipse(face.adjusted(rx * 0.32, ry * 0.32, -rx * 0.32, -ry * 0.32));
}

void PaintCoinFace(QPainter& painter, const QRectF& box, const QColor& light, const QColor& mid, const QColor& dark) {
  const UnitCanvas c(painter, box);
  c.Ellipse(0.5, 0.53, 0.47, 0.47, QColor(0, 0, 0, 70));
  QRadialGradient shine(c.Map(0.36, 0.3), c.Scale() * 0.75);
  shine.setColorAt(0, light);
  shine.setColorAt(0.6, mid);
  shine.setColorAt(1, dark);
  painter.setBrush(shine);
  painter.setPen(QPen(dark.darker(130), c.Scale() * 0.03));
  painter.drawEllipse(c.Map(0.5, 0.5), c.Scale() * 0.46, c.Scale() * 0.46);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(light, c.Scale() * 0.035));
  painter.drawEllipse(c.Map(0.5, 0.5), c.Scale() * 0.36, c.Scale() * 0.36);
}

}  // namespace

void PaintChipStack(QPainter& painter, const QRectF& box, int count) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // A count of zero or less still paints one chip, and a count above the limit paints a full
  // stack.
  const int chips = std::clamp(count, 1, kMaxChipsInStack);
  const double side = std::min(box.width(), box.height());
  const double rx = side * 0.4;
  const double ry = rx * 0.42;
  const double thickness = side * 0.065;
  const double bottom = box.center().y() + side / 2 - ry - thickness - side * 0.02;
  // Chips sit a full thickness apart until the stack would outgrow the square, then closer. With
  // side 100 the thickness is 6.5 and 55.9 is left for the steps: nine chips keep 6.5, twelve get
  // about 5.08. The max avoids a division by zero for a single chip.
  const double step = std::min(thickness, (side - 2 * ry - thickness - side * 0.04) / std::max(1, chips - 1));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 70));
  painter.drawEllipse(QPointF(box.center().x(), bottom + thickness), rx * 1.04, ry * 1.04);
  for (int i = 0; i < chips; ++i) {
    // The sideways shift cycles through -1, 0 and 1 times 1.2% of the side, so the pile looks
    // uneven yet comes out the same on each repaint.
    const QPointF top(box.center().x() + ((i * 7) % 3 - 1) * side * 0.012, bottom - i * step);
    PaintChip(painter, top, rx, ry, thickness, kChipColours[static_cast<std::size_t>(i) % kChipColours.size()]);
  }
  painter.restore();
}

void PaintCoin(QPainter& painter, const QRectF& box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  PaintCoinFace(painter, box, QColor(0xFF, 0xD5, 0x6A), QColor(0xF0, 0x9A, 0x1E), QColor(0xB8, 0x5C, 0x0A));
  const UnitCanvas c(painter, box);
  for (int i = 0; i < 8; ++i) {
    const double angle = i * std::numbers::pi / 4;
    c.Line(0.5 + 0.39 * std::cos(angle), 0.5 + 0.39 * std::sin(angle), 0.5 + 0.45 * std::cos(angle),
           0.5 + 0.45 * std::sin(angle), Qt::white, 0.05);
  }
  c.FillAndStroke(Star(QPointF(0.5, 0.52), 0.22, 0.09), Qt::white, QColor(0xB8, 0x5C, 0x0A), 0.02);
  painter.restore();
}

void PaintGoldCoin(QPainter& painter, const QRectF& box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  PaintCoinFace(painter, box, QColor(0xFF, 0xF1, 0xB0), palette::kGold, palette::kGoldDark);
  const UnitCanvas c(painter, box);
  c.FillAndStroke(Star(QPointF(0.5, 0.52), 0.24, 0.1), palette::kGoldLight, palette::kGoldDark, 0.025);
  painter.restore();
}

void PaintRupeeCoin(QPainter& painter, const QRectF& box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  PaintCoinFace(painter, box, QColor(0x7E, 0xE0, 0x8E), QColor(0x27, 0xA0, 0x45), QColor(0x12, 0x5E, 0x26));
  const UnitCanvas c(painter, box);
  // The rupee sign, drawn as strokes so no font needs the glyph.
  const QColor ink = Qt::white;
  c.Line(0.33, 0.27, 0.68, 0.27, ink, 0.06);
  c.Line(0.33, 0.39, 0.68, 0.39, ink, 0.06);
  QPainterPath bowl;
  // One open stroke runs along the top bar, round the bowl, back to the left and down the leg.
  // Closing it would add a line from the foot to the start.
  bowl.moveTo(0.33, 0.27);
  bowl.lineTo(0.45, 0.27);
  bowl.cubicTo(0.6, 0.27, 0.6, 0.53, 0.45, 0.53);
  bowl.lineTo(0.35, 0.53);
  bowl.lineTo(0.62, 0.78);
  c.Stroke(bowl, ink, 0.06);
  painter.restore();
}

}  // namespace tarvolo::art
