/*
 * Saves a finished game with its seats and sums up a player's results from them. Record writes the
 * game row first, because each seat row refers to its id, and keeps the inserts in one
 * transaction. StatisticsFor joins the two tables, as the game type stands only on the game row.
 */
#include "server/store/sqlite/SqliteGameRecordStore.h"

namespace tarvolo::server {

void SqliteGameRecordStore::Record(const FinishedGame& game) {
  auto lock = db_.Lock();
  Transaction transaction(db_);
  if (!transaction.IsOpen()) return;
  const auto finishedAt =
      std::chrono::duration_cast<std::chrono::milliseconds>(game.finishedAt.time_since_epoch()).count();
  if (!db_.Prepare("INSERT INTO finished_games (room_id, game_type, game_mode, pot_amount, finished_at) "
                   "VALUES (?1, ?2, ?3, ?4, ?5)")
           .Bind(1, game.roomId)
           .Bind(2, static_cast<int>(game.gameType))
           .Bind(3, static_cast<int>(game.gameMode))
           .Bind(4, game.potAmount)
           .Bind(5, finishedAt)
           .Run()) {
    return;
  }
  // Read before the seats are inserted, since a seat insert changes the last id.
  const std::int64_t gameId = db_.LastInsertId();
  for (const auto& seat : game.seats) {
    db_.Prepare("INSERT INTO finished_seats (game_id, user_id, won, won_amount, bet_amount, hand_name) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
        .Bind(1, gameId)
        .Bind(2, seat.userId)
        .Bind(3, seat.won ? 1 : 0)
        .Bind(4, seat.wonAmount)
        .Bind(5, seat.betAmount)
        .Bind(6, seat.handName)
        .Run();
  }
  transaction.Commit();
}

PlayerStatistics SqliteGameRecordStore::StatisticsFor(int userId, GameType gameType) {
  auto lock = db_.Lock();
  // SUM over no rows gives NULL, which COALESCE turns into 0. Three seats with won 1, 0 and 1 give
  // 3 games and 2 wins.
  auto query = db_.Prepare(
      "SELECT COUNT(*), COALESCE(SUM(s.won), 0), COALESCE(SUM(s.won_amount), 0) FROM finished_seats s "
      "JOIN finished_games g ON g.game_id = s.game_id WHERE s.user_id = ?1 AND g.game_type = ?2");
  query.Bind(1, userId).Bind(2, static_cast<int>(gameType));
  if (!query.Step()) return {};
  return PlayerStatistics{static_cast<int>(query.Int(0)), static_cast<int>(query.Int(1)), query.Int(2)};
}

}  // namespace tarvolo::server
