#pragma once
// Judges a hand: its kind and a score that orders hands (higher wins, equal scores tie; suits never break a tie).
// Three cards count; with four, the best three. With a wild joker rank every card of that rank stands for any card.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "server/game/Card.h"

namespace tarvolo::server {

enum class HandKind { HighCard = 0, Pair = 1, Color = 2, Sequence = 3, PureSequence = 4, Trio = 5 };

struct HandValue {
  HandKind kind = HandKind::HighCard;
  std::int64_t score = 0;
};

// "Trio", "PureSequence", "Sequence", "Color", "Pair" or "HighCard".
std::string_view HandName(HandKind kind);

// The best three-card hand among the cards (three or more). jokerRank, when given, makes every card of that
// rank wild.
HandValue EvaluateHand(std::span<const Card> cards, std::optional<int> jokerRank = std::nullopt);

}  // namespace tarvolo::server
