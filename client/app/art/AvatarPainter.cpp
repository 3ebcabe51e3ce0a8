/*
 * Paints an avatar in layers from back to front, using an AvatarLook for every choice of shape and
 * colour. PaintAvatar clips to the box, fills the backdrop, then passes one UnitCanvas through the
 * helpers for rear hair, shoulders, face, front hair, headwear and features. The helpers keep no
 * state between them and agree only through the shared head constants and the face width, so
 * moving the head or changing the order affects how the layers cover one another. Shapes are
 * written in unit coordinates with y growing downwards.
 */
#include "client/app/art/AvatarPainter.h"

#include "client/app/art/ArtPalette.h"
#include "client/app/art/UnitCanvas.h"

#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace tarvolo::art {

namespace {

using P = QPointF;

// The head is an ellipse with this centre and vertical radius, so it spans y 0.26 to 0.68; its
// horizontal radius is the look's faceWidth. Many other heights below are plain numbers placed to
// suit it and do not follow if these change.
constexpr double kHeadX = 0.5;
constexpr double kHeadY = 0.47;
constexpr double kHeadRy = 0.21;

void PaintBackdrop(QPainter& painter, const QRectF& box, const AvatarLook& look) {
  // In a square box the corners lie about 0.707 widths from the centre, so a radius of 0.75 lets
  // the gradient run right into them.
  QRadialGradient glow(box.center(), box.width() * 0.75);
  glow.setColorAt(0, look.backdrop.lighter(135));
  glow.setColorAt(1, look.backdrop.darker(125));
  painter.fillRect(box, glow);
  const UnitCanvas c(painter, box);
  const QColor faint(255, 255, 255, 34);
  switch (look.pattern) {
    case BackdropPattern::Rings:
      // Rings wider than 0.5 leave the box at its sides and show only towards the corners. Whether
      // rounding admits a last ring near 0.8 makes no difference, since the corners are only 0.707
      // away.
      for (double r = 0.2; r < 0.8; r += 0.12) c.Stroke(UnitCanvas::EllipsePath(0.5, 0.5, r, r), faint, 0.03);
      break;
    case BackdropPattern::Dots:
      for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 7; ++column) {
          // Odd rows move right by 0.07, about half the 0.143 spacing, which staggers the dots.
          // The last dot of an odd row sits at 0.998 and is cut by the clip.
          c.Ellipse(0.07 + column * 0.143 + (row % 2) * 0.07, 0.07 + row * 0.143, 0.022, 0.022, faint);
        }
      }
      break;
    case BackdropPattern::Rays:
      // Stepping by two fills every other 30-degree sector, leaving six gaps between six rays: i =
      // 2 covers 60 to 90 degrees.
      for (int i = 0; i < 12; i += 2) {
        const double a0 = i * std::numbers::pi / 6;
        const double a1 = (i + 1) * std::numbers::pi / 6;
        c.Fill(UnitCanvas::Polygon({P(0.5, 0.5), P(0.5 + std::cos(a0), 0.5 + std::sin(a0)),
                                    P(0.5 + std::cos(a1), 0.5 + std::sin(a1))}),
               faint);
      }
      break;
  }
}

// Runs before PaintFace, because the neck starts at y 0.6, inside the head, and the face must
// cover its top. The body ends at 1.02, so its lower outline falls outside the box and is clipped
// away.
void PaintShoulders(const UnitCanvas& c, const AvatarLook& look) {
  QPainterPath body;
  body.moveTo(0.1, 1.02);
  body.cubicTo(0.12, 0.82, 0.3, 0.76, 0.5, 0.76);
  body.cubicTo(0.7, 0.76, 0.88, 0.82, 0.9, 1.02);
  body.closeSubpath();
  c.FillAndStroke(body, look.shirt, look.shirt.darker(150), 0.012);
  c.FillAndStroke(UnitCanvas::Polygon({P(0.44, 0.6), P(0.56, 0.6), P(0.57, 0.79), P(0.43, 0.79)}),
                  look.skin.darker(115), look.skin.darker(150), 0.008);
  c.FillAndStroke(UnitCanvas::Polygon({P(0.42, 0.77), P(0.58, 0.77), P(0.5, 0.86)}), look.skin.darker(108),
                  look.shirt.darker(150), 0.008);
}

// Draws the hair that must sit behind the neck and face, for the Long and Bun styles alone; their
// front part comes from PaintHairOnTop. A turban hides hair, so both functions return early for
// it.
void PaintHairBehind(const UnitCanvas& c, const AvatarLook& look) {
  if (look.headwear == Headwear::Turban) return;
  const double w = look.faceWidth;
  if (look.hairStyle == HairStyle::Long) {
    QPainterPath hair;
    hair.moveTo(kHeadX - w - 0.03, 0.42);
    hair.cubicTo(kHeadX - w - 0.06, 0.62, kHeadX - w - 0.02, 0.74, kHeadX - w + 0.02, 0.78);
    hair.lineTo(kHeadX + w - 0.02, 0.78);
    hair.cubicTo(kHeadX + w + 0.02, 0.74, kHeadX + w + 0.06, 0.62, kHeadX + w + 0.03, 0.42);
    hair.closeSubpath();
    c.FillAndStroke(hair, look.hair, look.hair.darker(140), 0.01);
  } else if (look.hairStyle == HairStyle::Bun) {
    // The bun spans y 0.125 to 0.275, and the head starts at 0.26, so the face later covers its
    // lower edge and the bun appears attached.
    c.FillAndStroke(UnitCanvas::EllipsePath(kHeadX, 0.2, 0.085, 0.075), look.hair, look.hair.darker(140), 0.01);
  }
}

void PaintFace(const UnitCanvas& c, const AvatarLook& look) {
  const double w = look.faceWidth;
  const QColor edge = look.skin.darker(140);
  // Both ears are centred on the sides of the head and painted first, so the face ellipse hides
  // their inner halves.
  c.FillAndStroke(UnitCanvas::EllipsePath(kHeadX - w, 0.49, 0.035, 0.05), look.skin, edge, 0.008);
  c.FillAndStroke(UnitCanvas::EllipsePath(kHeadX + w, 0.49, 0.035, 0.05), look.skin, edge, 0.008);
  c.FillAndStroke(UnitCanvas::EllipsePath(kHeadX, kHeadY, w, kHeadRy), look.skin, edge, 0.01);
  if (look.earrings) {
    c.Ellipse(kHeadX - w, 0.56, 0.014, 0.014, palette::kGold);
    c.Ellipse(kHeadX + w, 0.56, 0.014, 0.014, palette::kGold);
  }
}

void PaintHairOnTop(const UnitCanvas& c, const AvatarLook& look) {
  if (look.headwear == Headwear::Turban) return;
  // Slightly wider than the face, so that the hair covers the face outline at the temples.
  const double w = look.faceWidth + 0.012;
  const QColor edge = look.hair.darker(140);
  QPainterPath cap;
  switch (look.hairStyle) {
    // Two side patches are all there is; returning here skips the closing fill, which works on the
    // shared path that this case leaves empty.
    case HairStyle::Bald:
      c.Fill(UnitCanvas::EllipsePath(kHeadX - w + 0.015, 0.46, 0.02, 0.06), look.hair);
      c.Fill(UnitCanvas::EllipsePath(kHeadX + w - 0.015, 0.46, 0.02, 0.06), look.hair);
      return;
    case HairStyle::Spiky:
      // Tufts that lean to one side, so the outline reads as hair rather than a crown.
      cap.moveTo(kHeadX - w, 0.46);
      cap.quadTo(kHeadX - w - 0.01, 0.34, kHeadX - w + 0.03, 0.3);
      for (int i = 0; i < 7; ++i) {
        // The seven tufts are spread evenly between the temples. Each tip is 0.025 right of the
        // notch that follows it, which gives the lean, and tips rise from y 0.195 at the outer
        // tufts to 0.17 at the middle one, i = 3.
        const double x = kHeadX - w + 0.03 + (2 * w - 0.06) * i / 6.0;
        cap.lineTo(x + 0.045, 0.17 + 0.025 * std::abs(i - 3) / 3.0);
        cap.lineTo(x + 0.02, 0.27);
      }
      cap.quadTo(kHeadX + w + 0.01, 0.34, kHeadX + w, 0.46);
      cap.cubicTo(kHeadX + w - 0.02, 0.38, kHeadX + 0.05, 0.35, kHeadX, 0.36);
      cap.cubicTo(kHeadX - 0.05, 0.35, kHeadX - w + 0.02, 0.38, kHeadX - w, 0.46);
      break;
    case HairStyle::Curly:
      for (int i = 0; i < 9; ++i) {
        // The angle runs from pi to two pi, where the sine is zero or negative, so the nine curls
        // arch over the top of the head. For i = 4 the sine is -1 and the curl sits at y 0.25.
        const double a = std::numbers::pi * (1.0 + i / 8.0);
        c.FillAndStroke(UnitCanvas::EllipsePath(kHeadX + (w - 0.01) * std::cos(a), kHeadY - 0.02 + 0.2 * std::sin(a),
                                                0.055, 0.055),
                        look.hair, edge, 0.008);
      }
      return;
    case HairStyle::SidePart:
      cap.moveTo(kHeadX - w, 0.48);
      cap.cubicTo(kHeadX - w - 0.01, 0.2, kHeadX + w + 0.01, 0.2, kHeadX + w, 0.46);
      // The lower edge of the hair peaks at x 0.44 rather than in the middle, which makes the
      // parting.
      cap.cubicTo(kHeadX + w - 0.04, 0.36, kHeadX, 0.34, kHeadX - 0.06, 0.33);
      cap.cubicTo(kHeadX - 0.08, 0.38, kHeadX - w + 0.03, 0.4, kHeadX - w, 0.48);
      break;
    // These share one front shape; Long and Bun differ from Crop only by what PaintHairBehind has
    // already drawn.
    case HairStyle::Long:
    case HairStyle::Bun:
    case HairStyle::Crop:
      cap.moveTo(kHeadX - w, 0.47);
      cap.cubicTo(kHeadX - w - 0.01, 0.2, kHeadX + w + 0.01, 0.2, kHeadX + w, 0.47);
      cap.cubicTo(kHeadX + w - 0.02, 0.38, kHeadX + 0.05, 0.34, kHeadX, 0.35);
      cap.cubicTo(kHeadX - 0.05, 0.34, kHeadX - w + 0.02, 0.38, kHeadX - w, 0.47);
      break;
  }
  cap.closeSubpath();
  c.FillAndStroke(cap, look.hair, edge, 0.01);
}

void PaintHeadwear(const UnitCanvas& c, const AvatarLook& look) {
  // Wider than the hair's margin of 0.012, so headwear overlaps the hair at its sides.
  const double w = look.faceWidth + 0.02;
  const QColor cloth = look.headwearColour;
  const QColor edge = cloth.darker(150);
  switch (look.headwear) {
    case Headwear::None: return;
    case Headwear::Turban: {
      QPainterPath turban;
      turban.moveTo(kHeadX - w, 0.4);
      // The control points at y 0.12 only pull the curve: its top is at 0.4 / 4 + 0.12 * 3 / 4 =
      // 0.19, above the head's 0.26.
      turban.cubicTo(kHeadX - w - 0.03, 0.12, kHeadX + w + 0.03, 0.12, kHeadX + w, 0.4);
      turban.quadTo(kHeadX, 0.33, kHeadX - w, 0.4);
      turban.closeSubpath();
      c.FillAndStroke(turban, cloth, edge, 0.012);
      QPainterPath fold;
      fold.moveTo(kHeadX - w + 0.02, 0.36);
      fold.quadTo(kHeadX, 0.18, kHeadX + w - 0.04, 0.24);
      c.Stroke(fold, edge, 0.012);
      c.FillAndStroke(UnitCanvas::EllipsePath(kHeadX, 0.3, 0.028, 0.032), palette::kGold, palette::kGoldDark, 0.006);
      return;
    }
    case Headwear::Cap: {
      QPainterPath crown;
      crown.moveTo(kHeadX - w, 0.36);
      crown.cubicTo(kHeadX - w, 0.15, kHeadX + w, 0.15, kHeadX + w, 0.36);
      crown.closeSubpath();
      c.FillAndStroke(crown, cloth, edge, 0.012);
      // The brim reaches 0.12 past the crown on the right only, so the cap points sideways. It is
      // painted after the crown to cover the crown's lower edge.
      QPainterPath brim;
      brim.moveTo(kHeadX - w + 0.02, 0.36);
      brim.quadTo(kHeadX + 0.05, 0.33, kHeadX + w + 0.12, 0.38);
      brim.quadTo(kHeadX + 0.05, 0.41, kHeadX - w + 0.02, 0.38);
      brim.closeSubpath();
      c.FillAndStroke(brim, cloth.darker(120), edge, 0.01);
      c.Ellipse(kHeadX, 0.175, 0.018, 0.014, edge);
      return;
    }
    case Headwear::Headband:
      c.FillAndStroke(UnitCanvas::Polygon({P(kHeadX - w + 0.01, 0.33), P(kHeadX + w - 0.01, 0.33),
                                           P(kHeadX + w, 0.38), P(kHeadX - w, 0.38)}),
                      cloth, edge, 0.008);
      return;
  }
}

void PaintFeatures(const UnitCanvas& c, const AvatarLook& look) {
  const QColor ink(0x2A, 0x22, 0x20);
  const double eyeY = 0.46;
  // Eye spacing follows the face width: at 0.2 the eyes sit 0.084 from the middle, at x 0.416 and
  // 0.584. Glasses use the same offset and so stay centred on the eyes.
  const double eyeDx = look.faceWidth * 0.42;
  for (const double side : {-1.0, 1.0}) {
    const double x = kHeadX + side * eyeDx;
    switch (look.eyes) {
      case EyeStyle::Dots: c.Ellipse(x, eyeY, 0.018, 0.022, ink); break;
      case EyeStyle::Happy: {
        QPainterPath arc;
        arc.moveTo(x - 0.025, eyeY + 0.008);
        arc.quadTo(x, eyeY - 0.03, x + 0.025, eyeY + 0.008);
        c.Stroke(arc, ink, 0.014);
        break;
      }
      case EyeStyle::Round:
        c.FillAndStroke(UnitCanvas::EllipsePath(x, eyeY, 0.028, 0.024), Qt::white, ink, 0.007);
        c.Ellipse(x + 0.004, eyeY + 0.002, 0.013, 0.013, ink);
        break;
    }
    // The sign of side mirrors the tilt: the left brow runs from y 0.419 at its outer end to 0.411
    // at its inner end, and the right one the other way round.
    c.Line(x - 0.028, eyeY - 0.045 - 0.004 * side, x + 0.028, eyeY - 0.045 + 0.004 * side,
           look.hair.darker(110), 0.012);
  }
  if (look.glasses) {
    const QColor frame(0x22, 0x22, 0x2A);
    for (const double side : {-1.0, 1.0}) {
      c.Stroke(UnitCanvas::EllipsePath(kHeadX + side * eyeDx, eyeY, 0.05, 0.042), frame, 0.012);
    }
    // The bridge joins the inner rims of the lenses. Even the narrowest face, 0.18, leaves a gap
    // of about 0.051; an eye offset below 0.05 would make the lenses overlap.
    c.Line(kHeadX - eyeDx + 0.05, eyeY, kHeadX + eyeDx - 0.05, eyeY, frame, 0.01);
  }
  QPainterPath nose;
  nose.moveTo(kHeadX, 0.49);
  nose.quadTo(kHeadX - 0.02, 0.535, kHeadX + 0.012, 0.54);
  c.Stroke(nose, look.skin.darker(145), 0.01);
  if (look.bindi) c.Ellipse(kHeadX, 0.405, 0.012, 0.012, palette::kSuitRed);

  // The beard goes down before the mouth, because its area includes the mouth's position and would
  // otherwise cover it.
  if (look.facialHair == FacialHair::Beard) {
    QPainterPath beard;
    beard.moveTo(kHeadX - look.faceWidth + 0.01, 0.5);
    beard.cubicTo(kHeadX - look.faceWidth + 0.02, 0.66, kHeadX - 0.08, 0.7, kHeadX, 0.71);
    beard.cubicTo(kHeadX + 0.08, 0.7, kHeadX + look.faceWidth - 0.02, 0.66, kHeadX + look.faceWidth - 0.01, 0.5);
    beard.cubicTo(kHeadX + 0.1, 0.6, kHeadX - 0.1, 0.6, kHeadX - look.faceWidth + 0.01, 0.5);
    beard.closeSubpath();
    c.FillAndStroke(beard, look.hair, look.hair.darker(140), 0.008);
  }
  const QColor lips(0xA8, 0x3A, 0x3A);
  const double mouthY = 0.6;
  switch (look.mouth) {
    case MouthStyle::Smile: {
      QPainterPath smile;
      smile.moveTo(kHeadX - 0.055, mouthY - 0.01);
      smile.quadTo(kHeadX, mouthY + 0.035, kHeadX + 0.055, mouthY - 0.01);
      c.Stroke(smile, lips, 0.014);
      break;
    }
    case MouthStyle::Grin: {
      QPainterPath grin;
      grin.moveTo(kHeadX - 0.06, mouthY - 0.015);
      grin.quadTo(kHeadX, mouthY + 0.06, kHeadX + 0.06, mouthY - 0.015);
      grin.closeSubpath();
      c.FillAndStroke(grin, Qt::white, lips, 0.012);
      break;
    }
    case MouthStyle::Smirk: {
      QPainterPath smirk;
      smirk.moveTo(kHeadX - 0.04, mouthY);
      smirk.quadTo(kHeadX + 0.01, mouthY + 0.015, kHeadX + 0.05, mouthY - 0.015);
      c.Stroke(smirk, lips, 0.013);
      break;
    }
  }
  // Painted after the mouth so that it lies over the upper lip. A beard always brings a moustache
  // with it.
  if (look.facialHair == FacialHair::Moustache || look.facialHair == FacialHair::Beard) {
    QPainterPath moustache;
    moustache.moveTo(kHeadX - 0.065, mouthY - 0.012);
    moustache.quadTo(kHeadX - 0.03, mouthY - 0.05, kHeadX, mouthY - 0.03);
    moustache.quadTo(kHeadX + 0.03, mouthY - 0.05, kHeadX + 0.065, mouthY - 0.012);
    moustache.quadTo(kHeadX, mouthY - 0.025, kHeadX - 0.065, mouthY - 0.012);
    c.FillAndStroke(moustache, look.hair, look.hair.darker(140), 0.006);
  }
  // The cheeks are mostly transparent, so they tint whatever is already there, including a beard.
  c.Ellipse(kHeadX - look.faceWidth * 0.62, 0.55, 0.03, 0.018, QColor(0xF0, 0x80, 0x80, 55));
  c.Ellipse(kHeadX + look.faceWidth * 0.62, 0.55, 0.03, 0.018, QColor(0xF0, 0x80, 0x80, 55));
}

}  // namespace

void PaintAvatar(QPainter& painter, const QRectF& box, const AvatarLook& look) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // This replaces any clip the painter already had until restore brings it back. The shoulders,
  // some rings and some dots rely on it to be cut at the box.
  painter.setClipRect(box);
  PaintBackdrop(painter, box, look);
  const UnitCanvas c(painter, box);
  PaintHairBehind(c, look);
  PaintShoulders(c, look);
  PaintFace(c, look);
  PaintHairOnTop(c, look);
  PaintHeadwear(c, look);
  PaintFeatures(c, look);
  painter.restore();
}

}  // namespace tarvolo::art
