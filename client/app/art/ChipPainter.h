#pragma once
// Betting chips and the inline coin sprites of rich text: "Coin" (free chips), "CoinGold" and "rs" (rupees).

#include <QPainter>
#include <QRectF>

namespace tarvolo::art {

inline constexpr int kMaxChipsInStack = 12;

// A stack of `count` chips (1..kMaxChipsInStack) seen from slightly above, in alternating colours.
void PaintChipStack(QPainter& painter, const QRectF& box, int count);

void PaintCoin(QPainter& painter, const QRectF& box);
void PaintGoldCoin(QPainter& painter, const QRectF& box);
void PaintRupeeCoin(QPainter& painter, const QRectF& box);

}  // namespace tarvolo::art
