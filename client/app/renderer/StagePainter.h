#pragma once
// Draws what the stage shows, back to front in its draw order: images (a picture by sprite name, or a plain
// colour rectangle when they name none, partly filled when their fill is below 1), text labels (rich text with
// its colours, sizes and inline pictures; a plain label too long for its box shrinks to fit it) and input
// fields, each at its group's opacity, in the letterboxed design area of the target. What lies in a scroll view
// shows only inside its viewport. The stage's look picks the four-colour card faces, and high contrast outlines
// text, cards and controls and darkens the felt. Avatars are round; a slider shows its fill up to its value.
// A node with a negative scale is drawn mirrored.

#include <QFont>
#include <QPainter>
#include <QSizeF>
#include <map>
#include <string>

#include "client/app/renderer/ArtImageCache.h"
#include "client/app/renderer/DesignViewport.h"
#include "client/app/renderer/TextFitter.h"
#include "client/core/runtime/Stage.h"

namespace tarvolo::runtime {
class Image;
class InputField;
class Slider;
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
  void DrawImage(QPainter& painter, const runtime::Node& node, const runtime::Image& image, const QRectF& box);
  void DrawContrastMarks(QPainter& painter, const runtime::Node& node, const QString& sprite, const QRectF& box,
                         double scale);
  void DrawSliderFill(QPainter& painter, const runtime::Slider& slider, const QRectF& box);
  void DrawText(QPainter& painter, const runtime::Text& text, const QRectF& box, double scale);
  // The painter's font in the text's family when it is installed; the default one (reported once) when not.
  QFont FontFor(const QFont& base, const std::string& family);
  void DrawRichText(QPainter& painter, const QString& words, const runtime::Text& text, const QRectF& box,
                    double scale);
  void DrawInputField(QPainter& painter, const runtime::InputField& field, const QRectF& box);

  ArtImageCache& art_;
  runtime::StageLook look_;
  double scale_ = 1.0;
  // The target's own font, which texts that name no family use.
  QFont baseFont_;
  // Whether each family a text named is installed.
  std::map<std::string, bool> families_;
  TextFitter fitter_;
};

}  // namespace tarvolo::qt
