/*
 * Draws the small icons in 0..1 coordinates that a UnitCanvas stretches over the given box. Each
 * icon saves the painter, turns antialiasing on and restores the painter at the end, so the
 * caller's pen, brush and hints survive. Later shapes cover earlier ones, so the order of the
 * calls is the stacking order: shadow first, then body, then details.
 */
#include "client/app/art/StatusIconPainter.h"

#include "client/app/art/ArtPalette.h"
#include "client/app/art/UnitCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvolo::art {

// The clamp accepts any count: 7 lights four bars and -1 lights none.
void PaintSignal(QPainter& painter, const QRectF& box, int lit) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const int bars = std::clamp(lit, 0, kSignalBars);
  // With no bar lit this still picks red, but the loop then never uses it.
  const QColor on = bars >= 3 ? QColor(0x3C, 0xD0, 0x5A) : bars == 2 ? QColor(0xF5, 0xB7, 0x31) : palette::kSuitRed;
  const UnitCanvas c(painter, box);
  for (int i = 0; i < kSignalBars; ++i) {
    // The bars start at 0.08, 0.31, 0.54 and 0.77 and share a foot at 0.9; the first is 0.18 high
    // and the last 0.78.
    const double left = 0.08 + i * 0.23;
    const double top = 0.72 - i * 0.2;
    QPainterPath bar;
    bar.addRoundedRect(QRectF(left, top, 0.16, 0.9 - top), 0.03, 0.03);
    c.FillAndStroke(bar, i < bars ? on : QColor(255, 255, 255, 70), QColor(0, 0, 0, 90), 0.02);
  }
  painter.restore();
}

void PaintNoNetwork(QPainter& painter, const QRectF& box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const UnitCanvas c(painter, box);
  const QColor wave(0xE8, 0xE8, 0xE8);
  for (const double radius : {0.18, 0.32, 0.46}) {
    QPainterPath arc;
    // Qt counts angles anticlockwise from three o'clock, so 135 with a sweep of -90 passes over
    // the top to 45. Without the move, arcTo would first draw a line from the path's origin.
    arc.arcMoveTo(QRectF(0.5 - radius, 0.78 - radius, 2 * radius, 2 * radius), 135);
    arc.arcTo(QRectF(0.5 - radius, 0.78 - radius, 2 * radius, 2 * radius), 135, -90);
    c.Stroke(arc, wave, 0.07);
  }
  c.Ellipse(0.5, 0.78, 0.06, 0.06, wave);
  // The dark line is 0.12 wide and the red one over it 0.08, which leaves a 0.02 edge on either
  // side.
  c.Line(0.15, 0.15, 0.85, 0.85, QColor(0, 0, 0, 120), 0.12);
  c.Line(0.15, 0.15, 0.85, 0.85, palette::kSuitRed, 0.08);
  painter.restore();
}

void PaintSpinner(QPainter& painter, const QRectF& box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const UnitCanvas c(painter, box);
  constexpr int kDots = 12;
  for (int i = 0; i < kDots; ++i) {
    // Dot 0 sits at twelve o'clock and, as y runs downwards, the next ones follow clockwise in
    // steps of 30 degrees.
    const double angle = -std::numbers::pi / 2 + i * 2 * std::numbers::pi / kDots;
    QColor dot = palette::kGoldLight;
    // Alpha climbs in whole numbers from 40 to 40 + 215 * 11 / 11 = 255; dividing by kDots - 1
    // makes the last dot fully opaque.
    dot.setAlpha(40 + 215 * i / (kDots - 1));
    c.Ellipse(0.5 + 0.38 * std::cos(angle), 0.5 + 0.38 * std::sin(angle), 0.055 + 0.03 * i / (kDots - 1),
              0.055 + 0.03 * i / (kDots - 1), dot);
  }
  painter.restore();
}

void PaintMusicOff(QPainter& painter, const QRectF& box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const UnitCanvas c(painter, box);
  const QColor note(0xF4, 0xF4, 0xF4);
  c.Ellipse(0.32, 0.72, 0.11, 0.085, note);
  c.Ellipse(0.7, 0.64, 0.11, 0.085, note);
  c.Line(0.42, 0.72, 0.42, 0.24, note, 0.055);
  c.Line(0.8, 0.64, 0.8, 0.16, note, 0.055);
  c.Fill(UnitCanvas::Polygon({QPointF(0.395, 0.22), QPointF(0.825, 0.13), QPointF(0.825, 0.25), QPointF(0.395, 0.34)}),
         note);
  c.Line(0.12, 0.12, 0.88, 0.88, QColor(0, 0, 0, 120), 0.12);
  c.Line(0.12, 0.12, 0.88, 0.88, palette::kSuitRed, 0.08);
  painter.restore();
}

void PaintNewMessageDot(QPainter& painter, const QRectF& box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const UnitCanvas c(painter, box);
  c.Ellipse(0.5, 0.54, 0.46, 0.46, QColor(0, 0, 0, 80));
  c.FillAndStroke(UnitCanvas::EllipsePath(0.5, 0.5, 0.4, 0.4), palette::kSuitRed, Qt::white, 0.1);
  c.Ellipse(0.4, 0.38, 0.12, 0.09, QColor(255, 255, 255, 120));
  painter.restore();
}

namespace {

// Relies on its caller to save the painter. The shadow and the outlined disc both reach a radius
// of 0.46, so the 0.03 offset leaves just a sliver of shadow below.
void PaintBadgeDisc(const UnitCanvas& c, const QColor& colour) {
  c.Ellipse(0.5, 0.53, 0.46, 0.46, QColor(0, 0, 0, 70));
  c.FillAndStroke(UnitCanvas::EllipsePath(0.5, 0.5, 0.44, 0.44), colour, colour.darker(150), 0.04);
}

void PaintFace(QPainter& painter, const QRectF& box, bool happy) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const UnitCanvas c(painter, box);
  const QColor ink(0x5A, 0x36, 0x10);
  PaintBadgeDisc(c, QColor(0xFF, 0xCC, 0x33));
  c.Ellipse(0.35, 0.4, 0.055, 0.075, ink);
  c.Ellipse(0.65, 0.4, 0.055, 0.075, ink);
  QPainterPath mouth;
  // The happy curve's middle falls to 0.72, below its ends at 0.6; the sad one's rises to 0.63,
  // above its ends at 0.72.
  mouth.moveTo(0.3, happy ? 0.6 : 0.72);
  mouth.quadTo(0.5, happy ? 0.84 : 0.54, 0.7, happy ? 0.6 : 0.72);
  c.Stroke(mouth, ink, 0.06);
  if (!happy) c.Ellipse(0.7, 0.52, 0.04, 0.065, QColor(0x4F, 0xA8, 0xF0));
  painter.restore();
}

}  // namespace

void PaintPendingBadge(QPainter& painter, const QRectF& box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const UnitCanvas c(painter, box);
  PaintBadgeDisc(c, QColor(0xF3, 0x9C, 0x12));
  c.Stroke(UnitCanvas::EllipsePath(0.5, 0.5, 0.3, 0.3), Qt::white, 0.06);
  // The two hands leave the centre for twelve and roughly four o'clock.
  c.Line(0.5, 0.5, 0.5, 0.3, Qt::white, 0.07);
  c.Line(0.5, 0.5, 0.64, 0.58, Qt::white, 0.07);
  painter.restore();
}

void PaintVerifiedBadge(QPainter& painter, const QRectF& box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const UnitCanvas c(painter, box);
  PaintBadgeDisc(c, QColor(0x27, 0xAE, 0x60));
  QPainterPath tick;
  tick.moveTo(0.29, 0.52);
  tick.lineTo(0.44, 0.67);
  tick.lineTo(0.72, 0.36);
  c.Stroke(tick, Qt::white, 0.1);
  painter.restore();
}

void PaintHappyFace(QPainter& painter, const QRectF& box) { PaintFace(painter, box, true); }

void PaintSadFace(QPainter& painter, const QRectF& box) { PaintFace(painter, box, false); }

}  // namespace tarvolo::art
