#pragma once
// The check of a round's shuffle. At the round start the server commits to its shuffled deck with the lower-case
// hex SHA-256 of "<salt>:<the 52 codes in deal order, joined by commas>"; at the round end it reveals the deck
// and the salt. The round is verified when the reveal is a full deck of 52 distinct cards, its digest is the
// commitment, and every card the user held this round lies in the dealt part of the deck: the hands, which come
// off its top, and the two middle cards after them.

#include <optional>
#include <string>
#include <vector>

#include "client/core/table/model/TableBeats.h"
#include "client/core/table/model/TableEvents.h"

namespace tarvolo::table {

class ShuffleCheck {
 public:
  // `handsDealt` hands of `cardsPerHand` cards came off the deck (an upper bound when it is not known exactly).
  void Commit(std::string commitment, int handsDealt, int cardsPerHand);
  bool HasCommitment() const { return !commitment_.empty(); }
  void NoteOwnCards(const std::vector<std::string>& codes);
  // The verdict on the reveal; nothing when this round brought no commitment. Either way the round is over.
  std::optional<ShuffleChecked> Reveal(const DeckReveal& reveal);
  void Forget();

 private:
  std::optional<std::string> Fault(const DeckReveal& reveal) const;

  std::string commitment_;
  int dealtCount_ = 0;
  std::vector<std::string> ownCards_;
};

}  // namespace tarvolo::table
