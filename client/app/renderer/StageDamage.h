#pragma once
// Which part of the window the stage's drawing changed since the last frame drawn, so that a frame repaints only
// that part: a timer ring that fills, a chip that moves or a text that changes repaints its own area and what
// overlaps it, not the whole table. Each drawn node's look is summed up from its components' drawn settings, its
// place in pixels, its opacity, its clip, its place in the draw order and the look of the nodes above it (so a
// change on a panel repaints what lies on it). The damage is the union of the old and new areas of every node
// whose look changed, appeared or went away, widened by a pixel or two for antialiased edges; a rich text, which
// may spill out of its box, damages the whole area it may draw into; a change of the stage's look damages it all.

#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <unordered_map>

#include "client/core/runtime/Stage.h"

namespace tarvolo::qt {

class StageDamage {
 public:
  // The pixel area of a window of `pixels` whose drawing changed since the last call: empty when nothing did, the
  // whole window the first time, after Reset, or when the window's size changed.
  QRectF Changed(runtime::Stage& stage, QSizeF pixels);
  // The next call answers the whole window (the picture was lost or is new).
  void Reset();

  // A drawn node's look and the pixels it may draw into.
  struct Drawn {
    std::uint64_t look = 0;
    QRectF area;
  };
  using DrawnNodes = std::unordered_map<const runtime::Node*, Drawn>;

 private:

  DrawnNodes last_;
  QSizeF pixels_;
  runtime::StageLook look_;
  bool whole_ = true;
};

}  // namespace tarvolo::qt
