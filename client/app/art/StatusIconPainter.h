#pragma once
// Small status icons of the screens: the connection signal and the music-off mark.

#include <QPainter>
#include <QRectF>

namespace tarvolo::art {

inline constexpr int kSignalBars = 4;

// `lit` of the four bars lit: green when strong, amber at two, red at one.
void PaintSignal(QPainter& painter, const QRectF& box, int lit);

void PaintMusicOff(QPainter& painter, const QRectF& box);

}  // namespace tarvolo::art
