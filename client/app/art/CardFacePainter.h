#pragma once
// Card faces: corner indices, pips laid out as on a real deck, court pictures for J, Q and K.

#include "client/app/art/CardCode.h"

#include <QPainter>
#include <QRectF>
#include <QString>

namespace tarvolo::art {

void PaintCardFace(QPainter& painter, const QRectF& card, const CardFace& face);

// A plain face for a code that is no card: the code itself, so the fault is visible rather than hidden.
void PaintUnknownCardFace(QPainter& painter, const QRectF& card, const QString& code);

}  // namespace tarvolo::art
