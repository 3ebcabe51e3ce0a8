#pragma once
// A playing card and its two-character wire code: rank letter ("A", "K", ..., "T", "9" ... "2") and suit letter.

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvolo::server {

struct Card {
  int rank = 0;    // 2 to 14, the ace high
  char suit = 0;   // 's', 'c', 'h' or 'd'
  auto operator<=>(const Card&) const = default;
};

inline constexpr int kAceRank = 14;
inline constexpr std::string_view kSuitLetters = "schd";

// The card of a code such as "Th" or "As"; nothing for anything else (ten is "T", never "10").
std::optional<Card> ParseCard(std::string_view code);
std::string CardCode(Card card);

// The 52 cards in a fixed order.
std::vector<Card> FullDeck();

}  // namespace tarvolo::server
