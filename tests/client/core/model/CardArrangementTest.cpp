/*
 * Checks the order in which a dealt hand is shown: the best three-card combination leads and the
 * leftover cards follow. Each table row gives a hand, a variant and a joker rank, with the
 * expected order and the diagnostic lines that reveal which search steps ran. The fixture diverts
 * the shared log into a list for the length of a case, so the steps can be compared as well as the
 * result. A second table feeds in short hands and unreadable codes, and a last test makes sure the
 * caller's list is not reordered.
 */
#include "client/core/model/CardArrangement.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/model/Log.h"

namespace tarvolo {
namespace {

using Cards = std::vector<std::string>;

struct ArrangementCase {
  const char* path;
  GameMode mode;
  // Rank that acts as joker, whatever the suit. It has an effect in the TvJ variant alone; a Tv3
  // row with a seven as joker treats that seven as an ordinary card.
  char16_t joker;
  Cards dealt;
  Cards shown;
  Cards logged;  // the diagnostic lines of the path, in order
};

// GoogleTest finds this by argument-dependent lookup and prints the row's description when a case
// fails, instead of a dump of its bytes.
void PrintTo(const ArrangementCase& c, std::ostream* os) { *os << c.path; }

// Collects the diagnostic lines of a case instead of printing them.
template <class Param>
class WithLogCapture : public ::testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    // Replace hands back the outputs it displaces. They must be put back in TearDown, because the
    // lambda holds a pointer to this fixture, which is destroyed after its case.
    previous_ = RoutedLog().Replace(
        LogOutputs{.console = [this](std::string_view line) { logged_.emplace_back(line); }});
  }
  void TearDown() override { RoutedLog().Replace(std::move(previous_)); }

  Cards logged_;
  LogOutputs previous_;
};

class CardArrangementTest : public WithLogCapture<ArrangementCase> {};

TEST_P(CardArrangementTest, ShowsTheBestCombinationFirst) {
  const auto& c = GetParam();
  // A working copy goes in, so the dealt hand remains the reference for the later check that no
  // card was lost or doubled.
  Cards cards = c.dealt;
  const Cards shown = SortedCardList(cards, c.mode, c.joker);

  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(logged_, c.logged);
  EXPECT_THAT(cards, ::testing::UnorderedElementsAreArray(c.dealt)) << "sorting keeps every card";
}

// A natural A-2-3 is found before the first line is logged, which is why those rows expect no
// lines. Other hands log at least this one, in the variants without a joker too.
const Cards kBestThreeLog = {"CheckWithJoker"};
// The search ends here in the joker variant when no joker rank is announced.
const Cards kNoJokerHeldLog = {"CheckWithJoker", "IsCardsHaveJokerCard"};
// The last line shows that the joker was tried as part of A-2-3, not that it fitted: As 2c Kd with
// ace as joker logs it and is still merely sorted.
const Cards kJokerA23Log = {"CheckWithJoker", "IsCardsHaveJokerCard", "CheckHandCardJoker", "CheckJokerWithA23",
                            "GetHandA23WithJoker"};
const Cards kJokerRunLog = {"CheckWithJoker", "IsCardsHaveJokerCard", "CheckHandCardJoker", "CheckJokerWithA23",
                            "CheckSequenceJokerHand"};

// A few rows traced: Kd 9h 8h 7h becomes 9h 8h 7h Kd, because a suited run outranks the high king.
// With seven as joker, 9d 7s Jc becomes Jc 7s 9d, the seven standing where the ten would be. In Kd
// 7h 9c the gap is too wide, so the seven falls back to its own rank and comes last. Ks Ad 2c does
// not count as a run, and a trio gets no special place: Ks still precedes the three sevens.
INSTANTIATE_TEST_SUITE_P(
    Paths, CardArrangementTest,
    ::testing::Values(
        ArrangementCase{"A23 mixed suits", GameMode::Tv3, kNoJokerRank, {"2h", "As", "3d"}, {"As", "2h", "3d"}, {}},
        ArrangementCase{"A23 same suit in spades", GameMode::Tv4, kNoJokerRank, {"3s", "As", "2s", "Kd"},
                        {"As", "2s", "3s", "Kd"}, {}},
        ArrangementCase{"A23 same suit found in hearts past a mixed spade", GameMode::Tv4, kNoJokerRank,
                        {"2h", "As", "3h", "Ah"}, {"Ah", "2h", "3h", "As"}, {}},
        ArrangementCase{"A23 wins over a held joker", GameMode::TvJ, u'7', {"3c", "2d", "Ah"}, {"Ah", "2d", "3c"}, {}},
        ArrangementCase{"pure sequence", GameMode::Tv3, kNoJokerRank, {"Qh", "Kh", "Ah"}, {"Ah", "Kh", "Qh"},
                        kBestThreeLog},
        ArrangementCase{"pure sequence in the last combination", GameMode::Tv4, kNoJokerRank,
                        {"Kd", "9h", "8h", "7h"}, {"9h", "8h", "7h", "Kd"}, kBestThreeLog},
        ArrangementCase{"pure sequence beats an earlier sequence", GameMode::Tv4, kNoJokerRank,
                        {"Ks", "Qd", "Jd", "Td"}, {"Qd", "Jd", "Td", "Ks"}, kBestThreeLog},
        ArrangementCase{"sequence beats an earlier colour", GameMode::Tv4, kNoJokerRank, {"Ah", "Kh", "Qs", "9h"},
                        {"Ah", "Kh", "Qs", "9h"}, kBestThreeLog},
        ArrangementCase{"sequence in the later combination", GameMode::Tv4, kNoJokerRank, {"9c", "8s", "7h", "Ad"},
                        {"9c", "8s", "7h", "Ad"}, kBestThreeLog},
        ArrangementCase{"colour", GameMode::Tv4, kNoJokerRank, {"Ks", "9h", "5h", "2h"}, {"9h", "5h", "2h", "Ks"},
                        kBestThreeLog},
        ArrangementCase{"trio is only sorted", GameMode::Tv4, kNoJokerRank, {"Ks", "7d", "7h", "7c"},
                        {"Ks", "7c", "7h", "7d"}, kBestThreeLog},
        ArrangementCase{"K-A-2 is nothing", GameMode::Tv3, kNoJokerRank, {"2c", "Ks", "Ad"}, {"Ad", "Ks", "2c"},
                        kBestThreeLog},
        ArrangementCase{"joker variant without a joker announced", GameMode::TvJ, kNoJokerRank, {"Qh", "Kh", "Ah"},
                        {"Ah", "Kh", "Qh"}, kNoJokerHeldLog},
        ArrangementCase{"joker rank ignored outside the joker variant", GameMode::Tv3, u'7', {"7c", "Kh", "Qs"},
                        {"Kh", "Qs", "7c"}, kBestThreeLog},
        ArrangementCase{"joker above K-Q", GameMode::TvJ, u'7', {"7c", "Kh", "Qs"}, {"7c", "Kh", "Qs"}, kJokerRunLog},
        ArrangementCase{"joker after ace and king", GameMode::TvJ, u'7', {"Ad", "7s", "Kc"}, {"Ad", "Kc", "7s"},
                        kJokerRunLog},
        ArrangementCase{"joker fills the gap", GameMode::TvJ, u'7', {"9d", "7s", "Jc"}, {"Jc", "7s", "9d"},
                        kJokerRunLog},
        ArrangementCase{"joker with a pair is only sorted", GameMode::TvJ, u'7', {"5c", "7h", "5d"},
                        {"7h", "5c", "5d"}, kJokerRunLog},
        ArrangementCase{"two jokers are only sorted", GameMode::TvJ, u'7', {"7h", "7c", "Ks"}, {"Ks", "7c", "7h"},
                        kJokerRunLog},
        ArrangementCase{"joker with a wide gap is only sorted", GameMode::TvJ, u'7', {"Kd", "7h", "9c"},
                        {"Kd", "9c", "7h"}, kJokerRunLog},
        ArrangementCase{"joker as the ace", GameMode::TvJ, u'7', {"2c", "7h", "3d"}, {"7h", "2c", "3d"}, kJokerA23Log},
        ArrangementCase{"joker as the three", GameMode::TvJ, u'9', {"2c", "9h", "Ad"}, {"Ad", "2c", "9h"},
                        kJokerA23Log},
        ArrangementCase{"joker as the two", GameMode::TvJ, u'K', {"3c", "Kh", "As"}, {"As", "Kh", "3c"},
                        kJokerA23Log},
        ArrangementCase{"ace joker is the last ace", GameMode::TvJ, u'A', {"2d", "As", "Ac"}, {"As", "2d", "Ac"},
                        kJokerA23Log},
        ArrangementCase{"ace and two with the joker an ace too but no partner", GameMode::TvJ, u'A',
                        {"As", "2c", "Kd"}, {"As", "Kd", "2c"}, kJokerA23Log}));

struct BadHandCase {
  const char* what;
  Cards dealt;
  Cards shown;
};

void PrintTo(const BadHandCase& c, std::ostream* os) { *os << c.what; }

class UnknownCardTest : public WithLogCapture<BadHandCase> {};

TEST_P(UnknownCardTest, UnknownCodesAreShownAsThemselvesAfterTheKnownCards) {
  const auto& c = GetParam();
  // The hands hold no seven, so the joker rank passed here cannot change the order, and one
  // expected list serves the three variants.
  for (const auto mode : {GameMode::Tv3, GameMode::Tv4, GameMode::TvJ}) {
    EXPECT_EQ(ArrangeCards(c.dealt, mode, u'7'), c.shown) << c.what;
  }
}

// Ten is written T, so "10h" is unknown and goes behind the known cards, as do the empty code and
// "Zs", in dealt order. "Ax" is not accepted as an ace: 2s and 3s are sorted high to low and it
// follows them.
INSTANTIATE_TEST_SUITE_P(
    BadHands, UnknownCardTest,
    ::testing::Values(BadHandCase{"empty hand", {}, {}},
                      BadHandCase{"fewer than three cards", {"5d", "Kh"}, {"Kh", "5d"}},
                      BadHandCase{"unknown codes keep their dealt order", {"10h", "Qh", "", "Zs", "Kh", "Ah"},
                                  {"Ah", "Kh", "Qh", "10h", "", "Zs"}},
                      BadHandCase{"an unknown code never completes a run", {"Ax", "2s", "3s"}, {"3s", "2s", "Ax"}},
                      BadHandCase{"upper-case suit is unknown", {"AH", "KH", "QH"}, {"AH", "KH", "QH"}}));

TEST(CardArrangement, ArrangeLeavesTheCallersListAlone) {
  // The switch belongs to the shared log, so it is turned on again at the end for the tests that
  // run afterwards.
  RoutedLog().SetConsoleEnabled(false);
  const Cards dealt = {"2h", "As", "3d"};
  Cards copy = dealt;
  EXPECT_EQ(ArrangeCards(copy, GameMode::Tv3), (Cards{"As", "2h", "3d"}));
  EXPECT_EQ(copy, dealt);
  RoutedLog().SetConsoleEnabled(true);
}

}  // namespace
}  // namespace tarvolo
