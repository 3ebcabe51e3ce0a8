#pragma once
// Draws what the stage shows, back to front in its draw order: images (a picture by sprite name, or a plain
// colour rectangle when they name none, partly filled when their fill is below 1), text labels (rich text with
// its colours, sizes and inline pictures) and input fields, each at its group's opacity, in the letterboxed
// design area of the target. What lies in a scroll view shows only inside its viewport.

#include <QPainter>
#include <QSizeF>

#include "client/app/renderer/ArtImageCache.h"
#include "client/app/renderer/DesignViewport.h"
#include "client/core/runtime/Stage.h"

namespace tarvolo::runtime {
class Image;
class InputField;
class Text;
}  // namespace tarvolo::runtime

namespace tarvolo::qt {

class StagePainter {
 public:
  explicit StagePainter(ArtImageCache& art) : art_(art) {}

  void Paint(QPainter& painter, const runtime::Stage& stage, QSizeF pixels);
  // Repaints only `area` (in pixels): the nodes that reach into it, clipped to it.
  void Paint(QPainter& painter, const runtime::Stage& stage, QSizeF pixels, const QRectF& area);

 private:
  void DrawImage(QPainter& painter, const runtime::Image& image, const QRectF& box);
  void DrawText(QPainter& painter, const runtime::Text& text, const QRectF& box, double scale);
  void DrawRichText(QPainter& painter, const QString& words, const runtime::Text& text, const QRectF& box,
                    double scale);
  void DrawInputField(QPainter& painter, const runtime::InputField& field, const QRectF& box);

  ArtImageCache& art_;
};

}  // namespace tarvolo::qt
