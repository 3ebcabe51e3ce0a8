#pragma once
// What a screen reader tells of the table: the own cards, the pot, whose turn it is, the last move made and the
// turn's time left, each an accessible region on the table's widgets, kept to the table model as it changes.

#include <string>

#include "client/core/runtime/Node.h"
#include "client/core/runtime/widgets/AccessibleRegion.h"
#include "client/core/table/model/TableEvents.h"
#include "client/core/table/model/TableRound.h"

namespace tarvolo::table {

// "Ace of spades", "10 of hearts"; "a hidden card" for a code that names no card.
std::string SpokenCard(std::string_view code);

class TableReadout {
 public:
  // The own cards' region on `ownSeat`, the pot's on `pot`, the turn's, the last move's and the timer's on
  // `centre`.
  TableReadout(runtime::Node& ownSeat, runtime::Node& pot, runtime::Node& centre);

  // Says what the model shows now.
  void Update(const TableRound& round);
  // A move made at the table, by `name`; the last move shows until the next one or the table's reset.
  void NoteAction(const ActionEvent& action, const std::string& name);
  void ClearLastAction();

 private:
  runtime::AccessibleRegion& cards_;
  runtime::AccessibleRegion& pot_;
  runtime::AccessibleRegion& turn_;
  runtime::AccessibleRegion& lastAction_;
  runtime::AccessibleRegion& timer_;
};

}  // namespace tarvolo::table
