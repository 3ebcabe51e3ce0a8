#pragma once
// The program's icon for desktops and menus: the logo's fan of aces on a round tile of red table felt with a
// gold rim. Square; it reads at 48 pixels as well as at 256.

#include <QPainter>
#include <QRectF>

namespace tarvolo::art {

void PaintAppIcon(QPainter& painter, const QRectF& box);

}  // namespace tarvolo::art
