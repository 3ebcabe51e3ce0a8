/*
 * Paints a rounded, glowing tile with a fan of cards on it, for a mode that can be looked up by
 * name. The mode first becomes a small record of backdrop, cards and joker flag, and the painting
 * reads only that record. A new variant therefore needs an enumerator, a name and a look, but no
 * new drawing code.
 */
#include "client/app/art/ModeTilePainter.h"

#include "client/app/art/ArtPalette.h"
#include "client/app/art/CardCode.h"
#include "client/app/art/CardFacePainter.h"
#include "client/app/art/TableMarkPainter.h"

#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <vector>

namespace tarvolo::art {

namespace {

struct TileLook {
  QColor backdrop;
  std::vector<CardFace> cards;
  bool joker;
};

TileLook LookOf(ModeTile mode) {
  switch (mode) {
    case ModeTile::Tv3: return {palette::kTableRed, {{'A', 's'}, {'K', 's'}, {'Q', 's'}}, false};
    case ModeTile::Tv4: return {palette::kTableBlue, {{'A', 'h'}, {'K', 'h'}, {'Q', 'h'}, {'J', 'h'}}, false};
    case ModeTile::TvJ: return {QColor(0x5B, 0x2A, 0x86), {{'A', 'h'}, {'7', 'd'}, {'7', 'c'}}, true};
  }
  // Reached only by a value outside the enumerators; with no cards, the tile shows just its
  // backdrop.
  return {palette::kTableRed, {}, false};
}

}  // namespace

// The match is exact and case-sensitive, and an unknown name gives an empty optional for the
// caller to handle.
std::optional<ModeTile> ModeTileNamed(const QString& name) {
  if (name == QLatin1String("Tv3")) return ModeTile::Tv3;
  if (name == QLatin1String("Tv4")) return ModeTile::Tv4;
  if (name == QLatin1String("TvJ")) return ModeTile::TvJ;
  return std::nullopt;
}

void PaintModeTile(QPainter& painter, const QRectF& box, ModeTile mode) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const TileLook look = LookOf(mode);
  const double unit = std::min(box.width(), box.height());
  QPainterPath tile;
  tile.addRoundedRect(box.adjusted(1, 1, -1, -1), unit * 0.1, unit * 0.1);
  QRadialGradient glow(box.center(), std::max(box.width(), box.height()) * 0.7);
  glow.setColorAt(0, look.backdrop.lighter(160));
  glow.setColorAt(1, look.backdrop.darker(150));
  painter.fillPath(tile, glow);
  painter.strokePath(tile, QPen(palette::kGold, std::max(1.0, unit * 0.025)));
  painter.setClipPath(tile);

  const double cardHeight = unit * 0.6;
  const double cardWidth = cardHeight * 5.0 / 7.0;
  // Cards end 0.45 card heights above the pivot and the pivot lies 0.95 below the centre, so an
  // upright card is centred vertically in the tile.
  const QPointF pivot(box.center().x(), box.center().y() + cardHeight * 0.95);
  const auto count = static_cast<int>(look.cards.size());
  // Four cards turn by -19.5, -6.5, 6.5 and 19.5 degrees; three by -16, 0 and 16.
  const double spread = count == 4 ? 13.0 : 16.0;
  for (int i = 0; i < count; ++i) {
    painter.save();
    painter.translate(pivot);
    painter.rotate((i - (count - 1) / 2.0) * spread);
    const QRectF card(-cardWidth / 2, -cardHeight * 1.45, cardWidth, cardHeight);
    PaintCardFace(painter, card, look.cards[static_cast<std::size_t>(i)]);
    // Only the sevens get the seal, so the ace in the joker fan stays plain. It is painted before
    // the restore and so tilts with its card.
    if (look.joker && look.cards[static_cast<std::size_t>(i)].rank == '7') {
      const double seal = cardWidth * 0.42;
      PaintJokerMark(painter, QRectF(card.right() - seal * 1.05, card.top() + card.height() * 0.45, seal, seal));
    }
    painter.restore();
  }
  painter.restore();
}

}  // namespace tarvolo::art
