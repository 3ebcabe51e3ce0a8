/*
 * Converts cards to and from their codes by position in one string of rank letters, and lists the
 * deck.
 */
#include "server/game/Card.h"

namespace tarvolo::server {
namespace {

constexpr std::string_view kRankLetters = "23456789TJQKA";

std::optional<int> ParseRankLetter(char letter) {
  const auto at = kRankLetters.find(letter);
  if (at == std::string_view::npos) return std::nullopt;
  // '2' at index 0 gives 2, 'T' at 8 gives 10 and 'A' at 12 gives 14.
  return static_cast<int>(at) + 2;
}

}  // namespace

std::optional<Card> ParseCard(std::string_view code) {
  if (code.size() != 2 || kSuitLetters.find(code[1]) == std::string_view::npos) return std::nullopt;
  const auto rank = ParseRankLetter(code[0]);
  if (!rank) return std::nullopt;
  return Card{*rank, code[1]};
}

// The rank must be 2 to 14; a default Card's 0 would index outside the letters.
std::string CardCode(Card card) {
  return std::string{kRankLetters[static_cast<std::size_t>(card.rank - 2)], card.suit};
}

std::vector<Card> FullDeck() {
  std::vector<Card> deck;
  deck.reserve(52);
  for (char suit : kSuitLetters) {
    for (int rank = 2; rank <= kAceRank; ++rank) deck.push_back(Card{rank, suit});
  }
  return deck;
}

}  // namespace tarvolo::server
