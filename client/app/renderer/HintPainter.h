#pragma once
// A control's hint (its action and key, "Chaal (C)"): a dark rounded label with light text just above the
// control, or below it when there is no room above, kept inside the design area.

#include <QPainter>
#include <QRectF>
#include <QString>

namespace tarvolo::qt {

// `control` and `area` in pixels; `scale` is the design area's pixels per design unit.
void PaintHint(QPainter& painter, const QString& hint, const QRectF& control, const QRectF& area, double scale);

}  // namespace tarvolo::qt
