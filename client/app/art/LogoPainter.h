#pragma once
// The game's logo for the splash and login screens: a fan of the four aces behind the name.

#include <QPainter>
#include <QRectF>

namespace tarvolo::art {

void PaintLogo(QPainter& painter, const QRectF& box);

}  // namespace tarvolo::art
