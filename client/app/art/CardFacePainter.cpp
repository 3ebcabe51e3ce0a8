/*
 * Paints the front of a card, choosing between a compact layout for narrow cards and a full one
 * with a court picture, an ace or a pattern of pips. PaintCardFace lays down the paper, clips to
 * its outline, paints the centre and then the corner indices, so the indices lie on top.
 * Unrecognised codes get a separate plain face showing their text. Positions are fractions of the
 * card's width and height, so the layouts scale with the card.
 */
#include "client/app/art/CardFacePainter.h"

#include "client/app/art/ArtPalette.h"
#include "client/app/art/ArtText.h"
#include "client/app/art/CardPaper.h"
#include "client/app/art/CourtFigurePainter.h"
#include "client/app/art/SuitShapes.h"

#include <QPainterPath>

#include <algorithm>
#include <vector>

namespace tarvolo::art {

namespace {

struct PipSpot {
  double column;  // 0 left, 0.5 middle, 1 right
  double row;     // 0 top .. 1 bottom
};

// The classic pip patterns of the number cards.
std::vector<PipSpot> PipSpots(int count) {
  constexpr double third = 1.0 / 3.0;
  // Spots are relative to the pip area, not the card. The ten's middle pips at 1/6 and 5/6 lie
  // halfway between neighbouring rows of the side columns.
  switch (count) {
    case 2: return {{0.5, 0}, {0.5, 1}};
    case 3: return {{0.5, 0}, {0.5, 0.5}, {0.5, 1}};
    case 4: return {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    case 5: return {{0, 0}, {1, 0}, {0.5, 0.5}, {0, 1}, {1, 1}};
    case 6: return {{0, 0}, {1, 0}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}};
    case 7: return {{0, 0}, {1, 0}, {0.5, 0.25}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}};
    case 8: return {{0, 0}, {1, 0}, {0.5, 0.25}, {0, 0.5}, {1, 0.5}, {0.5, 0.75}, {0, 1}, {1, 1}};
    case 9:
      return {{0, 0}, {1, 0}, {0, third}, {1, third}, {0.5, 0.5}, {0, 2 * third}, {1, 2 * third}, {0, 1}, {1, 1}};
    case 10:
      return {{0, 0},         {1, 0},         {0.5, 1.0 / 6}, {0, third}, {1, third},
              {0, 2 * third}, {1, 2 * third}, {0.5, 5.0 / 6}, {0, 1},     {1, 1}};
    // Counts outside 2 to 10 give no spots, so nothing is painted for them.
    default: return {};
  }
}

// A pip centred on `centre`; pips in the lower half are upside down, as printed on real cards.
void PaintPip(QPainter& painter, const CardFace& face, const QPointF& centre, double size, bool upsideDown) {
  painter.save();
  // Moving the origin to the centre first makes the rotation turn the pip in place.
  painter.translate(centre);
  if (upsideDown) painter.rotate(180);
  painter.fillPath(SuitPath(face.suit, QRectF(-size / 2, -size / 2, size, size)), SuitColor(face.suit, face.fourColour));
  painter.restore();
}

void PaintIndex(QPainter& painter, const QRectF& card, const CardFace& face, bool compact) {
  const double w = card.width();
  const double h = card.height();
  const QColor ink = SuitColor(face.suit, face.fourColour);
  const QPointF origin = card.topLeft();
  const QRectF rankBox = (compact ? QRectF(w * 0.06, h * 0.06, w * 0.42, h * 0.24)
                                  : QRectF(w * 0.03, h * 0.045, w * 0.17, h * 0.105))
                             .translated(origin);
  // Width and height both come from the card width, which keeps the pip square whatever the card's
  // proportions.
  const QRectF pipBox =
      (compact ? QRectF(w * 0.08, h * 0.34, w * 0.3, w * 0.3) : QRectF(w * 0.05, h * 0.175, w * 0.13, w * 0.13))
          .translated(origin);
  DrawFittedText(painter, face.RankLabel(), rankBox, ink);
  painter.fillPath(SuitPath(face.suit, pipBox), ink);
}

void PaintCorners(QPainter& painter, const QRectF& card, const CardFace& face, bool compact) {
  PaintIndex(painter, card, face, compact);
  // A compact card has one index only; its large pip takes the space of the opposite corner.
  if (compact) return;
  painter.save();
  // Together these three calls turn the drawing half a circle about the card's centre, so the same
  // PaintIndex call lands in the bottom right corner, upside down.
  painter.translate(card.center());
  painter.rotate(180);
  painter.translate(-card.center());
  PaintIndex(painter, card, face, compact);
  painter.restore();
}

void PaintNumberPips(QPainter& painter, const QRectF& card, const CardFace& face) {
  const double w = card.width();
  const double h = card.height();
  // The area is centred on the card, with margins of 0.3 of the width and 0.19 of the height. It
  // bounds pip centres, so pips stick out of it by half their size.
  const QRectF area(card.left() + w * 0.3, card.top() + h * 0.19, w * 0.4, h * 0.62);
  const double size = w * 0.2;
  for (const PipSpot& spot : PipSpots(face.PipCount())) {
    const QPointF centre(area.left() + spot.column * area.width(), area.top() + spot.row * area.height());
    // A pip exactly in the middle row stays upright: in a seven, only the two pips in row 1 are
    // turned.
    PaintPip(painter, face, centre, size, spot.row > 0.5);
  }
}

void PaintAce(QPainter& painter, const QRectF& card, const CardFace& face) {
  const double size = card.width() * (face.suit == 's' ? 0.56 : 0.44);
  const QPointF centre = card.center();
  if (face.suit == 's') {
    painter.save();
    painter.setPen(QPen(palette::kGoldDark, card.width() * 0.012));
    painter.setBrush(Qt::NoBrush);
    // The radius is 0.78 * 0.56, about 0.44 of the card width, so the ring just fits between the
    // card's sides.
    painter.drawEllipse(centre, size * 0.78, size * 0.78);
    painter.restore();
  }
  PaintPip(painter, face, centre, size, false);
}

// The compact face: a large index and one large pip, readable on a phone's smallest card.
void PaintCompactCentre(QPainter& painter, const QRectF& card, const CardFace& face) {
  const double size = card.width() * 0.5;
  // With a size of half the width, the pip spans 0.41 to 0.91 of it and so stays right of the
  // index pip, which ends at 0.38.
  const QPointF centre(card.left() + card.width() * 0.66, card.top() + card.height() * 0.7);
  PaintPip(painter, face, centre, size, false);
  if (face.IsCourt()) {
    painter.save();
    painter.setPen(QPen(palette::kGold, std::max(1.0, card.width() * 0.03)));
    painter.setBrush(Qt::NoBrush);
    const QRectF frame(card.left() + card.width() * 0.5, card.top() + card.height() * 0.08, card.width() * 0.42,
                       card.height() * 0.3);
    painter.drawRoundedRect(frame, card.width() * 0.05, card.width() * 0.05);
    painter.restore();
    // The crown's box lies inside the gold frame, inset by 0.04 of the width and 0.03 of the
    // height on every side.
    PaintCrownGlyph(painter, face,
                    QRectF(card.left() + card.width() * 0.54, card.top() + card.height() * 0.11, card.width() * 0.34,
                           card.height() * 0.24));
  }
}

}  // namespace

void PaintCardFace(QPainter& painter, const QRectF& card, const CardFace& face) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QPainterPath outline = PaintCardPaper(painter, card, palette::kCardPaper);
  painter.setClipPath(outline);
  const bool compact = card.width() < kCompactCardWidth;
  // Tested before the rank, so narrow courts and aces also get the compact centre and never the
  // full pictures.
  if (compact) {
    PaintCompactCentre(painter, card, face);
  } else if (face.IsCourt()) {
    PaintCourtPicture(painter, card, face);
  } else if (face.PipCount() == 1) {
    PaintAce(painter, card, face);
  } else {
    PaintNumberPips(painter, card, face);
  }
  PaintCorners(painter, card, face, compact);
  painter.restore();
}

void PaintUnknownCardFace(QPainter& painter, const QRectF& card, const QString& code) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QPainterPath outline = PaintCardPaper(painter, card, QColor(0xEE, 0xEE, 0xEE));
  painter.setClipPath(outline);
  const double w = card.width();
  const double h = card.height();
  painter.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), std::max(1.0, w * 0.02), Qt::DashLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(card.adjusted(w * 0.08, w * 0.08, -w * 0.08, -w * 0.08), w * 0.05, w * 0.05);
  // At most six characters are shown; DrawFittedText narrows them to the box, so a long code
  // cannot run over the card's edge.
  const QString label = code.isEmpty() ? QStringLiteral("?") : code.left(6);
  DrawFittedText(painter, label, QRectF(card.left() + w * 0.14, card.top() + h * 0.42, w * 0.72, h * 0.16),
                 QColor(0x55, 0x55, 0x55));
  painter.restore();
}

}  // namespace tarvolo::art
