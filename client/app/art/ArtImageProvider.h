#pragma once
// The image provider the Quick front-end registers: QML asks for "image://art/<id>" with the ids of
// ArtCatalogue.h, e.g. Image { source: "image://art/Cards/As"; sourceSize.width: 120 }.

#include <QQuickImageProvider>

namespace tarvolo::art {

class ArtImageProvider : public QQuickImageProvider {
 public:
  static constexpr const char* kName = "art";

  ArtImageProvider();

  QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

}  // namespace tarvolo::art
