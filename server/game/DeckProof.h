#pragma once
// A shuffle each player can check: before the deal the table publishes a digest of the salted deck, and at
// the round's end the deck and the salt themselves, so anyone can recompute the digest and see that the deck
// was fixed before the first card fell.

#include <string>
#include <string_view>
#include <vector>

#include "server/game/Card.h"
#include "server/game/RandomSource.h"

namespace tarvolo::server {

struct DeckProof {
  std::vector<Card> deck;  // the shuffled deck in deal order, first card drawn first
  std::string salt;        // 32 random bytes in lower-case hex
  std::string commitment;  // DeckCommitment of deck and salt
};

// Lower-case hex SHA-256 of "<salt>:<the deck's codes joined by commas>".
std::string DeckCommitment(const std::vector<Card>& deck, std::string_view salt);

// Seals the deck with a fresh salt drawn from the random source.
DeckProof SealDeck(std::vector<Card> deck, RandomSource& random);

}  // namespace tarvolo::server
