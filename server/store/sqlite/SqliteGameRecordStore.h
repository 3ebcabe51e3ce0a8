/*
 * Declares the SQLite-backed store of finished games and player statistics; it borrows the
 * database, which has to outlive it.
 */
#pragma once

#include "server/store/GameRecordStore.h"
#include "server/store/sqlite/SqliteDatabase.h"

namespace tarvolo::server {

class SqliteGameRecordStore final : public GameRecordStore {
 public:
  explicit SqliteGameRecordStore(SqliteDatabase& db) : db_(db) {}
  void Record(const FinishedGame& game) override;
  PlayerStatistics StatisticsFor(int userId, GameType gameType) override;

 private:
  SqliteDatabase& db_;
};

}  // namespace tarvolo::server
