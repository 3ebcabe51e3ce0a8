#pragma once
// The home screen's tiles for the three variants: a fan of three cards (Tv3), four cards (Tv4), or three
// cards with the wild joker seal (TvJ) on a backdrop of the variant's colour.

#include <QPainter>
#include <QRectF>
#include <QString>

#include <optional>

namespace tarvolo::art {

enum class ModeTile { Tv3, Tv4, TvJ };

std::optional<ModeTile> ModeTileNamed(const QString& name);

void PaintModeTile(QPainter& painter, const QRectF& box, ModeTile mode);

}  // namespace tarvolo::art
