#pragma once
// A card code is a rank letter ("A", "K", "Q", "J", "T", "9" … "2") followed by a suit letter ("s", "c", "h",
// "d"). These lookups give the rank number (ace 14 down to two 2) and the suit order (spades 4 down to diamonds 1).

#include <optional>
#include <string_view>

namespace tarvolo {

constexpr std::optional<int> RankNumberOfLetter(char letter) {
  switch (letter) {
    case 'A': return 14;
    case 'K': return 13;
    case 'Q': return 12;
    case 'J': return 11;
    case 'T': return 10;
    default: break;
  }
  if (letter >= '2' && letter <= '9') return letter - '0';
  return std::nullopt;
}

constexpr std::optional<int> SuitOrderOfLetter(char letter) {
  switch (letter) {
    case 's': return 4;
    case 'c': return 3;
    case 'h': return 2;
    case 'd': return 1;
    default: return std::nullopt;
  }
}

// The rank letter of a code whose rank is the one character before its suit letter.
constexpr std::optional<int> RankNumberOfCode(std::string_view code) {
  if (code.size() != 2) return std::nullopt;
  return RankNumberOfLetter(code.front());
}

constexpr std::optional<int> SuitOrderOfCode(std::string_view code) {
  if (code.empty()) return std::nullopt;
  return SuitOrderOfLetter(code.back());
}

// A code both of whose letters are in the tables.
constexpr bool IsKnownCardCode(std::string_view code) {
  return RankNumberOfCode(code).has_value() && SuitOrderOfCode(code).has_value();
}

}  // namespace tarvolo
