#pragma once
// Small status icons of the screens: the connection signal and the network-error mark, the loading spinner,
// the music-off mark, the new-message dot, the pending and verified badges of the profile, and the happy and sad faces of the
// session result.

#include <QPainter>
#include <QRectF>

namespace tarvolo::art {

inline constexpr int kSignalBars = 4;

// `lit` of the four bars lit: green when strong, amber at two, red at one.
void PaintSignal(QPainter& painter, const QRectF& box, int lit);

void PaintNoNetwork(QPainter& painter, const QRectF& box);

// Twelve dots fading round the circle; the screen turns the image to animate it.
void PaintSpinner(QPainter& painter, const QRectF& box);

void PaintMusicOff(QPainter& painter, const QRectF& box);
// The dot on the chat button that tells of a message not yet read.
void PaintNewMessageDot(QPainter& painter, const QRectF& box);
void PaintPendingBadge(QPainter& painter, const QRectF& box);
void PaintVerifiedBadge(QPainter& painter, const QRectF& box);
void PaintHappyFace(QPainter& painter, const QRectF& box);
void PaintSadFace(QPainter& painter, const QRectF& box);

}  // namespace tarvolo::art
