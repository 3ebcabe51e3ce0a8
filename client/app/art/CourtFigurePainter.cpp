/*
 * Draws kings, queens and jacks from curves and polygons laid out in a unit square, with u to the
 * right and v down. The court picture paints a half figure in the upper half of a frame, then the
 * same figure again turned by 180 degrees, so one set of shapes serves both halves. Later shapes
 * cover earlier ones, so the order of the calls decides what lies in front. The crown glyph reuses
 * only the headwear, mapping its band of the unit square onto a box. Where helpers branch on rank,
 * whatever is neither 'K' nor 'Q' is drawn as a jack.
 */
#include "client/app/art/CourtFigurePainter.h"

#include "client/app/art/ArtPalette.h"
#include "client/app/art/SuitShapes.h"
#include "client/app/art/UnitCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvolo::art {

namespace {

using P = QPointF;

const QColor kSkin{0xF4, 0xCF, 0xA6};
const QColor kSkinShade{0xD9, 0xA8, 0x7E};
const QColor kBeard{0xEC, 0xE6, 0xDA};
const QColor kSilver{0xD5, 0xDB, 0xE2};
const QColor kLeaf{0x2E, 0x8B, 0x3E};

struct CourtColours {
  QColor robe;    // the suit's main colour
  QColor second;  // the contrasting colour of trims and headwear
  QColor hair;
};

// Hair follows the rank alone, while robe and trims follow the suit and the deck. The four-colour
// test comes before the red and black pairs and so overrides them.
CourtColours ColoursOf(const CardFace& face) {
  const QColor hair = face.rank == 'K'   ? QColor(0x6B, 0x4A, 0x2B)
                      : face.rank == 'Q' ? QColor(0xC9, 0x8E, 0x2E)
                                         : QColor(0x5A, 0x33, 0x17);
  // In the four-colour deck the robes take the suit's own ink, so a court card reads as its suit at a glance.
  if (face.fourColour) return {SuitColor(face.suit, true), palette::kGold, hair};
  // Red and black suits use the same two colours with the roles swapped, so the trims stand out
  // against the robe either way.
  if (face.IsRed()) return {palette::kSuitRed, palette::kRoyalBlue, hair};
  return {palette::kRoyalBlue, palette::kSuitRed, hair};
}

// Headwear is designed within u 0.28..0.88, v 0.02..0.32 of the half picture.
void PaintHeadwear(const UnitCanvas& c, const CardFace& face, const CourtColours& colours) {
  const QColor edge = palette::kGoldDark;
  if (face.rank == 'K') {
    c.FillAndStroke(UnitCanvas::Polygon({P(0.34, 0.3), P(0.33, 0.1), P(0.42, 0.19), P(0.5, 0.05), P(0.58, 0.19),
                                         P(0.67, 0.1), P(0.66, 0.3)}),
                    palette::kGold, edge, 0.012);
    // The band is painted over the foot of the crown, and the three jewels at v 0.27 sit on its
    // middle line.
    c.FillAndStroke(UnitCanvas::Polygon({P(0.335, 0.24), P(0.665, 0.24), P(0.665, 0.3), P(0.335, 0.3)}),
                    palette::kGoldLight, edge, 0.01);
    // The outer points of the crown end at v 0.1 and the middle one at 0.05, hence the choice of
    // height. The equality test is exact because x is the very literal 0.5.
    for (const double x : {0.33, 0.5, 0.67}) c.Ellipse(x, x == 0.5 ? 0.05 : 0.1, 0.022, 0.022, palette::kGoldLight);
    c.Ellipse(0.42, 0.27, 0.02, 0.02, colours.second);
    c.Ellipse(0.5, 0.27, 0.024, 0.024, colours.robe);
    c.Ellipse(0.58, 0.27, 0.02, 0.02, colours.second);
  } else if (face.rank == 'Q') {
    QPainterPath tiara;
    tiara.moveTo(0.36, 0.3);
    tiara.quadTo(0.38, 0.18, 0.43, 0.2);
    tiara.quadTo(0.47, 0.08, 0.5, 0.09);
    tiara.quadTo(0.53, 0.08, 0.57, 0.2);
    tiara.quadTo(0.62, 0.18, 0.64, 0.3);
    tiara.closeSubpath();
    c.FillAndStroke(tiara, palette::kGold, edge, 0.012);
    c.Ellipse(0.5, 0.2, 0.03, 0.03, colours.second);
    c.Ellipse(0.5, 0.09, 0.018, 0.018, palette::kGoldLight);
    c.Ellipse(0.42, 0.26, 0.016, 0.016, colours.robe);
    c.Ellipse(0.58, 0.26, 0.016, 0.016, colours.robe);
  } else {
    // The feather comes first so that the cap, painted over it, hides its root near (0.6, 0.24).
    QPainterPath feather;
    feather.moveTo(0.6, 0.24);
    feather.cubicTo(0.7, 0.1, 0.8, 0.04, 0.88, 0.03);
    feather.cubicTo(0.82, 0.1, 0.74, 0.2, 0.64, 0.27);
    feather.closeSubpath();
    c.FillAndStroke(feather, Qt::white, palette::kInk, 0.008);
    QPainterPath cap;
    cap.moveTo(0.29, 0.3);
    cap.cubicTo(0.28, 0.14, 0.66, 0.1, 0.71, 0.27);
    cap.closeSubpath();
    c.FillAndStroke(cap, colours.second, palette::kInk, 0.01);
    c.FillAndStroke(UnitCanvas::Polygon({P(0.31, 0.26), P(0.7, 0.26), P(0.7, 0.31), P(0.31, 0.31)}), palette::kGold,
                    edge, 0.008);
  }
}

void PaintRobe(const UnitCanvas& c, const CardFace& face, const CourtColours& colours) {
  QPainterPath robe;
  robe.moveTo(0.0, 1.0);
  robe.lineTo(0.0, 0.8);
  robe.cubicTo(0.04, 0.67, 0.24, 0.63, 0.38, 0.6);
  robe.lineTo(0.62, 0.6);
  robe.cubicTo(0.76, 0.63, 0.96, 0.67, 1.0, 0.8);
  robe.lineTo(1.0, 1.0);
  robe.closeSubpath();
  c.Fill(robe, colours.robe);
  // An embroidered border in the contrasting colour runs along the shoulders, edged in gold.
  QPainterPath shoulders;
  // These curves repeat the robe's shoulder edges point for point. Change both together, or the
  // border drifts away from the edge.
  shoulders.moveTo(0.0, 1.0);
  shoulders.lineTo(0.0, 0.8);
  shoulders.cubicTo(0.04, 0.67, 0.24, 0.63, 0.38, 0.6);
  // A new subpath starts here; a lineTo instead would carry the border across the neck.
  shoulders.moveTo(0.62, 0.6);
  shoulders.cubicTo(0.76, 0.63, 0.96, 0.67, 1.0, 0.8);
  shoulders.lineTo(1.0, 1.0);
  c.Painter().save();
  c.ClipTo(robe);
  c.Stroke(shoulders, palette::kGold, 0.15);
  c.Stroke(shoulders, colours.second, 0.11);
  c.Painter().restore();
  for (const double u : {0.14, 0.86}) {
    c.FillAndStroke(UnitCanvas::Polygon({P(u, 0.8), P(u + 0.04, 0.87), P(u, 0.94), P(u - 0.04, 0.87)}),
                    palette::kGold, palette::kGoldDark, 0.006);
  }
  // The ink outline waits until the clip is lifted and the border is done, so it keeps its full
  // width and is not painted over by the trim.
  c.Stroke(robe, palette::kInk, 0.012);
  c.FillAndStroke(UnitCanvas::Polygon({P(0.42, 0.62), P(0.58, 0.62), P(0.6, 1.0), P(0.4, 1.0)}), palette::kGold,
                  palette::kGoldDark, 0.008);
  for (const double v : {0.76, 0.9}) {
    // The 0.09 square is centred on u 0.5 and on v, which places the suit mark on the middle line
    // of the gold panel.
    c.Fill(SuitPath(face.suit, QRectF(0.455, v - 0.045, 0.09, 0.09)), SuitColor(face.suit, face.fourColour));
  }
  if (face.rank == 'K') {
    QPainterPath ermine;
    ermine.moveTo(0.3, 0.62);
    ermine.quadTo(0.5, 0.74, 0.7, 0.62);
    ermine.lineTo(0.66, 0.59);
    ermine.quadTo(0.5, 0.66, 0.34, 0.59);
    ermine.closeSubpath();
    c.FillAndStroke(ermine, Qt::white, palette::kInk, 0.008);
    // The middle spot sits lower, at 0.665 against 0.645, because the collar sags towards its
    // centre.
    for (const double u : {0.38, 0.5, 0.62}) c.Ellipse(u, u == 0.5 ? 0.665 : 0.645, 0.01, 0.014, palette::kInk);
  } else if (face.rank == 'Q') {
    for (int i = 0; i < 6; ++i) {
      // u runs from 0.33 to 0.67. The step of 0.068 is less than an oval's width of 0.08, so
      // neighbours overlap into an unbroken ruffle.
      const double u = 0.33 + i * 0.068;
      c.FillAndStroke(UnitCanvas::EllipsePath(u, 0.615, 0.04, 0.03), Qt::white, palette::kInk, 0.006);
    }
  } else {
    c.FillAndStroke(UnitCanvas::Polygon({P(0.36, 0.6), P(0.64, 0.6), P(0.5, 0.72)}), palette::kGold, palette::kInk,
                    0.008);
  }
}

// Works from back to front: hair, neck, face, beard, then the features. The hair must reach
// further out than the face, 0.175 against 0.135 to each side for king and jack, or the face would
// hide it.
void PaintHead(const UnitCanvas& c, const CardFace& face, const CourtColours& colours) {
  if (face.rank == 'Q') {
    QPainterPath hair;
    hair.moveTo(0.5, 0.26);
    hair.cubicTo(0.3, 0.26, 0.3, 0.4, 0.31, 0.48);
    hair.cubicTo(0.32, 0.57, 0.27, 0.61, 0.32, 0.66);
    hair.lineTo(0.68, 0.66);
    hair.cubicTo(0.73, 0.61, 0.68, 0.57, 0.69, 0.48);
    hair.cubicTo(0.7, 0.4, 0.7, 0.26, 0.5, 0.26);
    hair.closeSubpath();
    c.FillAndStroke(hair, colours.hair, palette::kInk, 0.008);
  } else {
    c.FillAndStroke(UnitCanvas::EllipsePath(0.5, 0.41, 0.175, 0.15), colours.hair, palette::kInk, 0.008);
  }
  c.FillAndStroke(UnitCanvas::Polygon({P(0.455, 0.5), P(0.545, 0.5), P(0.545, 0.62), P(0.455, 0.62)}), kSkinShade,
                  palette::kInk, 0.006);
  c.FillAndStroke(UnitCanvas::EllipsePath(0.5, 0.43, 0.135, 0.145), kSkin, palette::kInk, 0.01);
  if (face.rank == 'K') {
    QPainterPath beard;
    beard.moveTo(0.37, 0.44);
    beard.cubicTo(0.37, 0.6, 0.45, 0.66, 0.5, 0.68);
    beard.cubicTo(0.55, 0.66, 0.63, 0.6, 0.63, 0.44);
    // The upper edge dips to v 0.5 at the centre, so the cheeks stay bare and the moustache, which
    // peaks at 0.48, rests just above the beard.
    beard.cubicTo(0.58, 0.52, 0.42, 0.52, 0.37, 0.44);
    beard.closeSubpath();
    c.FillAndStroke(beard, kBeard, palette::kInk, 0.008);
  }
  // Eyes, brows, nose and mouth.
  c.Ellipse(0.45, 0.41, 0.016, 0.02, palette::kInk);
  c.Ellipse(0.55, 0.41, 0.016, 0.02, palette::kInk);
  c.Line(0.42, 0.375, 0.475, 0.37, palette::kInk, 0.01);
  c.Line(0.525, 0.37, 0.58, 0.375, palette::kInk, 0.01);
  QPainterPath nose;
  nose.moveTo(0.5, 0.42);
  nose.lineTo(0.49, 0.465);
  nose.lineTo(0.51, 0.468);
  c.Stroke(nose, kSkinShade.darker(130), 0.008);
  if (face.rank == 'K') {
    QPainterPath moustache;
    moustache.moveTo(0.43, 0.5);
    moustache.quadTo(0.5, 0.46, 0.57, 0.5);
    c.Stroke(moustache, QColor(0xB8, 0xB0, 0xA0), 0.02);
  } else {
    c.Ellipse(0.5, 0.505, 0.03, 0.012, palette::kSuitRed);
  }
  if (face.rank == 'Q') {
    c.Ellipse(0.42, 0.47, 0.025, 0.015, QColor(0xF0, 0x90, 0x90, 120));
    c.Ellipse(0.58, 0.47, 0.025, 0.015, QColor(0xF0, 0x90, 0x90, 120));
  }
}

// The arm reaching from the shoulder to the hand that holds the item, ending in a gold cuff.
void PaintArm(const UnitCanvas& c, const CourtColours& colours, const QPointF& shoulder, const QPointF& elbow,
              const QPointF& hand) {
  QPainterPath sleeve;
  sleeve.moveTo(shoulder);
  // The elbow is only a control point: the sleeve bends towards it without reaching it.
  sleeve.quadTo(elbow, hand);
  // The wider ink stroke shows 0.01 on each side of the coloured one and so serves as the sleeve's
  // outline.
  c.Stroke(sleeve, palette::kInk, 0.1);
  c.Stroke(sleeve, colours.second, 0.08);
  c.FillAndStroke(UnitCanvas::EllipsePath(hand.x(), hand.y() + 0.02, 0.05, 0.03), palette::kGold, palette::kGoldDark,
                  0.006);
}

// In each of the three branches the hand is painted last, over both the cuff and the item, so that
// it appears to grip what it holds. The king holds his sword on the right; queen and jack hold
// theirs on the left.
void PaintHeldItem(const UnitCanvas& c, const CardFace& face) {
  const CourtColours colours = ColoursOf(face);
  if (face.rank == 'K') {
    PaintArm(c, colours, P(0.62, 0.7), P(0.74, 0.84), P(0.83, 0.74));
    c.FillAndStroke(UnitCanvas::Polygon({P(0.83, 0.04), P(0.86, 0.1), P(0.86, 0.62), P(0.8, 0.62), P(0.8, 0.1)}),
                    kSilver, palette::kInk, 0.008);
    c.FillAndStroke(UnitCanvas::Polygon({P(0.74, 0.62), P(0.92, 0.62), P(0.92, 0.66), P(0.74, 0.66)}), palette::kGold,
                    palette::kInk, 0.008);
    c.FillAndStroke(UnitCanvas::EllipsePath(0.83, 0.71, 0.045, 0.04), kSkin, palette::kInk, 0.008);
  } else if (face.rank == 'Q') {
    PaintArm(c, colours, P(0.38, 0.7), P(0.27, 0.86), P(0.2, 0.77));
    c.Line(0.2, 0.72, 0.2, 0.44, kLeaf, 0.02);
    c.FillAndStroke(UnitCanvas::EllipsePath(0.16, 0.56, 0.035, 0.018), kLeaf, palette::kInk, 0.005);
    for (int i = 0; i < 5; ++i) {
      // The petals are 72 degrees apart. Taking sine for u and minus cosine for v puts the first
      // one straight up, at (0.2, 0.365).
      const double angle = i * 2.0 * std::numbers::pi / 5.0;
      c.FillAndStroke(UnitCanvas::EllipsePath(0.2 + 0.035 * std::sin(angle), 0.4 - 0.035 * std::cos(angle), 0.026,
                                              0.026),
                      palette::kSuitRed, palette::kInk, 0.005);
    }
    c.Ellipse(0.2, 0.4, 0.02, 0.02, palette::kGold);
    c.FillAndStroke(UnitCanvas::EllipsePath(0.2, 0.74, 0.045, 0.04), kSkin, palette::kInk, 0.008);
  } else {
    // The shaft goes down before the arm, so that sleeve, cuff and hand pass in front of it.
    c.Line(0.16, 1.0, 0.16, 0.2, QColor(0x7A, 0x4E, 0x22), 0.03);
    PaintArm(c, colours, P(0.36, 0.7), P(0.24, 0.84), P(0.16, 0.75));
    QPainterPath blade;
    blade.moveTo(0.16, 0.06);
    blade.quadTo(0.24, 0.14, 0.16, 0.24);
    blade.quadTo(0.08, 0.14, 0.16, 0.06);
    c.FillAndStroke(blade, kSilver, palette::kInk, 0.008);
    c.FillAndStroke(UnitCanvas::EllipsePath(0.16, 0.72, 0.045, 0.04), kSkin, palette::kInk, 0.008);
  }
}

// The order matters: the head covers the robe's neckline, the headwear covers the top of the hair,
// and the held item lies in front of them.
void PaintHalfFigure(const UnitCanvas& c, const CardFace& face) {
  const CourtColours colours = ColoursOf(face);
  PaintRobe(c, face, colours);
  PaintHead(c, face, colours);
  PaintHeadwear(c, face, colours);
  PaintHeldItem(c, face);
  // The suit mark takes the corner that the held item leaves free: left for the king, right for
  // the others. On the right it starts at v 0.16, leaving room above for the tip of the jack's
  // feather at v 0.03.
  const QRectF pip = face.rank == 'K' ? QRectF(0.05, 0.05, 0.15, 0.15) : QRectF(0.8, 0.16, 0.15, 0.15);
  c.Fill(SuitPath(face.suit, pip), SuitColor(face.suit, face.fourColour));
}

}  // namespace

void PaintCourtPicture(QPainter& painter, const QRectF& card, const CardFace& face) {
  const double w = card.width();
  const double h = card.height();
  // A card of 200 by 280 gets a frame of 124 by 240.8, so each half is 124 by 120.4, close to the
  // square the figure is designed in.
  const QRectF frame = card.adjusted(w * 0.19, h * 0.07, -w * 0.19, -h * 0.07);
  const QColor tint = SuitColor(face.suit, face.fourColour);
  painter.save();
  painter.fillRect(frame, QColor(tint.red(), tint.green(), tint.blue(), 16));
  painter.setClipRect(frame);
  const QRectF top(frame.left(), frame.top(), frame.width(), frame.height() / 2);
  PaintHalfFigure(UnitCanvas(painter, top), face);
  // Moving the centre to the origin, turning and moving back sends a point p to 2 * centre - p.
  // The same `top` rectangle therefore lands exactly on the lower half.
  painter.translate(frame.center());
  painter.rotate(180);
  painter.translate(-frame.center());
  PaintHalfFigure(UnitCanvas(painter, top), face);
  painter.restore();
  // The restore above dropped both the half turn and the clip. Under that clip the frame's
  // outline, which straddles the edge, would lose its outer half.
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(palette::kGold, std::max(1.0, w * 0.008)));
  painter.drawLine(QPointF(frame.left(), frame.center().y()), QPointF(frame.right(), frame.center().y()));
  painter.setPen(QPen(tint, std::max(1.0, w * 0.012)));
  painter.drawRect(frame);
  painter.setPen(QPen(palette::kGold, std::max(1.0, w * 0.006)));
  const double inset = w * 0.018;
  painter.drawRect(frame.adjusted(inset, inset, -inset, -inset));
  painter.restore();
}

void PaintCrownGlyph(QPainter& painter, const CardFace& face, const QRectF& box) {
  // Headwear spans u 0.28..0.88 and v 0.02..0.32; stretch that band over the box.
  const double spanU = 0.6;
  const double spanV = 0.3;
  // Solves for the unit square whose headwear band matches the box. A 60 by 30 box at the origin
  // gives a square at (-28, -2) of 100 by 100, where u 0.28..0.88 falls on 0..60 and v 0.02..0.32
  // on 0..30.
  const QRectF unit(box.left() - 0.28 / spanU * box.width(), box.top() - 0.02 / spanV * box.height(),
                    box.width() / spanU, box.height() / spanV);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  PaintHeadwear(UnitCanvas(painter, unit), face, ColoursOf(face));
  painter.restore();
}

}  // namespace tarvolo::art
