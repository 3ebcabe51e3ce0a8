// The table's chat and the tournament clock.

#include <gmock/gmock.h>

#include "tests/client/core/table/model/TableModelFixture.h"

namespace tarvolo::table::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Both players are seated and the table opened before each test, so 202 has a panel for bubbles.
// The opening's beats are cleared so that exact list checks count only what the test itself
// causes.
class ChatTest : public TableModelFixture {
 protected:
  void SetUp() override {
    Seat(kMe, 0, "Me");
    Seat(202, 1, "Bo");
    Open(GameStatus::roundsetup);
    beats.Clear();
  }
  static ChatMessage From(int sender, const std::string& text) { return ChatMessage{sender, text}; }
};

// Blank means empty or spaces only. Any other text keeps its outer spaces and its markup, so
// nothing trims or escapes it on the way out.
TEST_F(ChatTest, ABlankLineIsNotSentAndAnyOtherIsSentUnchanged) {
  round->SendChat("   ");
  round->SendChat("");
  round->SendChat(" hi <b>all</b> ");
  EXPECT_THAT(beats.Of<ChatSendRequested>(), ElementsAre(ChatSendRequested{" hi <b>all</b> "}));
  // A failed send shows the server's message appended directly to the fixed text, which is why the
  // message brings its own colon.
  round->OnChatAnswered(422, ": muted");
  EXPECT_THAT(beats.Toasts(), ElementsAre("Something went wrong: muted"));
}

TEST_F(ChatTest, TheUsersOwnLineShowsOnlyInTheLogAndAnotherPlayersAlsoAtTheirSeatWithTheDotWhileClosed) {
  round->OnChatMessage(From(kMe, "hello"));
  // The user's own line carries no name. The last field is the profile image number from
  // PlayerJson, here 101 % 64 = 37.
  EXPECT_THAT(beats.Of<ChatLineAdded>(), ElementsAre(ChatLineAdded{true, "hello", "", kMe % 64}));
  EXPECT_THAT(beats.Of<ChatDot>(), IsEmpty());
  EXPECT_THAT(beats.Of<SeatChatBubble>(), IsEmpty());

  round->OnChatMessage(From(202, "hey"));
  EXPECT_EQ(beats.Last<ChatLineAdded>(), (ChatLineAdded{false, "hey", "Bo", 202 % 64}));
  EXPECT_EQ(beats.Last<ChatDot>(), ChatDot{true});
  EXPECT_EQ(beats.Last<SeatChatBubble>(), (SeatChatBubble{1, "hey"}));
  // Opening the chat puts the dot out, and the line that arrives while it is open must not light
  // it again.
  round->SetChatOpen(true);
  round->OnChatMessage(From(202, "again"));
  EXPECT_EQ(beats.Last<ChatDot>(), ChatDot{false});
}

TEST_F(ChatTest, ASeatBubbleStaysFourSecondsAfterItsLatestLine) {
  round->OnChatMessage(From(202, "one"));
  Advance(2s);
  round->OnChatMessage(From(202, "two"));
  Advance(2s);
  EXPECT_THAT(beats.Of<SeatChatBubbleClosed>(), IsEmpty());
  // The lines come at 0s and 2s. The first one's close would fall at 4s but the second restarts
  // the wait, so the only close is at 2s + 4s = 6s.
  Advance(2s);
  EXPECT_THAT(beats.TimesOf<SeatChatBubbleClosed>(), ElementsAre(6s));
}

TEST_F(ChatTest, ALineFromSomeoneWithoutASeatSetsTheDotAndAddsNothing) {
  round->OnChatMessage(From(999, "who"));
  EXPECT_EQ(beats.Last<ChatDot>(), ChatDot{true});
  EXPECT_THAT(beats.Of<ChatLineAdded>(), IsEmpty());
  round->OnChatMessage(From(202, ""));
  // Still one dot, the one from 999: an empty line from a seated player ends before it reaches the
  // dot.
  EXPECT_EQ(beats.Of<ChatDot>().size(), 1u) << "an empty line ends at once";
}

class TourneyClockTest : public TableModelFixture {};

TEST_F(TourneyClockTest, TheClockShowsMinutesAndSecondsLeftEverySecondAndStopsBelowZero) {
  // The game type has to be in the table before Open, because the round reads it from the join.
  table["GameType"] = static_cast<int>(GameType::Tourny);
  Seat(kMe, 0, "Me");
  opening.tourneyTimeLeft = 125s;
  Open(GameStatus::roundsetup);
  Advance(1500ms);
  std::vector<std::string> texts;
  for (const TourneyClockShown& shown : beats.Of<TourneyClockShown>()) texts.push_back(shown.text);
  // 125s is 2 minutes 5 seconds. In 1.5s only one full second passes, so there are two texts.
  EXPECT_THAT(texts, ElementsAre("02:05", "02:04"));

  beats.Clear();
  round->OnTourneyLive(0s);
  Advance(5s);
  EXPECT_EQ(beats.Last<TourneyWaitingRoom>(), TourneyWaitingRoom{false});
  // With no time left the clock shows 00:00 once, and the five seconds that follow add no further
  // text.
  EXPECT_THAT(beats.Of<TourneyClockShown>(), ElementsAre(TourneyClockShown{"00:00"}));
}

}  // namespace
}  // namespace tarvolo::table::testing
