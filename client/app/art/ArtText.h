#pragma once
// Text drawn as outlines with Qt's own fonts, sized by its capital height so labels fill their boxes
// exactly at every image size.

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace tarvolo::art {

// The text's outline with its capitals as tall as `box`, centred, and narrowed to fit its width.
QPainterPath FittedTextPath(const QString& text, const QRectF& box, bool bold = true);

// Fills the fitted outline; an outline colour with a positive width strokes it first, under the fill.
void DrawFittedText(QPainter& painter, const QString& text, const QRectF& box, const QColor& fill,
                    const QColor& outline = Qt::transparent, double outlineWidth = 0.0, bool bold = true);

}  // namespace tarvolo::art
