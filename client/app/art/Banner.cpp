/*
 * Paints a rounded plate with a vertical gradient, a border and a caption fitted into its middle,
 * all sized from the box height.
 */
#include "client/app/art/Banner.h"

#include "client/app/art/ArtText.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>

namespace tarvolo::art {

void PaintBanner(QPainter& painter, const QRectF& box, const QString& caption, const BannerStyle& style) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double edge = std::max(1.0, box.height() * 0.07);
  // A stroke is centred on its path, so the plate is inset by half the border to keep it inside
  // the box: height 100 gives a border of 7 and a plate 93 high.
  const QRectF plate = box.adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2);
  QPainterPath path;
  path.addRoundedRect(plate, plate.height() * 0.3, plate.height() * 0.3);
  QLinearGradient shade(plate.topLeft(), plate.bottomLeft());
  shade.setColorAt(0, style.top);
  shade.setColorAt(1, style.bottom);
  painter.fillPath(path, shade);
  painter.strokePath(path, QPen(style.edge, edge));
  const QRectF textBox(plate.left() + plate.height() * 0.35, plate.top() + plate.height() * 0.3,
                       plate.width() - plate.height() * 0.7, plate.height() * 0.4);
  DrawFittedText(painter, caption, textBox, style.text, QColor(0, 0, 0, 110), textBox.height() * 0.12);
  painter.restore();
}

}  // namespace tarvolo::art
