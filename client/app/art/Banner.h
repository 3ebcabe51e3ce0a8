#pragma once
// A rounded label plate with a fitted caption: the look shared by the seat marks that carry a word.

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace tarvolo::art {

struct BannerStyle {
  QColor top;
  QColor bottom;
  QColor edge;
  QColor text;
};

void PaintBanner(QPainter& painter, const QRectF& box, const QString& caption, const BannerStyle& style);

}  // namespace tarvolo::art
