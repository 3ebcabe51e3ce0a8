/*
 * Binds a deck to a random salt through one digest, using the same text layout for sealing and for
 * checking.
 */
#include "server/game/DeckProof.h"

#include <fmt/format.h>

#include "common/crypto/Digest.h"

namespace tarvolo::server {
namespace {
constexpr int kSaltWords = 4;  // 32 bytes
}

std::string DeckCommitment(const std::vector<Card>& deck, std::string_view salt) {
  std::string text(salt);
  text.push_back(':');
  for (std::size_t i = 0; i < deck.size(); ++i) {
    if (i > 0) text.push_back(',');
    text += CardCode(deck[i]);
  }
  return Sha256Hex(text);
}

DeckProof SealDeck(std::vector<Card> deck, RandomSource& random) {
  std::string salt;
  // Zero-padded to 16 digits a word, so the salt always has 64 characters.
  for (int word = 0; word < kSaltWords; ++word) fmt::format_to(std::back_inserter(salt), "{:016x}", random.Next());
  // Must run before the return statement moves the deck and the salt away.
  std::string commitment = DeckCommitment(deck, salt);
  return DeckProof{std::move(deck), std::move(salt), std::move(commitment)};
}

}  // namespace tarvolo::server
