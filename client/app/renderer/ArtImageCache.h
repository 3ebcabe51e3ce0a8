#pragma once
// Pictures by sprite name at the pixel size they are drawn, tinted by their colour, kept for the frames that
// follow. A source paints each picture the first time (the art image provider in the application). The cache holds
// a few windows' worth of pictures, least recently drawn out first: a picture animated through many sizes (a popup
// growing in) keeps only its latest sizes, and one let go is painted again when it is next drawn.

#include <QCache>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

namespace tarvolo::qt {

class ArtImageCache {
 public:
  using Source = std::function<QImage(const QString& id, const QSize& size)>;
  // Room for what one screen draws (the felt, the table and the panels over them) and the screen before it.
  static constexpr int kWindowsKept = 3;
  // The least room, for a small or not yet shown window.
  static constexpr qsizetype kMinBytes = 8LL * 1024 * 1024;

  explicit ArtImageCache(Source source) : source_(std::move(source)), images_(kMinBytes) {}

  // The room for pictures drawn in a window of `pixels`; pictures over it are let go.
  void FitWindow(const QSize& pixels);

  // The picture `id` painted at `size` and multiplied by `tint` (white leaves it as painted). Null for an empty size.
  QImage Get(const QString& id, const QSize& size, const QColor& tint);

  qsizetype HeldBytes() const { return images_.totalCost(); }
  qsizetype MaxBytes() const { return images_.maxCost(); }

 private:
  Source source_;
  QCache<QString, QImage> images_;
};

}  // namespace tarvolo::qt
