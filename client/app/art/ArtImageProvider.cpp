#include "client/app/art/ArtImageProvider.h"

#include "client/app/art/ArtRenderer.h"

namespace tarvolo::art {

ArtImageProvider::ArtImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage ArtImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
  QImage image = RenderArt(id, requestedSize);
  if (size) *size = image.size();
  return image;
}

}  // namespace tarvolo::art
