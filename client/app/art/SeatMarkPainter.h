#pragma once
// The marks a seat panel shows over or beside the avatar.

#include <QPainter>
#include <QRectF>

namespace tarvolo::art {

void PaintDealerMark(QPainter& painter, const QRectF& box);
void PaintPackMark(QPainter& painter, const QRectF& box);
void PaintWinnerMark(QPainter& painter, const QRectF& box);
void PaintWinnerGlow(QPainter& painter, const QRectF& box);
void PaintLoserMark(QPainter& painter, const QRectF& box);
void PaintCrown(QPainter& painter, const QRectF& box);
void PaintInviteMark(QPainter& painter, const QRectF& box);

}  // namespace tarvolo::art
