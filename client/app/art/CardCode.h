#pragma once
// A card code as the wire carries it: rank letter (A K Q J T 9..2) then suit letter (s c h d).

#include <QString>

#include <optional>

namespace tarvolo::art {

struct CardFace {
  char rank;  // 'A', 'K', 'Q', 'J', 'T', '9' .. '2'
  char suit;  // 's', 'c', 'h', 'd'
  bool fourColour = false;  // inked as the four-colour deck

  bool IsRed() const { return suit == 'h' || suit == 'd'; }
  bool IsCourt() const { return rank == 'K' || rank == 'Q' || rank == 'J'; }
  int PipCount() const;      // 1 for an ace, 2..10 for number cards, 0 for court cards
  QString RankLabel() const;  // "A", "K", ..., "10", ..., "2": ten is printed with two digits on the card
};

// Nothing for anything but the 52 valid codes ("10h", "ah", "Tx" are not cards).
std::optional<CardFace> ParseCardCode(const QString& code);

}  // namespace tarvolo::art
