#pragma once
// The back of every card: a lattice in the table's colour with a medallion of the four suits.

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace tarvolo::art {

void PaintCardBack(QPainter& painter, const QRectF& card, const QColor& colour);

}  // namespace tarvolo::art
