#pragma once
// The pixels a node may draw into: its box, widened a little for antialiased edges and rounded pixel boxes, within
// the design area and the scroll views it sits in. A rich text, whose lines may spill above and below its box,
// reaches a box's height further each way; a bare container (it only groups, fades or moves what lies on it)
// reaches nothing of its own. What a change of a node damages, and what a repaint of an area must draw, both
// follow from it.

#include <QRectF>

#include "client/app/renderer/DesignViewport.h"
#include "client/core/runtime/Node.h"

namespace tarvolo::qt {

// The design area, narrowed by every scroll view `node` sits in.
QRectF DrawableArea(const runtime::Node& node, const DesignViewport& viewport);
// Where `node`, whose box in pixels is `box`, may draw.
QRectF NodeReach(const runtime::Node& node, const QRectF& box, const QRectF& drawable);

}  // namespace tarvolo::qt
