#pragma once
// The image provider the Quick front-end registers: QML asks for "image://art/<id>" with the ids of
// ArtCatalogue.h, e.g. Image { source: "image://art/Cards/As"; sourceSize.width: 120 }.

#include <QQuickImageProvider>
#include <QUrl>

namespace tarvolo::art {

class ArtImageProvider : public QQuickImageProvider {
 public:
  static constexpr const char* kName = "art";

  ArtImageProvider();

  // The source URL of a picture for QML, from a picture name such as "Cards\\As" or "Marks/timerRing?fill=0.5".
  static QUrl UrlFor(const QString& id);

  QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

}  // namespace tarvolo::art
