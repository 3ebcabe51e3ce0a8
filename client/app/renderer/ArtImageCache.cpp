/*
 * Keeps painted pictures in a list ordered by last use, with a hash from key to list position for
 * lookup. Get moves a hit to the front, or paints, tints and stores a miss, and stamps either with
 * the current frame number. BeginFrame advances that number, which is what lets earlier pictures
 * go.
 */
#include "client/app/renderer/ArtImageCache.h"

#include <QPainter>

namespace tarvolo::qt {

namespace {

QImage Tinted(const QImage& image, const QColor& tint) {
  QImage tinted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&tinted);
  painter.setCompositionMode(QPainter::CompositionMode_Multiply);
  painter.fillRect(tinted.rect(), tint);
  // Multiplying by an opaque colour also fills the transparent pixels, so the original's alpha is
  // put back here.
  painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  painter.drawImage(0, 0, image);
  return tinted;
}

}  // namespace

void ArtImageCache::FitWindow(const QSize& pixels) {
  // Four bytes a pixel: 1920 × 1080 takes 8,294,400 bytes, and three such windows 24,883,200, well
  // over the minimum.
  const qsizetype window = qsizetype{qMax(0, pixels.width())} * qMax(0, pixels.height()) * 4;
  maxBytes_ = qMax(kMinBytes, kWindowsKept * window);
  LetGoOverRoom();
}

void ArtImageCache::BeginFrame() {
  ++frame_;
  LetGoOverRoom();
}

void ArtImageCache::LetGoOverRoom() {
  // The back is the least recently used, so once it carries this frame's number, so does
  // everything before it.
  while (heldBytes_ > maxBytes_ && !kept_.empty() && kept_.back().frame != frame_) {
    heldBytes_ -= kept_.back().image.sizeInBytes();
    byKey_.remove(kept_.back().key);
    kept_.pop_back();
  }
}

QImage ArtImageCache::Get(const QString& id, const QSize& size, const QColor& tint) {
  if (size.isEmpty()) return {};
  const QColor opaqueTint(tint.red(), tint.green(), tint.blue());
  const QString key =
      QStringLiteral("%1|%2x%3|%4").arg(id).arg(size.width()).arg(size.height()).arg(opaqueTint.rgb(), 0, 16);
  if (const auto cached = byKey_.constFind(key); cached != byKey_.cend()) {
    kept_.splice(kept_.begin(), kept_, *cached);
    kept_.front().frame = frame_;
    return kept_.front().image;
  }
  QImage image = source_(id, size);
  if (image.isNull()) return {};
  if (opaqueTint != Qt::white) image = Tinted(image, opaqueTint);
  kept_.push_front({key, image, frame_});
  byKey_.insert(key, kept_.begin());
  heldBytes_ += image.sizeInBytes();
  LetGoOverRoom();
  return image;
}

}  // namespace tarvolo::qt
