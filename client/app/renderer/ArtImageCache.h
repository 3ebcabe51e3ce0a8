#pragma once
// Pictures by sprite name at the pixel size they are drawn, tinted by their colour, kept for the frames that
// follow. A source paints each picture the first time (the art image provider in the application).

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
  // About 96 MB of pictures.
  static constexpr qsizetype kMaxBytes = 96LL * 1024 * 1024;

  explicit ArtImageCache(Source source) : source_(std::move(source)), images_(kMaxBytes) {}

  // The picture `id` painted at `size` and multiplied by `tint` (white leaves it as painted). Null for an empty size.
  QImage Get(const QString& id, const QSize& size, const QColor& tint);

 private:
  Source source_;
  QCache<QString, QImage> images_;
};

}  // namespace tarvolo::qt
