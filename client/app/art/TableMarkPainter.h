#pragma once
// Marks on and around the cards: the wild joker seal, the selection ring, the turn-timer ring, a sparkle
// for win effects.

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace tarvolo::art {

void PaintJokerMark(QPainter& painter, const QRectF& box);

// A glowing card-shaped outline in `colour` that fits around a card drawn in the middle of `box`: the
// selection ring of a card, and the target light of the open and closed card in the table's colour.
void PaintHighlightRing(QPainter& painter, const QRectF& box, const QColor& colour);

// The ring filled clockwise from twelve o'clock by `fill` (0..1) over a dim track.
void PaintTimerRing(QPainter& painter, const QRectF& box, double fill, const QColor& colour);

void PaintSparkle(QPainter& painter, const QRectF& box);

}  // namespace tarvolo::art
