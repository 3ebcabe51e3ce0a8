/*
 * Rates the bot's hand in four coarse steps and draws chances to turn that step into a move. A
 * turn goes through fixed stages: pack if the bet cannot be paid, perhaps exchange a card, then
 * act by strength. Side show answers use the same rating. Nothing is kept between calls, so a move
 * depends on the sight and the random source alone.
 */
#include "server/game/BotBrain.h"

#include <algorithm>

#include "server/game/HandEvaluator.h"

namespace tarvolo::server {
namespace {

enum class Strength { Weak, Marginal, Medium, Strong };

HandValue Judge(const std::vector<Card>& cards, const PlayerSight& sight) {
  return EvaluateHand(cards, sight.jokerRank);
}

Strength StrengthOf(const PlayerSight& sight) {
  const HandValue hand = Judge(sight.cards, sight);
  switch (hand.kind) {
    case HandKind::Trio:
    case HandKind::PureSequence:
    case HandKind::Sequence: return Strength::Strong;
    case HandKind::Color:
    case HandKind::Pair: return Strength::Medium;
    case HandKind::HighCard: break;
  }
  // Reads the highest rank back out of the score, where it sits in bits 8 to 11; the mask drops
  // the kind above it. K-9-4 gives 13 and counts as Marginal, Q-9-4 gives 12 and counts as Weak.
  const int highCard = static_cast<int>((hand.score >> 8) & 0xF);
  return highCard >= 13 ? Strength::Marginal : Strength::Weak;
}

Move Bet(PlayerAction action, Chips amount) {
  Move move;
  move.action = action;
  move.betAmount = amount;
  return move;
}

Move Pack() {
  Move move;
  move.action = PlayerAction::pack;
  return move;
}

// Giving the lowest card for the open card, when that lifts the hand to a better kind.
std::optional<Move> BetterByExchange(const PlayerSight& sight) {
  if (sight.hasExchanged || !sight.openCard || sight.cards.empty()) return std::nullopt;
  const HandValue now = Judge(sight.cards, sight);
  const auto lowest = std::min_element(sight.cards.begin(), sight.cards.end(),
                                       [](const Card& a, const Card& b) { return a.rank < b.rank; });
  std::vector<Card> after = sight.cards;
  after[static_cast<std::size_t>(lowest - sight.cards.begin())] = *sight.openCard;
  // Compares kinds, not scores: going from a pair of fives to a pair of kings is no reason to
  // exchange.
  if (Judge(after, sight).kind <= now.kind) return std::nullopt;
  Move move = Bet(PlayerAction::exchangecardwithopencard, sight.chaalAmount);
  move.card = CardCode(*lowest);
  return move;
}

}  // namespace

Move ChooseBotMove(const PlayerSight& sight, RandomSource& random) {
  const Chips chaal = sight.chaalAmount;
  // Capped at the table's limit: with a limit of 1280, a chaal of 800 doubles to 1280. At the
  // limit `doubled` equals `chaal`, and the raise below is skipped.
  const Chips doubled = std::min(chaal * 2, sight.maxChaalAmount);
  const bool headsUp = sight.playingCount == 2;
  if (sight.chips < chaal) return Pack();
  const auto showOrSideShow = [&] {
    return headsUp ? Bet(PlayerAction::show, chaal) : Bet(PlayerAction::sideshowrequest, chaal);
  };
  // Half of the useful exchanges are passed over; the turn then goes on with the hand as it is.
  if (auto exchange = BetterByExchange(sight); exchange && random.Chance(0.5)) return *exchange;
  switch (StrengthOf(sight)) {
    case Strength::Strong:
      if (headsUp && random.Chance(0.2)) return Bet(PlayerAction::show, chaal);
      if (doubled > chaal && sight.chips >= doubled && random.Chance(0.6)) return Bet(PlayerAction::chaal2x, doubled);
      return Bet(PlayerAction::chaal, chaal);
    case Strength::Medium:
      if (random.Chance(headsUp ? 0.4 : 0.25)) return showOrSideShow();
      return Bet(PlayerAction::chaal, chaal);
    case Strength::Marginal:
      // The second chance is drawn only if the first fails, so the split is 40% pack, 24% show or
      // side show and 36% chaal.
      if (random.Chance(0.4)) return Pack();
      if (random.Chance(0.4)) return showOrSideShow();
      return Bet(PlayerAction::chaal, chaal);
    case Strength::Weak: break;
  }
  if (random.Chance(0.7)) return Pack();
  return Bet(PlayerAction::chaal, chaal);
}

Move ChooseBotSideShowAnswer(const PlayerSight& sight, RandomSource& random) {
  const Strength strength = StrengthOf(sight);
  // Strong and Medium accept and Weak declines without a draw; Marginal accepts three times in
  // ten.
  const bool accept = strength == Strength::Strong || strength == Strength::Medium ||
                      (strength == Strength::Marginal && random.Chance(0.3));
  Move answer;
  answer.action = PlayerAction::sideshowresponse;
  answer.isAccepted = accept;
  return answer;
}

}  // namespace tarvolo::server
