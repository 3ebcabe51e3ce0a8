#pragma once
// One of the user's own cards: the code and its two letters. Built by the client, never read from a reply.

#include <string>
#include <string_view>

namespace tarvolo {

struct Card {
  char16_t cardValue = u'\0';
  char16_t cardType = u'\0';
  std::string card;

  // Keeps the code and takes the rank letter from its first character and the suit letter from its second;
  // a code shorter than that leaves the missing letters empty.
  void SetCard(std::string_view code);

  friend bool operator==(const Card&, const Card&) = default;
};

}  // namespace tarvolo
