#pragma once
// Plays the bots of one table. It stands between the table and its host: events told to a bot come here
// instead of going out, and when a turn change names a bot or a side show asks one, the bot answers after a
// human-like pause, deciding only from what that bot may see.

#include <map>
#include <set>

#include "server/game/RandomSource.h"
#include "server/game/Scheduler.h"
#include "server/game/Table.h"
#include "server/game/TableTypes.h"

namespace tarvolo::server {

// How long a bot pauses before it answers: a random span between the two.
struct BotPause {
  Millis shortest{1500};
  Millis longest{4000};
};

class BotDriver final : public TableHost {
 public:
  BotDriver(Scheduler& scheduler, RandomSource& random, TableHost& downstream, BotPause pause = {});
  ~BotDriver() override;
  BotDriver(const BotDriver&) = delete;
  BotDriver& operator=(const BotDriver&) = delete;

  void Attach(Table& table) { table_ = &table; }
  // From now on the user id is a bot this driver plays for.
  void AddBot(int userId) { bots_.insert(userId); }
  bool IsBot(int userId) const { return bots_.contains(userId); }

  void Tell(int userId, const TableEvent& event) override;
  bool Stake(int userId, Chips amount) override { return downstream_.Stake(userId, amount); }
  bool PayOut(const std::vector<Winnings>& winnings) override { return downstream_.PayOut(winnings); }
  void RoundFinished(const RoundRecord& record) override { downstream_.RoundFinished(record); }
  void Happened(const TableNews& news) override { downstream_.Happened(news); }
  void SeatFreed(int userId) override;
  void WaitingTimeUp() override { downstream_.WaitingTimeUp(); }
  void Emptied() override { downstream_.Emptied(); }

 private:
  void ConsiderActing(int botId);
  void Act(int botId, std::uint64_t turnSerial);

  Scheduler& scheduler_;
  RandomSource& random_;
  TableHost& downstream_;
  BotPause pause_;
  Table* table_ = nullptr;
  std::set<int> bots_;
  std::map<int, TaskId> pending_;  // each bot's answer to come
};

}  // namespace tarvolo::server
