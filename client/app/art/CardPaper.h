#pragma once
// The card's blank: rounded paper with a thin edge, shared by faces and backs.

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace tarvolo::art {

QPainterPath CardOutline(const QRectF& card);

// Fills the card's outline with `paper` and draws its edge; returns the outline for clipping.
QPainterPath PaintCardPaper(QPainter& painter, const QRectF& card, const QColor& paper);

// Cards narrower than this many pixels get the compact layout: large index, one large pip.
inline constexpr double kCompactCardWidth = 96.0;

}  // namespace tarvolo::art
