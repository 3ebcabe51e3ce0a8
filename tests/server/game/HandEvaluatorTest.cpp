#include "server/game/HandEvaluator.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tarvolo::server {
namespace {

std::vector<Card> Cards(const std::string& codes) {
  std::vector<Card> cards;
  std::istringstream in(codes);
  for (std::string code; in >> code;) cards.push_back(ParseCard(code).value());
  return cards;
}

HandValue Judge(const std::string& codes, std::optional<int> jokerRank = std::nullopt) {
  return EvaluateHand(Cards(codes), jokerRank);
}

TEST(CardTest, CodesRoundTripAndRejectOthers) {
  EXPECT_EQ(ParseCard("Th"), (Card{10, 'h'}));
  EXPECT_EQ(CardCode(Card{14, 's'}), "As");
  for (const char* bad : {"10h", "1h", "Tx", "th", "", "A"}) EXPECT_FALSE(ParseCard(bad)) << bad;
  EXPECT_EQ(FullDeck().size(), 52u);
}

// Every hand beats the next one; the names are the kinds'.
TEST(HandEvaluatorTest, OrdersHandsFromHighToLow) {
  const std::vector<std::pair<std::string, std::string>> descending = {
      {"As Ad Ah", "Trio"},         {"2s 2d 2h", "Trio"},         {"As Ks Qs", "PureSequence"},
      {"Ah 2h 3h", "PureSequence"}, {"Kd Qd Jd", "PureSequence"}, {"4c 3c 2c", "PureSequence"},
      {"As Kd Qh", "Sequence"},     {"Ac 2d 3h", "Sequence"},     {"Ks Qd Jh", "Sequence"},
      {"4s 3d 2h", "Sequence"},     {"As Js 9s", "Color"},        {"Ks Qs 9s", "Color"},
      {"Ah Ad Kc", "Pair"},         {"Ah Ad 2c", "Pair"},         {"Kh Kd Ac", "Pair"},
      {"2h 2d Ac", "Pair"},         {"Ah Kd Jc", "HighCard"},     {"Ah Qd Jc", "HighCard"},
      {"Kh Qd Tc", "HighCard"},     {"5h 3d 2c", "HighCard"},
  };
  for (std::size_t i = 0; i < descending.size(); ++i) {
    const HandValue value = Judge(descending[i].first);
    EXPECT_EQ(HandName(value.kind), descending[i].second) << descending[i].first;
    if (i + 1 < descending.size()) {
      EXPECT_GT(value.score, Judge(descending[i + 1].first).score)
          << descending[i].first << " against " << descending[i + 1].first;
    }
  }
}

TEST(HandEvaluatorTest, NoWrapAroundRunAndSuitsNeverBreakTies) {
  EXPECT_EQ(Judge("Ks As 2d").kind, HandKind::HighCard);
  EXPECT_EQ(Judge("Qh Kh Ah").score, Judge("As Ks Qs").score);
  EXPECT_EQ(Judge("9s 7d 5h").score, Judge("9c 7h 5d").score);
  EXPECT_EQ(Judge("8s 8d 5h").score, Judge("8c 8h 5d").score);
}

TEST(HandEvaluatorTest, FourCardsCountTheirBestThree) {
  struct Case { std::string cards; std::string name; std::string sameAs; };
  const std::vector<Case> cases = {
      {"Kd 9h 8h 7h", "PureSequence", "9h 8h 7h"},
      {"Ks 7d 7h 7c", "Trio", "7d 7h 7c"},
      {"Ks 9h 5h 2h", "Color", "9h 5h 2h"},
      {"As Kd 4c 2h", "HighCard", "As Kd 4c"},
      {"Ah Ad Kc Ks", "Pair", "Ah Ad Kc"},
  };
  for (const Case& c : cases) {
    const HandValue value = Judge(c.cards);
    EXPECT_EQ(HandName(value.kind), c.name) << c.cards;
    EXPECT_EQ(value.score, Judge(c.sameAs).score) << c.cards;
  }
}

TEST(HandEvaluatorTest, WildJokerStandsForTheBestCard) {
  struct Case { std::string cards; std::string sameAs; };
  const std::vector<Case> sevensWild = {
      {"7c Kh Qs", "Ah Kh Qs"},  // completes the top run
      {"7c Kh Qh", "Ah Kh Qh"},  // pure when the others share a suit
      {"9d 7s Jc", "Jc Td 9d"},  // fills a gap
      {"2c 7h 3d", "Ac 2h 3d"},  // acts as the ace of A-2-3
      {"5c 7h 5d", "5c 5h 5d"},  // joins a pair in a trio
      {"7h 7c Ks", "Kh Kc Ks"},  // two jokers and a king: a trio of kings
      {"7h 7c 7s", "As Ad Ah"},  // three jokers: the highest trio
      {"7s 9c 4h", "9c 9s 4h"},  // no run or colour within reach: a pair with the top card
      {"7s 9h 4h", "Ah 9h 4h"},  // a colour, the joker as its ace, beats that pair
  };
  for (const Case& c : sevensWild) {
    EXPECT_EQ(Judge(c.cards, 7).score, Judge(c.sameAs).score) << c.cards;
  }
  EXPECT_EQ(Judge("7c Kh Qs").kind, HandKind::HighCard) << "no joker rank, no wild card";
}

}  // namespace
}  // namespace tarvolo::server
