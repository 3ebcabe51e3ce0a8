/*
 * Works out the order in which a hand is shown. SortCards puts the hand in descending order,
 * SortedHand gives access to it by position, and Arrange picks which cards to move to the front.
 * A-2-3 is tried first, then a run with the joker if the variant has one and the hand holds it,
 * and otherwise BestThree. Each path returns the whole hand, falling back to plain sorted order
 * when nothing fits.
 */
#include "client/core/model/CardArrangement.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>

#include "client/core/model/CardCode.h"
#include "client/core/model/Log.h"

namespace tarvolo {
namespace {

// Decides which suit wins when a larger hand holds A-2-3 in more than one suit.
constexpr std::array<char, 4> kSuitSearchOrder = {'s', 'c', 'h', 'd'};

bool IsKnownCode(const std::string& code) { return IsKnownCardCode(code); }

// A sorted hand seen by position: the known cards come first, the unknown codes after them.
class SortedHand {
 public:
  // Keeps a reference to the list, which must already be sorted and must outlive this object. The
  // count of known cards works as a boundary only because sorting put the unknown codes last.
  SortedHand(const std::vector<std::string>& sorted, GameMode mode, char16_t jokerRankLetter)
      : cards_(sorted),
        knownCount_(static_cast<std::size_t>(std::count_if(sorted.begin(), sorted.end(), IsKnownCode))),
        jokerLetter_(mode == GameMode::TvJ ? jokerRankLetter : kNoJokerRank) {}

  std::size_t KnownCount() const { return knownCount_; }
  // Letter, Suit and Rank need a position below KnownCount: an unknown code may be empty or have
  // no rank to read.
  char Letter(std::size_t i) const { return cards_[i].front(); }
  char Suit(std::size_t i) const { return cards_[i].back(); }
  int Rank(std::size_t i) const { return *RankNumberOfCode(cards_[i]); }
  bool IsJoker(std::size_t i) const { return jokerLetter_ != kNoJokerRank && Letter(i) == jokerLetter_; }

  // Visits known cards only, from the highest down, so the first match is also the highest-sorted
  // one.
  template <class Predicate>
  std::optional<std::size_t> First(Predicate matches) const {
    for (std::size_t i = 0; i < knownCount_; ++i) {
      if (matches(i)) return i;
    }
    return std::nullopt;
  }
  std::optional<std::size_t> FirstWithLetter(char letter) const {
    return First([&](std::size_t i) { return Letter(i) == letter; });
  }
  bool HasLetter(char letter) const { return FirstWithLetter(letter).has_value(); }

  // The leading cards in the given order, then every other card in sorted order.
  std::vector<std::string> Leading(std::initializer_list<std::size_t> leading) const {
    std::vector<std::string> order;
    order.reserve(cards_.size());
    for (const std::size_t i : leading) order.push_back(cards_[i]);
    for (std::size_t i = 0; i < cards_.size(); ++i) {
      if (std::find(leading.begin(), leading.end(), i) == leading.end()) order.push_back(cards_[i]);
    }
    return order;
  }
  std::vector<std::string> Sorted() const { return cards_; }

 private:
  const std::vector<std::string>& cards_;
  std::size_t knownCount_;
  char16_t jokerLetter_;
};

// Prefers an A-2-3 of one suit; failing that it takes the first card of each letter. The caller
// must have checked that all three letters are present, since the last line reads them without a
// test.
std::vector<std::string> AceTwoThree(const SortedHand& hand) {
  for (const char suit : kSuitSearchOrder) {
    const auto ofSuit = [&](char letter) {
      return hand.First([&](std::size_t i) { return hand.Letter(i) == letter && hand.Suit(i) == suit; });
    };
    const auto ace = ofSuit('A');
    const auto two = ofSuit('2');
    const auto three = ofSuit('3');
    if (ace && two && three) return hand.Leading({*ace, *two, *three});
  }
  return hand.Leading({*hand.FirstWithLetter('A'), *hand.FirstWithLetter('2'), *hand.FirstWithLetter('3')});
}

// Positions i < j < k of a sorted hand, so their ranks never rise.
bool AreConsecutive(const SortedHand& hand, std::size_t i, std::size_t j, std::size_t k) {
  // The ace counts only as 14 here, so A-K-Q passes while A-2-3 does not; Arrange handles that run
  // beforehand.
  return hand.Rank(i) == hand.Rank(j) + 1 && hand.Rank(j) == hand.Rank(k) + 1;
}

bool AreSameSuit(const SortedHand& hand, std::size_t i, std::size_t j, std::size_t k) {
  return hand.Suit(i) == hand.Suit(j) && hand.Suit(j) == hand.Suit(k);
}

// Runs through every three cards once per combination, strongest first, and stops at the first
// match. For Ks Qh Jh Th the pure-sequence pass finds Qh Jh Th, giving Qh Jh Th Ks, although K-Q-J
// is the higher run.
std::vector<std::string> BestThree(const SortedHand& hand) {
  enum class Combination { PureSequence, Sequence, Colour };
  const auto is = [&](Combination combination, std::size_t i, std::size_t j, std::size_t k) {
    switch (combination) {
      case Combination::PureSequence: return AreConsecutive(hand, i, j, k) && AreSameSuit(hand, i, j, k);
      case Combination::Sequence: return AreConsecutive(hand, i, j, k) && !AreSameSuit(hand, i, j, k);
      case Combination::Colour: return AreSameSuit(hand, i, j, k);
    }
    return false;
  };
  const std::size_t n = hand.KnownCount();
  for (const auto combination : {Combination::PureSequence, Combination::Sequence, Combination::Colour}) {
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = i + 1; j < n; ++j) {
        for (std::size_t k = j + 1; k < n; ++k) {
          if (is(combination, i, j, k)) return hand.Leading({i, j, k});
        }
      }
    }
  }
  return hand.Sorted();
}

std::vector<std::string> JokerCompletesAceTwoThree(const SortedHand& hand) {
  Log("GetHandA23WithJoker");
  std::optional<std::size_t> joker;
  for (std::size_t i = 0; i < hand.KnownCount(); ++i) {
    // Keeps the last joker found. FirstWithLetter returns the earliest card of a letter, so when
    // othersHave confirms another card of the joker's letter, cardOf cannot pick this same joker.
    if (hand.IsJoker(i)) joker = i;
  }
  if (!joker) return hand.Sorted();
  const auto othersHave = [&](char letter) {
    return hand.First([&](std::size_t i) { return i != *joker && hand.Letter(i) == letter; }).has_value();
  };
  const auto cardOf = [&](char letter) { return *hand.FirstWithLetter(letter); };
  // The joker goes where the missing card belongs: with 9 as the joker rank, 9h 3s 2d has no ace
  // and is shown as 9h 2d 3s.
  if (othersHave('A') && othersHave('2')) return hand.Leading({cardOf('A'), cardOf('2'), *joker});
  if (othersHave('2') && othersHave('3')) return hand.Leading({*joker, cardOf('2'), cardOf('3')});
  if (othersHave('A') && othersHave('3')) return hand.Leading({cardOf('A'), *joker, cardOf('3')});
  return hand.Sorted();
}

std::vector<std::string> JokerCompletesSequence(const SortedHand& hand) {
  Log("CheckSequenceJokerHand");
  std::vector<std::size_t> jokers;
  std::vector<std::size_t> others;
  for (std::size_t i = 0; i < hand.KnownCount(); ++i) (hand.IsJoker(i) ? jokers : others).push_back(i);
  // Handles exactly one joker and two other known cards; any other mix stays sorted.
  if (jokers.size() != 1 || others.size() != 2) return hand.Sorted();

  const std::size_t joker = jokers.front();
  const std::size_t high = others[0];
  const std::size_t low = others[1];
  // Never negative, because the hand is sorted highest first. A gap of 0 is a pair and a gap above
  // 2 is too wide for one joker, so both stay sorted.
  const int gap = hand.Rank(high) - hand.Rank(low);
  // Nothing ranks above an ace, so A-K takes the joker at the low end as a queen. K-Q takes it in
  // front as an ace, and J-9 takes it in the middle as a ten.
  if (gap == 1 && hand.Rank(high) == 14) return hand.Leading({high, low, joker});
  if (gap == 1) return hand.Leading({joker, high, low});
  if (gap == 2) return hand.Leading({high, joker, low});
  return hand.Sorted();
}

std::vector<std::string> JokerRun(const SortedHand& hand) {
  Log("CheckHandCardJoker");
  Log("CheckJokerWithA23");
  // Adds up three yes-or-no answers, so a repeated letter counts once. The joker's own letter
  // counts as well.
  const int lowRunLetters = hand.HasLetter('A') + hand.HasLetter('2') + hand.HasLetter('3');
  return lowRunLetters >= 2 ? JokerCompletesAceTwoThree(hand) : JokerCompletesSequence(hand);
}

std::vector<std::string> Arrange(const SortedHand& hand, GameMode mode) {
  // Comes before the joker test, so a natural A-2-3 leads in every variant, even if one of its
  // cards has the joker's rank.
  if (hand.HasLetter('A') && hand.HasLetter('2') && hand.HasLetter('3')) return AceTwoThree(hand);
  Log("CheckWithJoker");
  if (mode == GameMode::TvJ) {
    Log("IsCardsHaveJokerCard");
    if (hand.First([&](std::size_t i) { return hand.IsJoker(i); })) return JokerRun(hand);
  }
  return BestThree(hand);
}

}  // namespace

// Compares rank before suit: Th has the key {10, 2} and precedes 9s with {9, 4}. Identical codes
// keep their relative order.
void SortCards(std::vector<std::string>& cards) {
  // Unknown codes share the lowest key, so the stable sort leaves them last in their dealt order.
  const auto key = [](const std::string& code) {
    return IsKnownCardCode(code) ? std::pair{*RankNumberOfCode(code), *SuitOrderOfCode(code)} : std::pair{0, 0};
  };
  std::stable_sort(cards.begin(), cards.end(),
                   [&](const std::string& a, const std::string& b) { return key(a) > key(b); });
}

std::vector<std::string> SortedCardList(std::vector<std::string>& cards, GameMode mode, char16_t jokerRankLetter) {
  // Must run before SortedHand is built, which counts and addresses the cards by their sorted
  // positions.
  SortCards(cards);
  return Arrange(SortedHand{cards, mode, jokerRankLetter}, mode);
}

// The parameter is taken by value, so the sort works on a copy.
std::vector<std::string> ArrangeCards(std::vector<std::string> cards, GameMode mode, char16_t jokerRankLetter) {
  return SortedCardList(cards, mode, jokerRankLetter);
}

}  // namespace tarvolo
