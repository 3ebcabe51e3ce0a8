/*
 * Holds one round's commitment, the number of cards dealt and the cards the user held, then
 * settles them in a single verdict when the deck is revealed. Commit opens the round, and
 * NoteOwnCards gathers cards while a commitment stands. Reveal has Fault look for the first
 * failing test and clears the round before it returns the verdict, so a second reveal finds
 * nothing to check.
 */
#include "client/core/table/model/ShuffleCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "client/core/model/CardCode.h"
#include "client/core/model/Log.h"
#include "common/crypto/Digest.h"

namespace tarvolo::table {
namespace {

constexpr std::size_t kDeckSize = 52;
constexpr int kMiddleCards = 2;

}  // namespace

void ShuffleCheck::Commit(std::string commitment, int handsDealt, int cardsPerHand) {
  Forget();
  commitment_ = std::move(commitment);
  // Six hands of three cards give 6 * 3 + 2 = 20, so the first 20 codes of the deck count as
  // dealt.
  dealtCount_ = handsDealt * cardsPerHand + kMiddleCards;
}

void ShuffleCheck::NoteOwnCards(const std::vector<std::string>& codes) {
  // Cards count only once Commit has run, which also empties the list left by the round before.
  if (!HasCommitment()) return;
  for (const std::string& code : codes) {
    if (std::find(ownCards_.begin(), ownCards_.end(), code) == ownCards_.end()) ownCards_.push_back(code);
  }
}

std::optional<ShuffleChecked> ShuffleCheck::Reveal(const DeckReveal& reveal) {
  if (!HasCommitment()) {
    Log("Table: a deck reveal without a commitment this round is ignored");
    return std::nullopt;
  }
  const auto fault = Fault(reveal);
  // Must come after Fault, which still reads the commitment and the own cards cleared here.
  Forget();
  if (fault) {
    Log(fmt::format("Table: the shuffle proof does not hold: {}", *fault));
    return ShuffleChecked{false, *fault};
  }
  return ShuffleChecked{true, "verified"};
}

std::optional<std::string> ShuffleCheck::Fault(const DeckReveal& reveal) const {
  // The set exposes duplicates: 52 codes with one card twice leave 51 distinct ones, and the deck
  // is refused.
  const std::set<std::string> distinct(reveal.Deck.begin(), reveal.Deck.end());
  const bool allCards = std::all_of(reveal.Deck.begin(), reveal.Deck.end(),
                                    [](const std::string& code) { return IsKnownCardCode(code); });
  if (reveal.Deck.size() != kDeckSize || distinct.size() != kDeckSize || !allCards) {
    return "the revealed deck is not a full deck of 52 cards";
  }
  if (reveal.Salt.empty()) return "the reveal has no salt";
  std::string text = reveal.Salt + ":";
  for (std::size_t i = 0; i < reveal.Deck.size(); ++i) text += (i == 0 ? "" : ",") + reveal.Deck[i];
  if (Sha256Hex(text) != commitment_) return "the revealed deck does not match the round's commitment";

  // The dealt count may be an upper bound, so it is capped at the deck size; an iterator past the
  // end would be undefined behaviour.
  const auto dealtEnd = reveal.Deck.begin() + std::min<std::ptrdiff_t>(dealtCount_, kDeckSize);
  for (const std::string& code : ownCards_) {
    if (code.empty()) continue;
    if (std::find(reveal.Deck.begin(), dealtEnd, code) == dealtEnd) {
      return fmt::format("the own card {} was not dealt from the revealed deck", code);
    }
  }
  return std::nullopt;
}

void ShuffleCheck::Forget() {
  commitment_.clear();
  dealtCount_ = 0;
  ownCards_.clear();
}

}  // namespace tarvolo::table
