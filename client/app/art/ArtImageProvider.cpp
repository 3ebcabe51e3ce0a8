/*
 * Links QML to RenderArt: UrlFor builds the image address from an id, and requestImage paints the
 * id that the engine hands back.
 */
#include "client/app/art/ArtImageProvider.h"

#include "client/app/art/ArtRenderer.h"

namespace tarvolo::art {

ArtImageProvider::ArtImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QUrl ArtImageProvider::UrlFor(const QString& id) {
  QString path = id;
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  // Left raw, a "#" would cut off the rest as the URL's fragment.
  path.replace(QLatin1Char('#'), QLatin1String("%23"));
  return QUrl(QStringLiteral("image://") + QLatin1String(kName) + QLatin1Char('/') + path);
}

QImage ArtImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
  QImage image = RenderArt(id, requestedSize);
  if (size) *size = image.size();
  return image;
}

}  // namespace tarvolo::art
