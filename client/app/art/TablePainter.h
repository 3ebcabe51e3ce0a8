#pragma once
// The table's artwork in its two colours: the felt behind the whole screen and the oval table top with its rim.

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <optional>

namespace tarvolo::art {

enum class TableColour { Red, Blue };

// "red" or "blue" (any case); nothing for any other name.
std::optional<TableColour> TableColourNamed(const QString& name);
QColor TableBaseColour(TableColour colour);

void PaintFelt(QPainter& painter, const QRectF& box, TableColour colour);

// A real-money table has a gold rim, a free-chip table a wooden one.
void PaintTableTop(QPainter& painter, const QRectF& box, TableColour colour, bool realMoney);

}  // namespace tarvolo::art
