/*
 * Rates a hand by trying every three-card choice and keeping the highest score. Each choice is
 * rated as it stands or, when it holds jokers, as the best hand they can stand for. Kind and ranks
 * are packed into one integer, so all comparisons between hands are plain number comparisons.
 */
#include "server/game/HandEvaluator.h"

#include <algorithm>
#include <array>

namespace tarvolo::server {
namespace {

using Three = std::array<Card, 3>;

// The kind lies above bit 12 and each rank takes four bits, so the kind decides first, then the
// ranks from left to right. Among high cards A-5-4 gives 14*256 + 5*16 + 4 = 3668 and beats K-9-4
// with 3476. No rank may exceed 15, or it would spill into its neighbour.
std::int64_t Score(HandKind kind, int first, int second = 0, int third = 0) {
  return (static_cast<std::int64_t>(kind) << 12) | (first << 8) | (second << 4) | third;
}

// Sequence strength: A-K-Q highest, then A-2-3, then K-Q-J down to 4-3-2. Zero when the ranks are no run.
int SequenceStrength(int high, int middle, int low) {
  // 15 and 14 place the two ace runs above K-Q-J, which scores its own high card, 13.
  if (high == kAceRank && middle == 13 && low == 12) return 15;
  if (high == kAceRank && middle == 3 && low == 2) return 14;
  if (high - middle == 1 && middle - low == 1) return high;
  return 0;
}

HandValue EvaluatePlain(const Three& cards) {
  std::array<int, 3> ranks{cards[0].rank, cards[1].rank, cards[2].rank};
  std::sort(ranks.begin(), ranks.end(), std::greater<>());
  const auto [high, middle, low] = ranks;
  const bool oneSuit = cards[0].suit == cards[1].suit && cards[1].suit == cards[2].suit;
  // The ranks are sorted, so equal ends mean three equal cards.
  if (high == low) return {HandKind::Trio, Score(HandKind::Trio, high)};
  if (const int run = SequenceStrength(high, middle, low); run != 0) {
    const HandKind kind = oneSuit ? HandKind::PureSequence : HandKind::Sequence;
    return {kind, Score(kind, run)};
  }
  if (oneSuit) return {HandKind::Color, Score(HandKind::Color, high, middle, low)};
  // The pair's rank goes first and the odd card second, whichever is higher: 9-5-5 scores as 5,
  // then 9.
  if (high == middle) return {HandKind::Pair, Score(HandKind::Pair, high, low)};
  if (middle == low) return {HandKind::Pair, Score(HandKind::Pair, middle, high)};
  return {HandKind::HighCard, Score(HandKind::HighCard, high, middle, low)};
}

// Takes the cards by value, since the joker's place is overwritten during the search.
HandValue EvaluateThree(Three cards, std::optional<int> jokerRank) {
  if (!jokerRank) return EvaluatePlain(cards);
  const auto isJoker = [&](const Card& card) { return card.rank == *jokerRank; };
  const auto jokers = std::count_if(cards.begin(), cards.end(), isJoker);
  if (jokers == 0) return EvaluatePlain(cards);
  if (jokers >= 2) {
    // Two wild cards join the third card in a trio; three make the highest trio.
    int rank = kAceRank;
    // With sevens as jokers, 7-7-4 becomes a trio of fours, while 7-7-7 finds no other card and
    // keeps the ace.
    for (const Card& card : cards) {
      if (!isJoker(card)) rank = card.rank;
    }
    return {HandKind::Trio, Score(HandKind::Trio, rank)};
  }
  const auto joker = std::find_if(cards.begin(), cards.end(), isJoker);
  HandValue best = EvaluatePlain(cards);
  // Tries all 52 cards, including ones already in the hand, so a joker with two kings makes a trio
  // of kings.
  for (const Card& stand : FullDeck()) {
    *joker = stand;
    const HandValue value = EvaluatePlain(cards);
    if (value.score > best.score) best = value;
  }
  return best;
}

}  // namespace

std::string_view HandName(HandKind kind) {
  switch (kind) {
    case HandKind::Trio: return "Trio";
    case HandKind::PureSequence: return "PureSequence";
    case HandKind::Sequence: return "Sequence";
    case HandKind::Color: return "Color";
    case HandKind::Pair: return "Pair";
    case HandKind::HighCard: return "HighCard";
  }
  return "HighCard";
}

// Four cards give four choices of three. With fewer than three cards no choice exists and the
// default HandValue comes back.
HandValue EvaluateHand(std::span<const Card> cards, std::optional<int> jokerRank) {
  HandValue best{};
  bool found = false;
  const std::size_t count = cards.size();
  for (std::size_t a = 0; a < count; ++a) {
    for (std::size_t b = a + 1; b < count; ++b) {
      for (std::size_t c = b + 1; c < count; ++c) {
        const HandValue value = EvaluateThree(Three{cards[a], cards[b], cards[c]}, jokerRank);
        // `found` lets the first choice in whatever its score, so the default value never
        // competes.
        if (!found || value.score > best.score) best = value;
        found = true;
      }
    }
  }
  return best;
}

}  // namespace tarvolo::server
