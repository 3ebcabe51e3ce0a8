#pragma once
// The game's logo for the splash and login screens: a fan of the four aces behind the name.

#include <QPainter>
#include <QRectF>

namespace tarvolo::art {

void PaintLogo(QPainter& painter, const QRectF& box);

// The logo's fan of the four aces, turning about `pivot` (below the cards) with cards `cardHeight` tall.
void PaintAceFan(QPainter& painter, const QPointF& pivot, double cardHeight);

}  // namespace tarvolo::art
