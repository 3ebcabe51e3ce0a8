/*
 * Builds glyph outlines at a fixed 100-pixel size, scales them into a box, and paints the result
 * with an optional stroke under the fill.
 */
#include "client/app/art/ArtText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>

namespace tarvolo::art {

QPainterPath FittedTextPath(const QString& text, const QRectF& box, bool bold) {
  QFont font;
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(100);
  font.setBold(bold);
  QPainterPath glyphs;
  glyphs.addText(0, 0, font, text);
  const QRectF bounds = glyphs.boundingRect();
  const double capHeight = std::max(1.0, QFontMetricsF(font).capHeight());
  if (bounds.isEmpty() || box.isEmpty()) return {};
  const double scaleY = box.height() / capHeight;
  // With a capital height of 72 and a box 36 high, scaleY is 0.5. Glyphs 300 wide in a box 120
  // wide then get scaleX 0.4, because 0.5 would need 150.
  const double scaleX = std::min(scaleY, box.width() / bounds.width());
  QTransform place;
  // The glyphs were laid out with their baseline at y 0, so the baseline lands on the bottom of
  // the box and descenders hang below it.
  place.translate(box.center().x() - (bounds.left() + bounds.width() / 2) * scaleX, box.bottom());
  place.scale(scaleX, scaleY);
  return place.map(glyphs);
}

void DrawFittedText(QPainter& painter, const QString& text, const QRectF& box, const QColor& fill,
                    const QColor& outline, double outlineWidth, bool bold) {
  const QPainterPath path = FittedTextPath(text, box, bold);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (outlineWidth > 0.0 && outline.alpha() > 0) {
    painter.strokePath(path, QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  }
  painter.fillPath(path, fill);
  painter.restore();
}

}  // namespace tarvolo::art
