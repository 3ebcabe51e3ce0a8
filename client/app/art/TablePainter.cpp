/*
 * Paints the table in layers, each over the last: shadow, rim, clipped felt, edge lines and faint
 * suits. Measures derive from the shorter side of the box, so the proportions hold at different
 * sizes. PaintFelt serves both as a plain background filling a rectangle and, under a clip, as the
 * inside of the table top. Its speckle comes from a generator that restarts at the same state for
 * each call.
 */
#include "client/app/art/TablePainter.h"

#include "client/app/art/ArtPalette.h"
#include "client/app/art/SuitShapes.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tarvolo::art {

namespace {

// Fine, fixed speckle so the felt reads as cloth; the same pattern every time. The specks go down in two batches
// (light and dark) without antialiasing: tens of thousands of soft-edged squares one by one cost most of a start's
// first frame, and at this faintness a speck's soft edge does not show.
void PaintWeave(QPainter& painter, const QRectF& box) {
  // A xorshift generator, whose state must not be zero or it would stay zero for good.
  std::uint32_t state = 0x2545F491u;
  const auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  // One speck for each 40 square units, up to a cap: 1000 by 800 gives 20000, while 1920 by 1080
  // would give 51840 and is held at 40000.
  const int specks = static_cast<int>(std::min(40000.0, box.width() * box.height() / 40.0));
  const double size = std::max(1.0, std::min(box.width(), box.height()) / 400.0);
  std::vector<QRectF> light;
  std::vector<QRectF> dark;
  // Either batch could receive every speck, so both reserve the full count.
  light.reserve(static_cast<std::size_t>(specks));
  dark.reserve(static_cast<std::size_t>(specks));
  for (int i = 0; i < specks; ++i) {
    // A speck takes three draws in turn, for x, y and shade; adding or reordering draws changes
    // the whole pattern.
    const double x = box.left() + (next() % 10000) / 10000.0 * box.width();
    const double y = box.top() + (next() % 10000) / 10000.0 * box.height();
    ((next() & 1u) != 0 ? light : dark).emplace_back(x, y, size, size);
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 10));
  painter.drawRects(light.data(), static_cast<int>(light.size()));
  painter.setBrush(QColor(0, 0, 0, 14));
  painter.drawRects(dark.data(), static_cast<int>(dark.size()));
  painter.restore();
}

// Half the height as radius makes the ends semicircles: 400 by 200 has straight edges 200 long
// between them.
QPainterPath Oval(const QRectF& box) {
  QPainterPath path;
  const double radius = box.height() / 2;
  path.addRoundedRect(box, radius, radius);
  return path;
}

}  // namespace

std::optional<TableColour> TableColourNamed(const QString& name) {
  if (name.compare(QLatin1String("red"), Qt::CaseInsensitive) == 0) return TableColour::Red;
  if (name.compare(QLatin1String("blue"), Qt::CaseInsensitive) == 0) return TableColour::Blue;
  return std::nullopt;
}

// Anything other than Red gets the blue base.
QColor TableBaseColour(TableColour colour) {
  return colour == TableColour::Red ? palette::kTableRed : palette::kTableBlue;
}

void PaintFelt(QPainter& painter, const QRectF& box, TableColour colour) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor base = TableBaseColour(colour);
  // The radius follows the longer side so the corners still fall within the gradient. At 1000 by
  // 600 it is 700, the plain base colour lies 385 from the centre and a corner, 583 away, is well
  // into the dark part.
  QRadialGradient light(box.center(), std::max(box.width(), box.height()) * 0.7);
  light.setColorAt(0, base.lighter(150));
  light.setColorAt(0.55, base);
  light.setColorAt(1, base.darker(220));
  painter.fillRect(box, light);
  PaintWeave(painter, box);
  painter.restore();
}

void PaintTableTop(QPainter& painter, const QRectF& box, TableColour colour, bool realMoney) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double unit = std::min(box.width(), box.height());
  // The smaller inset at the bottom goes with the shadow, which is the same oval moved down.
  const QRectF table = box.adjusted(unit * 0.02, unit * 0.03, -unit * 0.02, -unit * 0.01);

  QPainterPath shadow = Oval(table.translated(0, unit * 0.02));
  painter.fillPath(shadow, QColor(0, 0, 0, 90));

  QLinearGradient rim(table.topLeft(), table.bottomLeft());
  if (realMoney) {
    rim.setColorAt(0, palette::kGoldLight);
    rim.setColorAt(0.5, palette::kGold);
    rim.setColorAt(1, palette::kGoldDark);
  } else {
    rim.setColorAt(0, QColor(0x8A, 0x55, 0x2E));
    rim.setColorAt(0.5, QColor(0x5E, 0x35, 0x18));
    rim.setColorAt(1, QColor(0x3A, 0x1F, 0x0C));
  }
  painter.fillPath(Oval(table), rim);
  const double rimWidth = unit * 0.075;
  const QRectF feltBox = table.adjusted(rimWidth, rimWidth, -rimWidth, -rimWidth);
  // This thin light line runs a little outside the middle of the rim, at 0.45 of its width.
  painter.strokePath(Oval(table.adjusted(rimWidth * 0.45, rimWidth * 0.45, -rimWidth * 0.45, -rimWidth * 0.45)),
                     QPen(QColor(255, 255, 255, 50), std::max(1.0, unit * 0.006)));

  const QPainterPath felt = Oval(feltBox);
  // The inner save confines the clip to the felt. The edge line below is centred on the same path,
  // and its outer half would be cut off if the clip were still set.
  painter.save();
  painter.setClipPath(felt);
  PaintFelt(painter, feltBox, colour);
  painter.restore();
  painter.strokePath(felt, QPen(QColor(0, 0, 0, 120), std::max(1.0, unit * 0.01)));

  const double lineInset = unit * 0.09;
  painter.strokePath(Oval(feltBox.adjusted(lineInset, lineInset, -lineInset, -lineInset)),
                     QPen(QColor(255, 230, 160, 70), std::max(1.0, unit * 0.006), Qt::DashLine));

  // The suits, faint, around the middle of the felt where the pot and the middle cards sit.
  const double pip = unit * 0.07;
  // Black and red suits alternate. The row starts 12% down the felt, and i - 1.5 centres it: with
  // a unit of 500 a pip is 35 and the centres lie 84 and 28 to either side of the middle.
  const char suits[] = {'s', 'h', 'c', 'd'};
  for (int i = 0; i < 4; ++i) {
    const double x = feltBox.center().x() + (i - 1.5) * pip * 1.6;
    const QRectF at(x - pip / 2, feltBox.top() + feltBox.height() * 0.12, pip, pip);
    painter.fillPath(SuitPath(suits[i], at), QColor(255, 255, 255, 28));
  }
  painter.restore();
}

}  // namespace tarvolo::art
