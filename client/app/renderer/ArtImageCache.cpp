#include "client/app/renderer/ArtImageCache.h"

#include <QPainter>

namespace tarvolo::qt {

namespace {

QImage Tinted(const QImage& image, const QColor& tint) {
  QImage tinted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&tinted);
  painter.setCompositionMode(QPainter::CompositionMode_Multiply);
  painter.fillRect(tinted.rect(), tint);
  painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  painter.drawImage(0, 0, image);
  return tinted;
}

}  // namespace

void ArtImageCache::FitWindow(const QSize& pixels) {
  const qsizetype window = qsizetype{qMax(0, pixels.width())} * qMax(0, pixels.height()) * 4;
  images_.setMaxCost(qMax(kMinBytes, kWindowsKept * window));
}

QImage ArtImageCache::Get(const QString& id, const QSize& size, const QColor& tint) {
  if (size.isEmpty()) return {};
  const QColor opaqueTint(tint.red(), tint.green(), tint.blue());
  const QString key =
      QStringLiteral("%1|%2x%3|%4").arg(id).arg(size.width()).arg(size.height()).arg(opaqueTint.rgb(), 0, 16);
  if (const QImage* cached = images_.object(key)) return *cached;
  QImage image = source_(id, size);
  if (image.isNull()) return {};
  if (opaqueTint != Qt::white) image = Tinted(image, opaqueTint);
  auto* kept = new QImage(image);
  images_.insert(key, kept, qMax<qsizetype>(1, kept->sizeInBytes()));
  return image;
}

}  // namespace tarvolo::qt
