/*
 * Paints button plates and panels as stacked rounded shapes, and turns names into the enum values
 * that choose them. Insets, radii and line widths are worked out from the box for each call, with
 * lower limits so that lines and edges still show on small plates. Outlines are centred on their
 * path, so outlined shapes are first inset by half a line to stay inside the box.
 */
#include "client/app/art/UiPlatePainter.h"

#include "client/app/art/ArtPalette.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>

namespace tarvolo::art {

namespace {

QColor ButtonBase(ButtonColour colour) {
  switch (colour) {
    case ButtonColour::Green: return QColor(0x2E, 0xA0, 0x4A);
    case ButtonColour::Red: return QColor(0xC8, 0x2A, 0x2A);
    case ButtonColour::Blue: return QColor(0x1F, 0x78, 0xC8);
    case ButtonColour::Gold: return palette::kGold;
    case ButtonColour::Grey: return QColor(0x7A, 0x7F, 0x88);
  }
  // The switch covers the whole enum; this line answers for a value cast from outside it.
  return palette::kGold;
}

QPainterPath Rounded(const QRectF& box, double radius) {
  QPainterPath path;
  path.addRoundedRect(box, radius, radius);
  return path;
}

}  // namespace

// The match is exact, so "Green" gives nothing.
std::optional<ButtonColour> ButtonColourNamed(const QString& name) {
  if (name == QLatin1String("green")) return ButtonColour::Green;
  if (name == QLatin1String("red")) return ButtonColour::Red;
  if (name == QLatin1String("blue")) return ButtonColour::Blue;
  if (name == QLatin1String("gold")) return ButtonColour::Gold;
  if (name == QLatin1String("grey")) return ButtonColour::Grey;
  return std::nullopt;
}

// Exact match here too, including the capital in "bubbleRight".
std::optional<PanelKind> PanelKindNamed(const QString& name) {
  if (name == QLatin1String("popup")) return PanelKind::Popup;
  if (name == QLatin1String("plate")) return PanelKind::Plate;
  if (name == QLatin1String("nameplate")) return PanelKind::Nameplate;
  if (name == QLatin1String("toast")) return PanelKind::Toast;
  if (name == QLatin1String("bubble")) return PanelKind::Bubble;
  if (name == QLatin1String("bubbleRight")) return PanelKind::BubbleRight;
  return std::nullopt;
}

void PaintButtonPlate(QPainter& painter, const QRectF& box, ButtonColour colour) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor base = ButtonBase(colour);
  const double depth = std::max(1.0, box.height() * 0.08);
  const double radius = std::min(box.height() * 0.3, box.width() / 2);
  // The face leaves room below for the button's side. A 200 by 50 box has depth 4, so the face
  // runs from 2 to 44 and the darker copy, moved down by 4, ends at 48.
  const QRectF face = box.adjusted(depth / 2, depth / 2, -depth / 2, -depth * 1.5);
  painter.fillPath(Rounded(face.translated(0, depth), radius), base.darker(180));
  QLinearGradient shade(face.topLeft(), face.bottomLeft());
  shade.setColorAt(0, base.lighter(135));
  shade.setColorAt(0.5, base);
  shade.setColorAt(1, base.darker(125));
  painter.fillPath(Rounded(face, radius), shade);
  // The gloss covers the face from 7% to 45% of its height, and its side insets use the height
  // too, so they do not grow on wide buttons.
  const QRectF gloss = face.adjusted(face.height() * 0.12, face.height() * 0.07, -face.height() * 0.12,
                                     -face.height() * 0.55);
  QLinearGradient shine(gloss.topLeft(), gloss.bottomLeft());
  shine.setColorAt(0, QColor(255, 255, 255, 110));
  shine.setColorAt(1, QColor(255, 255, 255, 10));
  // A radius above half the strip's height would not fit, hence the second limit.
  painter.fillPath(Rounded(gloss, std::min(radius, gloss.height() / 2)), shine);
  painter.strokePath(Rounded(face, radius), QPen(base.darker(160), std::max(1.0, box.height() * 0.025)));
  painter.restore();
}

void PaintPanel(QPainter& painter, const QRectF& box, PanelKind kind) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double unit = std::min(box.width(), box.height());
  switch (kind) {
    case PanelKind::Popup:
    case PanelKind::Plate: {
      // Corners stop growing at 28, reached when the shorter side is 350; the frame stays at 2
      // until that side passes 80.
      const double radius = std::min(unit * 0.08, 28.0);
      const double frame = std::max(2.0, unit * 0.025);
      const QRectF outer = box.adjusted(frame / 2, frame / 2, -frame / 2, -frame / 2);
      QLinearGradient body(outer.topLeft(), outer.bottomLeft());
      body.setColorAt(0, QColor(0x24, 0x2E, 0x5A));
      body.setColorAt(1, QColor(0x12, 0x17, 0x33));
      painter.fillPath(Rounded(outer, radius), body);
      if (kind == PanelKind::Popup) {
        // The band is a fifth of the height, but the second limit keeps it low on tall, narrow
        // panels: at 200 by 1000 it is 70 rather than about 199.
        const QRectF header(outer.left(), outer.top(), outer.width(), std::min(outer.height() * 0.2, unit * 0.35));
        painter.save();
        // The clip gives the square band the panel's rounded top corners. It must be lifted before
        // the frame is stroked, since half of the frame lies outside this path.
        painter.setClipPath(Rounded(outer, radius));
        QLinearGradient band(header.topLeft(), header.bottomLeft());
        band.setColorAt(0, QColor(0x8E, 0x1B, 0x1B));
        band.setColorAt(1, QColor(0x5E, 0x0E, 0x0E));
        painter.fillRect(header, band);
        painter.fillRect(QRectF(header.left(), header.bottom() - frame / 2, header.width(), frame / 2),
                         palette::kGold);
        painter.restore();
      }
      painter.strokePath(Rounded(outer, radius), QPen(palette::kGold, frame));
      painter.strokePath(Rounded(outer.adjusted(frame * 1.5, frame * 1.5, -frame * 1.5, -frame * 1.5), radius * 0.8),
                         QPen(QColor(255, 226, 138, 90), std::max(1.0, frame * 0.35)));
      break;
    }
    case PanelKind::Nameplate: {
      const double edge = std::max(1.0, unit * 0.04);
      const QRectF plate = box.adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2);
      const double radius = plate.height() * 0.25;
      // The fill is partly transparent, so the background shows through faintly.
      painter.fillPath(Rounded(plate, radius), QColor(0x10, 0x10, 0x18, 200));
      painter.strokePath(Rounded(plate, radius), QPen(palette::kGoldDark, edge));
      break;
    }
    case PanelKind::Toast: {
      // No outline here, so the pill uses the full box; the half-width limit matters when the box
      // is taller than wide.
      const double radius = box.height() / 2;
      painter.fillPath(Rounded(box, std::min(radius, box.width() / 2)), QColor(0, 0, 0, 175));
      break;
    }
    case PanelKind::Bubble:
    case PanelKind::BubbleRight: {
      // A cream speech bubble with its tail at the lower left, pointing at whoever speaks; mirrored for the right.
      if (kind == PanelKind::BubbleRight) {
        // Together these map x to left + right - x: in a box from 100 to 300, 100 becomes 300. The
        // final restore undoes the flip.
        painter.translate(box.left() + box.right(), 0);
        painter.scale(-1, 1);
      }
      const double edge = std::max(1.0, unit * 0.03);
      const double tail = std::max(4.0, box.height() * 0.16);
      // The body gives up the tail's height at the bottom, so text belongs above that strip.
      const QRectF body = box.adjusted(edge / 2, edge / 2, -edge / 2, -tail);
      const double radius = std::min(body.height() * 0.3, body.width() / 2);
      QPainterPath bubble = Rounded(body, radius);
      QPainterPath point;
      // The tail's base lies one edge width inside the body, so the two overlap and unite without
      // a seam. In a 200 by 100 box it spans about x 21 to 44 at y 81, with the tip at about (14,
      // 98.5).
      point.moveTo(body.left() + radius * 0.8, body.bottom() - edge);
      point.lineTo(body.left() + radius * 0.5, box.bottom() - edge / 2);
      point.lineTo(body.left() + radius * 0.8 + tail * 1.4, body.bottom() - edge);
      point.closeSubpath();
      // One united outline keeps the stroke from crossing the mouth of the tail.
      bubble = bubble.united(point);
      painter.fillPath(bubble.translated(0, edge), QColor(0, 0, 0, 70));
      painter.fillPath(bubble, QColor(0xFB, 0xF5, 0xE6));
      painter.strokePath(bubble, QPen(palette::kGoldDark, edge));
      break;
    }
  }
  painter.restore();
}

}  // namespace tarvolo::art
