/*
 * Turns an id into an image: the id is parsed, its piece looked up, the size settled, and the
 * piece paints on a transparent image. An unknown id takes the same path with a natural size of
 * 128 by 128 and a placeholder. Images are not kept, so asking again paints again.
 */
#include "client/app/art/ArtRenderer.h"

#include "client/app/art/ArtCatalogue.h"
#include "client/app/art/ArtText.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QPainter>
#include <QSet>

namespace tarvolo::art {

namespace {

Q_LOGGING_CATEGORY(lcArt, "tarvolo.art")

void PaintPlaceholder(QPainter& painter, const QRectF& box, const QString& id) {
  painter.fillRect(box, QColor(0x80, 0x80, 0x80, 200));
  painter.setPen(QPen(QColor(0xFF, 0xFF, 0xFF, 180), 1, Qt::DashLine));
  // The half-pixel inset keeps the one-pixel line wholly inside the image.
  painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
  DrawFittedText(painter, id.left(24), box.adjusted(box.width() * 0.08, box.height() * 0.4, -box.width() * 0.08,
                                                    -box.height() * 0.4),
                 Qt::white);
}

// Whether `id` is missing for the first time in this run: a missing picture is reported once, however many sizes
// it is drawn at.
bool FirstTimeMissing(const QString& id) {
  // Qt Quick may ask for images from several threads, so the set is used under a lock. Ids are
  // compared whole, options included.
  static QMutex guard;
  static QSet<QString> reported;
  const QMutexLocker lock(&guard);
  if (reported.contains(id)) return false;
  reported.insert(id);
  return true;
}

}  // namespace

QImage RenderArt(const QString& id, const QSize& requested) {
  const std::optional<ArtPiece> piece = FindArtPiece(ParseArtId(id));
  if (!piece && FirstTimeMissing(id)) {
    qCWarning(lcArt).noquote() << "no generated picture is named" << id << "- a grey placeholder shows in its place";
  }
  const QSize size = ResolveArtSize(requested, piece ? piece->natural : QSize(128, 128));
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  const QRectF box(QPointF(0, 0), QSizeF(size));
  if (piece) {
    piece->paint(painter, box);
  } else {
    PaintPlaceholder(painter, box, id);
  }
  // The return value is formed before the painter's destructor runs, so painting must be ended by
  // hand.
  painter.end();
  return image;
}

bool IsKnownArt(const QString& id) { return FindArtPiece(ParseArtId(id)).has_value(); }

}  // namespace tarvolo::art
