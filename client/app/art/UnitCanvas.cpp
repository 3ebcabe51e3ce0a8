/*
 * Maps unit coordinates onto a target rectangle and paints there, with the shape helpers all
 * ending in Fill or Stroke. The canvas holds a reference to the painter, which must outlive it,
 * and leaves saving and restoring to the caller.
 */
#include "client/app/art/UnitCanvas.h"

#include <algorithm>

namespace tarvolo::art {

UnitCanvas::UnitCanvas(QPainter& painter, const QRectF& target)
    : painter_(painter), scale_(std::min(target.width(), target.height())) {
  // Each axis has its own scale, but line widths follow the shorter side. For a 200 by 100 target,
  // (0.5, 0.5) lands at (100, 50) from the corner and a width of 0.1 becomes 10.
  transform_.translate(target.left(), target.top());
  transform_.scale(target.width(), target.height());
}

void UnitCanvas::Fill(const QPainterPath& unitPath, const QColor& color) const {
  painter_.fillPath(transform_.map(unitPath), color);
}

void UnitCanvas::Stroke(const QPainterPath& unitPath, const QColor& color, double width) const {
  // The path is mapped before it is stroked, so a stretched shape still has a line of even
  // thickness.
  painter_.strokePath(transform_.map(unitPath), QPen(color, width * scale_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void UnitCanvas::FillAndStroke(const QPainterPath& unitPath, const QColor& fill, const QColor& edge,
                               double width) const {
  Fill(unitPath, fill);
  Stroke(unitPath, edge, width);
}

void UnitCanvas::Ellipse(double cx, double cy, double rx, double ry, const QColor& fill) const {
  Fill(EllipsePath(cx, cy, rx, ry), fill);
}

void UnitCanvas::ClipTo(const QPainterPath& unitPath) const {
  painter_.setClipPath(transform_.map(unitPath), Qt::IntersectClip);
}

void UnitCanvas::Line(double x1, double y1, double x2, double y2, const QColor& color, double width) const {
  QPainterPath path;
  path.moveTo(x1, y1);
  path.lineTo(x2, y2);
  Stroke(path, color, width);
}

QPainterPath UnitCanvas::Polygon(std::initializer_list<QPointF> points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(points)));
  // addPolygon leaves the outline open; this joins the last point to the first.
  path.closeSubpath();
  return path;
}

QPainterPath UnitCanvas::EllipsePath(double cx, double cy, double rx, double ry) {
  QPainterPath path;
  path.addEllipse(QPointF(cx, cy), rx, ry);
  return path;
}

}  // namespace tarvolo::art
