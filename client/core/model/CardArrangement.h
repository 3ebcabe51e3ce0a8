#pragma once
// The display order of a hand shown face up: its best combination first (an A-2-3 run, a pure sequence, a
// sequence, a colour, or in the joker variant a run the wild joker completes), then the other cards. The order
// is for showing only; it never changes which cards a player holds.
//
// Cards are sorted by rank, highest first, and equal ranks by suit, spades first. A code outside the card tables
// is shown as itself: it keeps its place among other unknown codes after every known card and never joins a
// combination.

#include <string>
#include <vector>

#include "common/wire/Enumerations.h"

namespace tarvolo {

// The rank letter of the wild joker of a joker-variant round; no card matches it before a joker is announced.
inline constexpr char16_t kNoJokerRank = u'\0';

// Sorts the codes in place (rank, then suit, highest first; unknown codes last in their dealt order).
void SortCards(std::vector<std::string>& cards);

// Sorts the codes in place and returns the same codes in display order for the variant and the joker's rank
// letter. Logs the path it takes.
std::vector<std::string> SortedCardList(std::vector<std::string>& cards, GameMode mode,
                                        char16_t jokerRankLetter = kNoJokerRank);

// The display order without touching the caller's list.
std::vector<std::string> ArrangeCards(std::vector<std::string> cards, GameMode mode,
                                      char16_t jokerRankLetter = kNoJokerRank);

}  // namespace tarvolo
