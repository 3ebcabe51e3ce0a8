// The round's shuffle proof: a commitment at the round start, the deck and salt at the round end.

#include <gmock/gmock.h>

#include "client/core/table/model/ShuffleCheck.h"
#include "common/crypto/Digest.h"
#include "tests/client/core/table/model/TableModelFixture.h"

namespace tarvolo::table::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const std::string kSalt = "5f0c7a1e9b2d4c6e8a0b1c2d3e4f5a6b7c8d9e0f1a2b3c4d5e6f708192a3b4c5";

// Builds 52 cards rank by rank with suits in the order s, c, d, h, so the index is rank place × 4
// + suit place. Tests rely on this: [0] is As, [3] Ah, [6] Kd, [10] Qd and [11] Qh.
std::vector<std::string> Deck() {
  std::vector<std::string> deck;
  for (const char rank : std::string("AKQJT98765432")) {
    for (const char suit : std::string("scdh")) deck.push_back(std::string{rank, suit});
  }
  return deck;
}

// Hashes the salt, a colon and the cards joined by commas, as in salt:As,Ac,Ad. ShuffleCheck has
// to build the same text, so a change of separator or order on one side alone makes honest rounds
// fail.
std::string Commitment(const std::vector<std::string>& deck, const std::string& salt = kSalt) {
  std::string text = salt + ":";
  for (std::size_t i = 0; i < deck.size(); ++i) text += (i == 0 ? "" : ",") + deck[i];
  return Sha256Hex(text);
}

// Builds the extra fields of a round end. Deck and salt can be set apart from those committed,
// which is how a test forges a proof.
Json RevealJson(const std::vector<std::string>& deck, const std::string& salt = kSalt) {
  return {{"DeckReveal", {{"Deck", deck}, {"Salt", salt}}}};
}

class ShuffleCheckTest : public TableModelFixture {
 protected:
  // Three seated, the deck committed at the round start; the user (first dealt) holds deck[0], [3] and [6].
  void PlayCommittedRound() {
    Seat(kMe, 0, "Me");
    Seat(202, 1, "Bo");
    Seat(203, 2, "Cy");
    Open(GameStatus::roundsetup);
    Json fields = RoundStartFields();
    // The commitment travels with the round start, before any card is known. The deal goes round
    // the three players one card at a time, which gives the user every third card.
    fields["DeckCommitment"] = Commitment(Deck());
    Push(GameStatus::roundstart, fields);
    OwnCards({Deck()[0], Deck()[3], Deck()[6]});
    Advance(2s);
  }
};

TEST_F(ShuffleCheckTest, AnHonestShuffleIsVerifiedAtTheRoundEnd) {
  PlayCommittedRound();
  beats.Clear();
  Push(GameStatus::roundend, RevealJson(Deck()));
  EXPECT_EQ(beats.Last<ShuffleChecked>(), (ShuffleChecked{true, "verified"}));
  EXPECT_EQ(round->ShuffleVerdict(), (ShuffleChecked{true, "verified"}));
  // Only a failed check opens the details unasked; after a good one they wait for the user's tap.
  EXPECT_FALSE(beats.Last<TableDetailsShown>()) << "an honest round leaves the details closed";

  round->TapTableDetails();
  ASSERT_TRUE(beats.Last<TableDetailsShown>());
  EXPECT_TRUE(beats.Last<TableDetailsShown>()->open);
  // Details the user has opened close again by themselves within three seconds.
  Advance(3s);
  EXPECT_TRUE(beats.Last<TableDetailsClosed>());
}

TEST_F(ShuffleCheckTest, AForgedProofIsShownAndLoggedAndTheTableGoesOn) {
  PlayCommittedRound();
  std::vector<std::string> forged = Deck();
  // The swap leaves a full deck of 52 and does not touch the user's cards at 0, 3 and 6, so only
  // the comparison with the commitment can find it.
  std::swap(forged[10], forged[20]);
  beats.Clear();
  Push(GameStatus::roundend, RevealJson(forged));
  EXPECT_EQ(beats.Last<ShuffleChecked>(),
            (ShuffleChecked{false, "the revealed deck does not match the round's commitment"}));
  ASSERT_TRUE(beats.Last<TableDetailsShown>()) << "the mismatch opens the table details";
  EXPECT_TRUE(beats.Last<TableDetailsShown>()->open);
  EXPECT_THAT(log.lines, Contains(HasSubstr("the shuffle proof does not hold")));
  Advance(15s);
  Push(GameStatus::roundsetup);
  // A failed proof is reported but does not end the session: the next setup arrives and nobody is
  // sent home.
  EXPECT_FALSE(beats.Last<TakeHome>());
}

TEST_F(ShuffleCheckTest, EachFaultOfARevealIsNamed) {
  std::vector<std::string> doubled = Deck();
  // Still 52 entries, but As is there twice and 2h is gone, so counting the cards alone would not
  // find the fault.
  doubled[51] = doubled[0];
  std::vector<std::string> withUnknown = Deck();
  withUnknown[5] = "Zz";
  std::vector<std::string> short51 = Deck();
  short51.pop_back();
  struct Case {
    std::vector<std::string> deck;
    std::string salt;
    std::vector<std::string> ownCards;
    std::string fault;
  };
  const std::vector<Case> cases = {
      {doubled, kSalt, {"As"}, "the revealed deck is not a full deck of 52 cards"},
      {withUnknown, kSalt, {"As"}, "the revealed deck is not a full deck of 52 cards"},
      {short51, kSalt, {"As"}, "the revealed deck is not a full deck of 52 cards"},
      {Deck(), "", {"As"}, "the reveal has no salt"},
      {Deck(), kSalt, {"As", Deck()[11]}, "the own card Qh was not dealt from the revealed deck"},
      {Deck(), kSalt, {"As", Deck()[10]}, ""},
  };
  for (const Case& c : cases) {
    ShuffleCheck check;
    // The commitment is made from the faulty deck and salt themselves, so the hash agrees and the
    // verdict must come from the fault under test. With the arguments 3 and 3 the own card at
    // index 10 is still accepted and the one at 11 is not: 3 × 3 = 9 dealt cards and two more.
    check.Commit(Commitment(c.deck, c.salt), 3, 3);
    check.NoteOwnCards(c.ownCards);
    const auto verdict = check.Reveal(DeckReveal{c.deck, c.salt});
    // Reveal returns an empty verdict when there is nothing to check, so it must be tested before
    // it is read.
    ASSERT_TRUE(verdict);
    EXPECT_EQ(verdict->verified, c.fault.empty()) << c.fault;
    EXPECT_EQ(verdict->detail, c.fault.empty() ? "verified" : c.fault);
  }
}

TEST_F(ShuffleCheckTest, ARoundWithoutACommitmentChecksNothing) {
  Seat(kMe, 0, "Me");
  Seat(202, 1, "Bo");
  StartRound();
  // StartRound sends no DeckCommitment, so there is nothing to hold the reveal against. It is
  // logged and no verdict is played.
  Push(GameStatus::roundend, RevealJson(Deck()));
  EXPECT_FALSE(beats.Last<ShuffleChecked>());
  EXPECT_THAT(log.lines, Contains("Table: a deck reveal without a commitment this round is ignored"));
}

TEST_F(ShuffleCheckTest, ARevealThatIsNoDeckIsAMismatch) {
  PlayCommittedRound();
  // The deck is text instead of a list and the salt is missing. After a commitment an unreadable
  // reveal counts as a failed proof; if it were ignored, a bad reveal would look like a round
  // without one.
  Push(GameStatus::roundend, {{"DeckReveal", {{"Deck", "As,Ks"}}}});
  EXPECT_FALSE(beats.Last<ShuffleChecked>()->verified);
  EXPECT_THAT(log.lines, Contains("DeckReveal: \"Salt\" is missing"));
}

}  // namespace
}  // namespace tarvolo::table::testing
