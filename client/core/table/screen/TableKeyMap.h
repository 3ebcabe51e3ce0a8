#pragma once
// The table's keys: every move, the card choice and the exchange, the chat, the menu and leaving, and the
// answers of the popups, each a shortcut on the control it works (so a key does what a tap on that control
// would, only while the control can be tapped), with the action named on the control's hint.

#include <span>
#include <string_view>

#include "client/core/runtime/Key.h"
#include "client/core/runtime/WidgetBinder.h"

namespace tarvolo::table {

struct TableKey {
  std::string_view control;  // the control's node path in the table layouts
  runtime::Key key;
  std::string_view action;
};

// Every shortcut of the table screen; the own cards are "Card 1" .. "Card 4" on the digits.
std::span<const TableKey> TableKeys();

// Puts the shortcuts on the table layout's controls; the own seat's cards up to `cardCount`.
void AttachTableKeys(runtime::WidgetBinder& widgets, int cardCount);

}  // namespace tarvolo::table
