/*
 * Draws a hint as a rounded box with centred text, sized from the font's metrics and placed beside
 * its control within the area.
 */
#include "client/app/renderer/HintPainter.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace tarvolo::qt {
namespace {

// In design units.
constexpr double kTextSize = 26.0;
constexpr double kPadding = 12.0;
constexpr double kGap = 8.0;

}  // namespace

void PaintHint(QPainter& painter, const QString& hint, const QRectF& control, const QRectF& area, double scale) {
  if (hint.isEmpty() || area.isEmpty()) return;
  painter.save();
  // A clip or opacity left by earlier drawing would cut or fade the box; restore brings both back.
  painter.setClipping(false);
  painter.setOpacity(1.0);
  QFont font = painter.font();
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(kTextSize * scale))));
  painter.setFont(font);
  const QFontMetricsF metrics(font);
  const double padding = kPadding * scale;
  // Full padding goes on each side but only half above and below: at scale 0.5 that is 6 and 3
  // pixels.
  const QSizeF size(metrics.horizontalAdvance(hint) + 2 * padding, metrics.height() + padding);
  QPointF topLeft(control.center().x() - size.width() / 2.0, control.top() - kGap * scale - size.height());
  // Without room above the control, the box goes below it.
  if (topLeft.y() < area.top()) topLeft.setY(control.bottom() + kGap * scale);
  // The inner max keeps the upper bound from falling under the lower one, which clamp does not
  // allow; a box wider than the area starts at its left edge.
  topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() - size.width())));
  topLeft.setY(std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() - size.height())));
  const QRectF box(topLeft, size);
  painter.setPen(QPen(QColor(255, 255, 255, 200), std::max(1.0, 2.0 * scale)));
  painter.setBrush(QColor(16, 16, 16, 235));
  painter.drawRoundedRect(box, 8.0 * scale, 8.0 * scale);
  painter.setPen(Qt::white);
  painter.drawText(box, Qt::AlignCenter, hint);
  painter.restore();
}

}  // namespace tarvolo::qt
