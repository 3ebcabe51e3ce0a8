#pragma once
// Pictures by sprite name at the pixel size they are drawn, tinted by their colour, kept for the frames that
// follow. A source paints each picture the first time (the art image provider in the application). The cache holds
// a few windows' worth of pictures, least recently drawn out first: a picture animated through many sizes (a popup
// growing in) keeps only its latest sizes, and one let go is painted again when it is next drawn. The pictures of
// the frame being drawn are never let go, so a frame that draws more than the room does not paint them twice.

#include <QHash>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <list>

namespace tarvolo::qt {

class ArtImageCache {
 public:
  using Source = std::function<QImage(const QString& id, const QSize& size)>;
  // Room for what one screen draws (the felt, the table and the panels over them) and the screen before it.
  static constexpr int kWindowsKept = 3;
  // The least room, for a small or not yet shown window.
  static constexpr qsizetype kMinBytes = 8LL * 1024 * 1024;

  explicit ArtImageCache(Source source) : source_(std::move(source)) {}

  // The room for pictures drawn in a window of `pixels`; pictures over it are let go.
  void FitWindow(const QSize& pixels);

  // A new frame: the pictures of the frames before it may be let go.
  void BeginFrame();

  // The picture `id` painted at `size` and multiplied by `tint` (white leaves it as painted). Null for an empty size.
  QImage Get(const QString& id, const QSize& size, const QColor& tint);

  qsizetype HeldBytes() const { return heldBytes_; }
  qsizetype MaxBytes() const { return maxBytes_; }

 private:
  struct Kept {
    QString key;
    QImage image;
    int frame;
  };
  // Lets the least recently drawn pictures go while over the room, but none of the current frame's.
  void LetGoOverRoom();

  Source source_;
  // Most recently drawn first.
  std::list<Kept> kept_;
  QHash<QString, std::list<Kept>::iterator> byKey_;
  qsizetype heldBytes_ = 0;
  qsizetype maxBytes_ = kMinBytes;
  int frame_ = 0;
};

}  // namespace tarvolo::qt
