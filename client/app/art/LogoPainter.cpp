/*
 * Composes the logo from back to front: the aces first, then a gradient ribbon over their lower
 * ends, then the name fitted inside the ribbon. Sizes derive from the box, and the fan can also be
 * painted alone around a given pivot.
 */
#include "client/app/art/LogoPainter.h"

#include "client/app/art/ArtPalette.h"
#include "client/app/art/ArtText.h"
#include "client/app/art/CardCode.h"
#include "client/app/art/CardFacePainter.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>

namespace tarvolo::art {

void PaintAceFan(QPainter& painter, const QPointF& pivot, double cardHeight) {
  const double cardWidth = cardHeight * 5.0 / 7.0;
  const CardFace aces[] = {{'A', 'd'}, {'A', 'c'}, {'A', 'h'}, {'A', 's'}};
  for (int i = 0; i < 4; ++i) {
    painter.save();
    painter.translate(pivot);
    // The four angles are -21, -7, 7 and 21 degrees, symmetric about the vertical. Each card's
    // lower edge lies 0.2 card heights above the pivot, and later cards overlap earlier ones.
    painter.rotate((i - 1.5) * 14.0);
    PaintCardFace(painter, QRectF(-cardWidth / 2, -cardHeight * 1.2, cardWidth, cardHeight), aces[i]);
    painter.restore();
  }
}

void PaintLogo(QPainter& painter, const QRectF& box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // In a box 100 high the cards are 62 tall and end around 66 to 74, behind the ribbon that spans
  // 56 to 90.
  PaintAceFan(painter, QPointF(box.center().x(), box.top() + box.height() * 0.78), box.height() * 0.62);
  const QRectF ribbon(box.left() + box.width() * 0.04, box.top() + box.height() * 0.56, box.width() * 0.92,
                      box.height() * 0.34);
  QPainterPath band;
  band.addRoundedRect(ribbon, ribbon.height() * 0.3, ribbon.height() * 0.3);
  QLinearGradient red(ribbon.topLeft(), ribbon.bottomLeft());
  red.setColorAt(0, palette::kSuitRed.lighter(125));
  red.setColorAt(1, palette::kSuitRed.darker(160));
  painter.fillPath(band, red);
  painter.strokePath(band, QPen(palette::kGold, std::max(1.0, ribbon.height() * 0.07)));
  const QRectF name = ribbon.adjusted(ribbon.height() * 0.4, ribbon.height() * 0.24, -ribbon.height() * 0.4,
                                      -ribbon.height() * 0.24);
  DrawFittedText(painter, QStringLiteral("TARVOLO"), name, palette::kGoldLight, QColor(0x4A, 0x10, 0x08),
                 name.height() * 0.16);
  painter.restore();
}

}  // namespace tarvolo::art
