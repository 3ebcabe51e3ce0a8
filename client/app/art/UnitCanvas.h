#pragma once
// Painting in a unit square mapped onto a rectangle: pictures are designed once in 0..1 coordinates
// and painted at any size. Widths are in unit coordinates too.

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include <initializer_list>

namespace tarvolo::art {

class UnitCanvas {
 public:
  UnitCanvas(QPainter& painter, const QRectF& target);

  void Fill(const QPainterPath& unitPath, const QColor& color) const;
  void Stroke(const QPainterPath& unitPath, const QColor& color, double width) const;
  void FillAndStroke(const QPainterPath& unitPath, const QColor& fill, const QColor& edge, double width) const;
  void Ellipse(double cx, double cy, double rx, double ry, const QColor& fill) const;
  // Narrows the painter's clip to the path; pair with the painter's save and restore.
  void ClipTo(const QPainterPath& unitPath) const;
  void Line(double x1, double y1, double x2, double y2, const QColor& color, double width) const;

  QPointF Map(double x, double y) const { return transform_.map(QPointF(x, y)); }
  double Scale() const { return scale_; }
  QPainter& Painter() const { return painter_; }

  static QPainterPath Polygon(std::initializer_list<QPointF> points);
  static QPainterPath EllipsePath(double cx, double cy, double rx, double ry);

 private:
  QPainter& painter_;
  QTransform transform_;
  double scale_;
};

}  // namespace tarvolo::art
