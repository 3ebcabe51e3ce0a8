/*
 * Splits a card code into its first two bytes, so "Th" gives 'T' and 'h'.
 */
#include "client/core/model/Card.h"

namespace tarvolo {

void Card::SetCard(std::string_view code) {
  card = std::string(code);
  cardValue = code.size() > 0 ? static_cast<char16_t>(static_cast<unsigned char>(code[0])) : u'\0';
  cardType = code.size() > 1 ? static_cast<char16_t>(static_cast<unsigned char>(code[1])) : u'\0';
}

}  // namespace tarvolo
