#pragma once
// Outlines of the four suit pips, drawn as curves so they stay crisp at every size.

#include <QColor>
#include <QPainterPath>
#include <QRectF>

namespace tarvolo::art {

// The pip of suit 's', 'c', 'h' or 'd' filling the square centred in `box`; empty for any other letter.
QPainterPath SuitPath(char suit, const QRectF& box);

// The suit's ink: red hearts and diamonds, black spades and clubs; in the four-colour deck diamonds are blue and
// clubs green.
QColor SuitColor(char suit, bool fourColour = false);

}  // namespace tarvolo::art
