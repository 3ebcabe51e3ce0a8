#pragma once
// How the whole stage is drawn, whatever its nodes say: the deck's colours (two, or four: spades black, hearts
// red, diamonds blue, clubs green) and high contrast (outlined text, cards and controls, a darker felt).

namespace tarvolo::runtime {

struct StageLook {
  bool fourColourDeck = false;
  bool highContrast = false;
  friend bool operator==(const StageLook&, const StageLook&) = default;
};

}  // namespace tarvolo::runtime
