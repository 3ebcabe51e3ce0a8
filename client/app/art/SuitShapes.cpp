/*
 * Builds suit outlines in a unit square, then scales and centres them in the caller's box, and
 * picks the ink that goes with a suit letter. Shapes made of several parts are united into one
 * outline, because QPainterPath fills odd-even by default and overlapping parts would otherwise
 * leave holes.
 */
#include "client/app/art/SuitShapes.h"

#include "client/app/art/ArtPalette.h"

#include <QTransform>

#include <algorithm>

namespace tarvolo::art {

namespace {

// Each outline is drawn in a unit square: x to the right, y downwards, the pip's tip at the bottom or top.
QPainterPath UnitHeart() {
  QPainterPath path;
  path.moveTo(0.5, 0.98);
  path.cubicTo(0.36, 0.8, 0.0, 0.6, 0.0, 0.3);
  path.cubicTo(0.0, 0.1, 0.14, 0.02, 0.27, 0.02);
  path.cubicTo(0.4, 0.02, 0.48, 0.11, 0.5, 0.21);
  path.cubicTo(0.52, 0.11, 0.6, 0.02, 0.73, 0.02);
  path.cubicTo(0.86, 0.02, 1.0, 0.1, 1.0, 0.3);
  path.cubicTo(1.0, 0.6, 0.64, 0.8, 0.5, 0.98);
  path.closeSubpath();
  return path;
}

QPainterPath UnitDiamond() {
  QPainterPath path;
  path.moveTo(0.5, 0.0);
  path.quadTo(0.64, 0.28, 0.9, 0.5);
  path.quadTo(0.64, 0.72, 0.5, 1.0);
  path.quadTo(0.36, 0.72, 0.1, 0.5);
  path.quadTo(0.36, 0.28, 0.5, 0.0);
  path.closeSubpath();
  return path;
}

// The stem is 0.06 wide at `top` and flares to 0.44 at the foot; `top` must lie inside the body it
// joins.
QPainterPath UnitStem(double top) {
  QPainterPath stem;
  stem.moveTo(0.47, top);
  stem.quadTo(0.46, 0.9, 0.28, 1.0);
  stem.lineTo(0.72, 1.0);
  stem.quadTo(0.54, 0.9, 0.53, top);
  stem.closeSubpath();
  return stem;
}

QPainterPath UnitSpade() {
  QPainterPath body;
  body.moveTo(0.5, 0.0);
  body.cubicTo(0.36, 0.2, 0.0, 0.38, 0.0, 0.6);
  body.cubicTo(0.0, 0.78, 0.13, 0.85, 0.26, 0.85);
  body.cubicTo(0.37, 0.85, 0.45, 0.79, 0.5, 0.71);
  body.cubicTo(0.55, 0.79, 0.63, 0.85, 0.74, 0.85);
  body.cubicTo(0.87, 0.85, 1.0, 0.78, 1.0, 0.6);
  body.cubicTo(1.0, 0.38, 0.64, 0.2, 0.5, 0.0);
  body.closeSubpath();
  // The notch between the lobes is at 0.71, so a stem starting at 0.7 just overlaps the body.
  return body.united(UnitStem(0.7));
}

QPainterPath UnitClub() {
  QPainterPath leaves;
  const double r = 0.235;
  leaves.addEllipse(QPointF(0.5, 0.26), r, r);
  QPainterPath left;
  left.addEllipse(QPointF(0.245, 0.6), r, r);
  QPainterPath right;
  right.addEllipse(QPointF(0.755, 0.6), r, r);
  // The side leaves stand 0.04 apart; this small disc closes the gap and gives the stem something
  // to join.
  QPainterPath heart;
  heart.addEllipse(QPointF(0.5, 0.55), 0.13, 0.13);
  return leaves.united(left).united(right).united(heart).united(UnitStem(0.6));
}

}  // namespace

QPainterPath SuitPath(char suit, const QRectF& box) {
  QPainterPath unit;
  switch (suit) {
    case 'h': unit = UnitHeart(); break;
    case 'd': unit = UnitDiamond(); break;
    case 's': unit = UnitSpade(); break;
    case 'c': unit = UnitClub(); break;
    default: return {};
  }
  const double side = std::min(box.width(), box.height());
  QTransform place;
  // QTransform applies the last call first, so points are scaled and then moved. A 100 by 60 box
  // at the origin gives side 60 and an offset of (20, 0).
  place.translate(box.center().x() - side / 2, box.center().y() - side / 2);
  place.scale(side, side);
  return place.map(unit);
}

// An unknown letter comes out black.
QColor SuitColor(char suit, bool fourColour) {
  if (fourColour && suit == 'd') return palette::kSuitBlue;
  if (fourColour && suit == 'c') return palette::kSuitGreen;
  return suit == 'h' || suit == 'd' ? palette::kSuitRed : palette::kSuitBlack;
}

}  // namespace tarvolo::art
