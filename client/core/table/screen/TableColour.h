#pragma once
// The table's colour: red (the stored "tableCounter" 0, the default) or blue (1). Each picture of the table
// takes the picture at the same place in the chosen set, and the middle cards' target lights take its colour.
// The choice is stored at once and kept for the next table.

#include <vector>

#include "client/core/model/GameManager.h"
#include "client/core/runtime/WidgetBinder.h"
#include "client/core/runtime/widgets/Image.h"

namespace tarvolo::table {

class TableColour {
 public:
  static constexpr runtime::Color redColorCodeForHighligtBgOpenCard{128 / 255.0F, 11 / 255.0F, 11 / 255.0F, 1.0F};
  static constexpr runtime::Color blueColorCodeForHighligtBgCloseCard{0.0F, 123 / 255.0F, 142 / 255.0F, 1.0F};

  TableColour(runtime::WidgetBinder& widgets, GameManager& manager);

  // The stored colour, at screen start.
  void Apply();
  // Switches to the other colour and stores it.
  void OnClickTableChange();

 private:
  void TableColourChange(const std::vector<runtime::Image*>& set);

  GameManager& manager_;
  std::vector<runtime::Image*> tempData_;
  std::vector<runtime::Image*> tableRed_;
  std::vector<runtime::Image*> tableBlue_;
  std::vector<runtime::Image*> highlights_;
};

}  // namespace tarvolo::table
