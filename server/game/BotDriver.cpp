/*
 * Catches events addressed to bots and turns those that call for action into delayed moves; what
 * is addressed to people passes straight through. A called bot gets one scheduled task, which
 * looks at the table afresh when it runs and drops out if the turn has moved on. Attach must come
 * before bots can act, since calls without a table are ignored.
 */
#include "server/game/BotDriver.h"

#include <algorithm>

#include "server/game/BotBrain.h"

namespace tarvolo::server {
namespace {

// Whether the event calls on the bot to act: its turn came, or it was asked for a side show.
bool CallsOn(int botId, const TableEvent& event) {
  if (const auto* turn = std::get_if<TurnChanged>(&event.what)) return turn->userId == botId;
  if (const auto* acted = std::get_if<PlayerActed>(&event.what)) {
    return acted->action == PlayerAction::sideshowrequest && acted->responderUserId == botId;
  }
  return false;
}

}  // namespace

BotDriver::BotDriver(Scheduler& scheduler, RandomSource& random, TableHost& downstream, BotPause pause)
    : scheduler_(scheduler), random_(random), downstream_(downstream), pause_(pause) {
  // Keeps the spread in ConsiderActing from going negative.
  pause_.longest = std::max(pause_.longest, pause_.shortest);
}

// The tasks capture `this`, so none may outlive the driver.
BotDriver::~BotDriver() {
  for (const auto& [bot, task] : pending_) scheduler_.Cancel(task);
}

void BotDriver::Tell(int userId, const TableEvent& event) {
  if (!bots_.contains(userId)) return downstream_.Tell(userId, event);
  if (CallsOn(userId, event)) ConsiderActing(userId);
}

void BotDriver::SeatFreed(int userId) {
  if (bots_.erase(userId) > 0) {
    if (const auto pending = pending_.find(userId); pending != pending_.end()) {
      scheduler_.Cancel(pending->second);
      pending_.erase(pending);
    }
  }
  downstream_.SeatFreed(userId);
}

void BotDriver::ConsiderActing(int botId) {
  if (table_ == nullptr) return;
  const PlayerSight sight = table_->SightOf(botId);
  if (!sight.myTurn && !sight.askedForSideShow) return;
  TaskId& pending = pending_[botId];
  // A newer call replaces the answer still waiting, so a bot has at most one.
  scheduler_.Cancel(pending);
  const auto spread = static_cast<std::uint64_t>((pause_.longest - pause_.shortest).count());
  // Both ends can occur: 1500 and 4000 give a spread of 2500, and Below(2501) adds 0 to 2500.
  const Millis pause = pause_.shortest + Millis{static_cast<Millis::rep>(random_.Below(spread + 1))};
  const std::uint64_t serial = sight.turnSerial;
  pending = scheduler_.RunAfter(pause, [this, botId, serial] { Act(botId, serial); });
}

void BotDriver::Act(int botId, std::uint64_t turnSerial) {
  // Erased before acting, because a move may lead to a new call on this bot, whose fresh entry
  // must stay.
  pending_.erase(botId);
  const PlayerSight sight = table_->SightOf(botId);
  // The serial noted at scheduling no longer matches, so this answer belongs to an earlier turn.
  if (sight.turnSerial != turnSerial) return;
  if (sight.askedForSideShow) {
    table_->Act(botId, ChooseBotSideShowAnswer(sight, random_));
  } else if (sight.myTurn && !table_->Act(botId, ChooseBotMove(sight, random_)).Ok()) {
    Move pack;
    pack.action = PlayerAction::pack;
    table_->Act(botId, pack);
  }
}

}  // namespace tarvolo::server
