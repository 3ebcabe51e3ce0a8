/*
 * Formats each kind of table news as one line of text starting with "tables:". TableNewsLine
 * visits the variant, and overload resolution picks the matching Line function.
 */
#include "server/socket/TableNewsLine.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "common/wire/EnumNames.h"

namespace tarvolo::server {
namespace {

// The sign of the id picks the word: -3 gives "bot -3" and 3 gives "user 3".
std::string Who(int userId) { return fmt::format("{} {}", userId < 0 ? "bot" : "user", userId); }

std::string Line(const RoomOpened& news) {
  return fmt::format("tables: room {} opened ({} {}{}, boot {})", news.roomId, EnumName(news.type), EnumName(news.mode),
                     news.isPrivate ? ", private" : "", news.bootAmount);
}

std::string Line(const RoomClosed& news) {
  return fmt::format("tables: room {} closed, last status {}", news.roomId, EnumName(news.status));
}

std::string Line(const SeatTaken& news) {
  return fmt::format("tables: {} sat down at {} with {} chips", Who(news.userId), news.roomId, news.chips);
}

std::string Line(const SeatLeft& news) { return fmt::format("tables: {} left {}", Who(news.userId), news.roomId); }

std::string Line(const RoundBegun& news) {
  return fmt::format("tables: round {} at {} began, pot {}, players {}", news.roundNumber, news.roomId, news.pot,
                     fmt::join(news.players, ", "));
}

std::string Line(const RoundOver& news) {
  std::vector<std::string> shares;
  for (const Winnings& share : news.winners) shares.push_back(fmt::format("{} won {}", Who(share.userId), share.amount));
  // An empty winners list reads "nobody won"; two shares read like "user 7 won 300, bot -2 won
  // 100".
  return fmt::format("tables: round {} at {} over, pot {}: {}", news.roundNumber, news.roomId, news.pot,
                     shares.empty() ? std::string("nobody won") : fmt::format("{}", fmt::join(shares, ", ")));
}

}  // namespace

// The generic lambda compiles only if some Line overload takes each alternative of TableNews, so a
// new kind of news needs its own Line.
std::string TableNewsLine(const TableNews& news) {
  return std::visit([](const auto& what) { return Line(what); }, news);
}

}  // namespace tarvolo::server
