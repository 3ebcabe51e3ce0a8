#pragma once
// The pictures of the court cards: a double-headed king, queen or jack in the suit's colours.

#include "client/app/art/CardCode.h"

#include <QPainter>
#include <QRectF>

namespace tarvolo::art {

// The framed, mirrored figure in the middle of a full-size court card.
void PaintCourtPicture(QPainter& painter, const QRectF& card, const CardFace& face);

// Just the figure's headwear (crown, tiara or cap) filling `box`: the court mark of compact faces.
void PaintCrownGlyph(QPainter& painter, const CardFace& face, const QRectF& box);

}  // namespace tarvolo::art
