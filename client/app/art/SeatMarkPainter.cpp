/*
 * Paints the marks that label a player's seat, as well as a glow, a crown and an invitation sign.
 * Worded marks hand their text and colours to the shared banner; the others are built from
 * unit-square shapes stacked from back to front. Functions that touch the painter directly save
 * its state first and restore it afterwards, so one mark's pen or brush does not leak into the
 * next.
 */
#include "client/app/art/SeatMarkPainter.h"

#include "client/app/art/ArtPalette.h"
#include "client/app/art/ArtText.h"
#include "client/app/art/Banner.h"
#include "client/app/art/UnitCanvas.h"

#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace tarvolo::art {

namespace {

using P = QPointF;

}  // namespace

void PaintDealerMark(QPainter& painter, const QRectF& box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const UnitCanvas c(painter, box);
  c.Ellipse(0.5, 0.53, 0.46, 0.46, QColor(0, 0, 0, 80));
  c.FillAndStroke(UnitCanvas::EllipsePath(0.5, 0.5, 0.45, 0.45), palette::kGold, palette::kGoldDark, 0.03);
  c.FillAndStroke(UnitCanvas::EllipsePath(0.5, 0.5, 0.36, 0.36), Qt::white, QColor(0xC8, 0xC8, 0xC8), 0.02);
  const double side = c.Scale();
  const QPointF centre = c.Map(0.5, 0.5);
  // The text box is centred on the disc, and at 0.4 by 0.38 of the side it fits within the white
  // face, whose radius is 0.36.
  DrawFittedText(painter, QStringLiteral("D"),
                 QRectF(centre.x() - side * 0.2, centre.y() - side * 0.19, side * 0.4, side * 0.38), palette::kInk);
  painter.restore();
}

void PaintPackMark(QPainter& painter, const QRectF& box) {
  // The alpha of 235 in the first two colours lets a little of what lies underneath show through.
  PaintBanner(painter, box, QStringLiteral("PACKED"),
              {QColor(0x55, 0x55, 0x5E, 235), QColor(0x2A, 0x2A, 0x30, 235), QColor(0xD0, 0x3A, 0x3A), Qt::white});
}

void PaintLoserMark(QPainter& painter, const QRectF& box) {
  PaintBanner(painter, box, QStringLiteral("LOST"),
              {QColor(0x7A, 0x84, 0x90, 235), QColor(0x44, 0x4C, 0x58, 235), QColor(0x2A, 0x2E, 0x36),
               QColor(0xEE, 0xEE, 0xEE)});
}

void PaintWinnerMark(QPainter& painter, const QRectF& box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const UnitCanvas c(painter, box);
  const QColor tail = palette::kSuitRed.darker(130);
  // The fifth point cuts the swallowtail notch: v 0.575 is midway between 0.3 and 0.85. The tail
  // reaches in to u 0.16 while the plate starts at 0.1, so the two overlap without a gap.
  c.FillAndStroke(UnitCanvas::Polygon({P(0.0, 0.3), P(0.16, 0.3), P(0.16, 0.85), P(0.0, 0.85), P(0.06, 0.575)}),
                  tail, tail.darker(140), 0.01);
  c.FillAndStroke(UnitCanvas::Polygon({P(1.0, 0.3), P(0.84, 0.3), P(0.84, 0.85), P(1.0, 0.85), P(0.94, 0.575)}),
                  tail, tail.darker(140), 0.01);
  c.Fill(UnitCanvas::Polygon({P(0.1, 0.85), P(0.16, 0.85), P(0.16, 0.95)}), tail.darker(170));
  c.Fill(UnitCanvas::Polygon({P(0.9, 0.85), P(0.84, 0.85), P(0.84, 0.95)}), tail.darker(170));
  painter.restore();
  // The plate is narrower than the box to leave the tails visible at both sides, and it must be
  // painted after them to cover their inner ends.
  const QRectF plate(box.left() + box.width() * 0.1, box.top() + box.height() * 0.12, box.width() * 0.8,
                     box.height() * 0.83);
  PaintBanner(painter, plate, QStringLiteral("WINNER"),
              {palette::kGoldLight, palette::kGold, palette::kGoldDark, QColor(0x7A, 0x1A, 0x10)});
}

void PaintWinnerGlow(QPainter& painter, const QRectF& box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = box.center();
  const double radius = std::min(box.width(), box.height()) / 2;
  QRadialGradient halo(centre, radius);
  halo.setColorAt(0, QColor(255, 236, 150, 230));
  halo.setColorAt(0.45, QColor(255, 200, 60, 120));
  halo.setColorAt(1, QColor(255, 180, 0, 0));
  const UnitCanvas c(painter, box);
  for (int i = 0; i < 16; ++i) {
    // Rays are 22.5 degrees apart and 0.44 of that wide, about 9.9 degrees, so the gaps between
    // them are slightly wider than the rays. The first ray is centred on the angle 0, pointing
    // right.
    const double a0 = (i - 0.22) * std::numbers::pi / 8;
    const double a1 = (i + 0.22) * std::numbers::pi / 8;
    QPainterPath ray;
    ray.moveTo(0.5, 0.5);
    ray.lineTo(0.5 + 0.5 * std::cos(a0), 0.5 + 0.5 * std::sin(a0));
    ray.lineTo(0.5 + 0.5 * std::cos(a1), 0.5 + 0.5 * std::sin(a1));
    ray.closeSubpath();
    c.Fill(ray, QColor(255, 220, 90, 70));
  }
  painter.setPen(Qt::NoPen);
  // The halo goes over the rays and fades to zero alpha at its rim, so the centre glows evenly
  // while the rays stand out further from it.
  painter.setBrush(halo);
  painter.drawEllipse(centre, radius, radius);
  painter.restore();
}

void PaintCrown(QPainter& painter, const QRectF& box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const UnitCanvas c(painter, box);
  QPainterPath crown;
  crown.moveTo(0.12, 0.82);
  crown.lineTo(0.06, 0.3);
  crown.lineTo(0.3, 0.52);
  crown.lineTo(0.5, 0.16);
  crown.lineTo(0.7, 0.52);
  crown.lineTo(0.94, 0.3);
  crown.lineTo(0.88, 0.82);
  crown.closeSubpath();
  // The shadow is the same outline moved down by 0.03 and must come first, so that only its lower
  // fringe shows below the crown.
  c.Fill(crown.translated(0, 0.03), QColor(0, 0, 0, 70));
  c.FillAndStroke(crown, palette::kGold, palette::kGoldDark, 0.035);
  // The band reaches v 0.86, past the crown's foot at 0.82, and so hides it. Its middle line is v
  // 0.79, where the three jewels sit.
  c.FillAndStroke(UnitCanvas::Polygon({P(0.12, 0.72), P(0.88, 0.72), P(0.88, 0.86), P(0.12, 0.86)}),
                  palette::kGoldLight, palette::kGoldDark, 0.03);
  // The balls are centred 0.03 to 0.04 above the crown's points, so they cover the sharp tips.
  for (const auto& tip : {P(0.06, 0.27), P(0.5, 0.12), P(0.94, 0.27)}) {
    c.FillAndStroke(UnitCanvas::EllipsePath(tip.x(), tip.y(), 0.055, 0.055), palette::kGoldLight, palette::kGoldDark,
                    0.02);
  }
  c.Ellipse(0.3, 0.79, 0.045, 0.045, palette::kSuitRed);
  c.Ellipse(0.5, 0.79, 0.055, 0.055, palette::kRoyalBlue);
  c.Ellipse(0.7, 0.79, 0.045, 0.045, palette::kSuitRed);
  c.Ellipse(0.5, 0.5, 0.05, 0.07, QColor(0x2E, 0x9E, 0x5B));
  painter.restore();
}

void PaintInviteMark(QPainter& painter, const QRectF& box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const UnitCanvas c(painter, box);
  c.Ellipse(0.5, 0.5, 0.46, 0.46, QColor(0, 0, 0, 110));
  // drawEllipse fills with the current brush, so it is cleared here to leave the dashed ring open
  // over the dark disc.
  painter.setBrush(Qt::NoBrush);
  const double side = c.Scale();
  painter.setPen(QPen(QColor(255, 255, 255, 200), side * 0.03, Qt::DashLine, Qt::RoundCap));
  painter.drawEllipse(c.Map(0.5, 0.5), side * 0.43, side * 0.43);
  // The two strokes are equally long, 0.4, and cross at the disc's centre to form a plus sign
  // inside the ring.
  c.Line(0.5, 0.3, 0.5, 0.7, QColor(255, 255, 255, 230), 0.08);
  c.Line(0.3, 0.5, 0.7, 0.5, QColor(255, 255, 255, 230), 0.08);
  painter.restore();
}

}  // namespace tarvolo::art
