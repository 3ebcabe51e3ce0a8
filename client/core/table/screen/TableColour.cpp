/*
 * Recolours the table by copying sprites from one of two picture sets onto the pictures on show.
 * The sets are matched by position alone, so all three node trees must list their images in the
 * same order. The manager's tableCounter holds the choice, and both entry points end in
 * TableColourChange().
 */
#include "client/core/table/screen/TableColour.h"

#include <algorithm>

#include "client/core/model/Log.h"

namespace tarvolo::table {
namespace {

constexpr int kRed = 0;
constexpr int kBlue = 1;

// Depth first, a parent's picture before those of its children; the starting node's own picture is
// left out. This order decides which pictures pair up.
void CollectPictures(const runtime::Node& node, std::vector<runtime::Image*>& pictures) {
  for (const auto& child : node.Children()) {
    if (auto* picture = child->GetComponent<runtime::Image>()) pictures.push_back(picture);
    CollectPictures(*child, pictures);
  }
}

std::vector<runtime::Image*> PicturesUnder(runtime::Node* node) {
  std::vector<runtime::Image*> pictures;
  if (node != nullptr) CollectPictures(*node, pictures);
  return pictures;
}

}  // namespace

TableColour::TableColour(runtime::WidgetBinder& widgets, GameManager& manager)
    : manager_(manager),
      tempData_(PicturesUnder(widgets.RequireNode("tempData"))),
      tableRed_(PicturesUnder(widgets.RequireNode("tableRed"))),
      tableBlue_(PicturesUnder(widgets.RequireNode("tableBlue"))),
      highlights_{widgets.Require<runtime::Image>("openCardHighlightBg"),
                  widgets.Require<runtime::Image>("closeCardHighlightBg")} {}

void TableColour::Apply() { TableColourChange(manager_.tableCounter() != kRed ? tableBlue_ : tableRed_); }

void TableColour::OnClickTableChange() {
  const bool toRed = manager_.tableCounter() == kBlue;
  // Stored before the redraw, because TableColourChange() reads the counter again for the
  // highlight colour. From 1 the counter goes to 0, and both the red set and the red light follow.
  manager_.tableCounter(toRed ? kRed : kBlue);
  TableColourChange(toRed ? tableRed_ : tableBlue_);
}

void TableColour::TableColourChange(const std::vector<runtime::Image*>& set) {
  if (set.size() != tempData_.size()) {
    Log("The table's colour sets do not match its pictures: the pictures they have in common change");
  }
  // With 5 pictures and a set of 4, the first 4 change and the fifth keeps its sprite.
  const std::size_t shared = std::min(set.size(), tempData_.size());
  for (std::size_t i = 0; i < shared; ++i) tempData_[i]->sprite = set[i]->sprite;
  const runtime::Color light =
      manager_.tableCounter() == kRed ? redColorCodeForHighligtBgOpenCard : blueColorCodeForHighligtBgCloseCard;
  for (runtime::Image* highlight : highlights_) {
    if (highlight != nullptr) highlight->color = light;
  }
}

}  // namespace tarvolo::table
