#pragma once
// The server log's line for a piece of table news: room ids, user ids (bots have negative ones), chip
// amounts and statuses only.

#include <string>

#include "server/game/TableNews.h"

namespace tarvolo::server {

std::string TableNewsLine(const TableNews& news);

}  // namespace tarvolo::server
