#pragma once
// Writes a table's events as the pushed events of one player: the event's name and payload in the keys and
// order the client reads. Each player sees their own cards; another player's only at the round end of a show,
// and in the side show they took part in.

#include <nlohmann/json.hpp>
#include <string_view>

#include "server/game/TableEvents.h"

namespace tarvolo::server {

struct WrittenEvent {
  std::string_view name;
  nlohmann::ordered_json payload;
};

// The event as the viewer (a seated user) is told it.
WrittenEvent WriteTableEvent(const TableEvent& event, int viewerUserId);

// The table as a JoinData in the viewer's own view; withResults adds each player's "WonLostAmount".
nlohmann::ordered_json WriteTableView(const TableState& table, int viewerUserId, bool withResults = false);

}  // namespace tarvolo::server
