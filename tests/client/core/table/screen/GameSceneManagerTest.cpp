// The table screen on the shipped table layout, joined through the client core against a scripted server.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "client/core/platform/FakeAudio.h"
#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/Image.h"
#include "client/core/runtime/widgets/InputField.h"
#include "client/core/runtime/widgets/Text.h"
#include "client/core/runtime/widgets/Toggle.h"
#include "client/core/table/screen/GameSceneManager.h"
#include "client/core/table/screen/TableScreens.h"
#include "common/wire/EventName.h"
#include "tests/client/core/table/socket/TableSocketFixture.h"

namespace tarvolo::testing {
namespace {

// Runs the real table screen on the layout files from the assets folder and checks what a player
// would see, hear and send. A test joins through the client's own room request, with the server's
// answers scripted, then pushes server events or taps widgets and reads the nodes, the fake audio
// or the outgoing requests. Requests queue up until taken, so tests empty the queue after the join
// to see only what a tap causes. Sounds and colours also depend on stored settings, which have to
// be set before the join to count as the starting state.
std::string ShippedLayout(std::string_view scene) {
  std::ifstream file(std::string(TARVOLO_ASSETS_DIR "/layouts/") + std::string(scene) + ".json");
  std::ostringstream text;
  // A file that does not open gives an empty string here and no failure of its own; the trouble
  // shows later, when a test asks for the screen or a widget.
  text << file.rdbuf();
  return text.str();
}

class GameSceneManagerTest : public TableSocketFixture {
 protected:
  // Neither the first nor the last seat, so the opponents' panels wrap round from seat 5 to seat
  // 0.
  static constexpr int kOwnSeat = 2;

  GameSceneManagerTest() {
    // One layout for each table kind joined below: the plain one, the four-card one and the joker
    // one. They must be in place before a join loads its scene.
    for (const char* scene : {"GameScene", "TV4GameScene", "TVJGameScene"}) layouts.Set(scene, ShippedLayout(scene));
    RegisterTableScreens(core->screens(), core->tableRequests(), kBuildNumber);
    data().VcoinUpdate(5000);
    // Gives the fake audio the clip names the table plays. The tests look players and one-shots up
    // by these same names.
    for (const char* clip : {"bgMusic", "clockTikTikSfx", "placeBetSfx", "cardDelingSfx", "cardMoveSfx", "winnerSfx",
                             "clapSfx", "cardClickSfx", "gameButtonClick", "reachMaxChalSfx"}) {
      audio.clips.insert(clip);
    }
  }

  // Reaches the screen through the registration above and comes back as "Build No 17" in the menu.
  static constexpr int kBuildNumber = 17;

  // Six players, the user at seat 2, the round under way.
  static Json RoundUnderWay(std::string_view roomId = "Tv3_1", int mode = 0) {
    // Starts from the waiting table's content and overwrites what makes it a running round. Used
    // unchanged, the same content gives the waiting status line.
    Json content = TableContent(roomId, mode);
    content["Status"] = "roundstart";
    content["TurnTimeInSeconds"] = 15;
    content["DealSitIndex"] = 0;
    content["Players"] = Json::array();
    for (int seat = 0; seat < 6; ++seat) {
      // Opponents get 100 plus their seat as user id, so sender 103 in the chat tests is the
      // player at seat 3.
      const int user = seat == kOwnSeat ? kUser : 100 + seat;
      // Name, picture and balance all follow from the seat number, so a player drawn on the wrong
      // panel shows up in any of them. Seat 2 has balance 1002 and picture 3.
      content["Players"].push_back({{"UserId", user},
                                    {"RoomId", std::string(roomId)},
                                    {"Name", "Seat " + std::to_string(seat)},
                                    {"SitIndex", seat},
                                    {"ProfileImage", seat + 1},
                                    {"CurrentBalance", 1000 + seat},
                                    {"Status", 1}});
    }
    return content;
  }

  // Plays both server answers of a join: the first names the room, the second brings the table's
  // content. Their order matters, as the room has to be known before its content is asked for. The
  // short advance then lets the screen load and take in the round.
  void Join(std::string_view roomId = "Tv3_1", int mode = 0) {
    table().EmitReqestRoom_Freemium();
    Answer(200, "ok", Json{{"RoomId", std::string(roomId)}});
    Answer(200, "ok", RoundUnderWay(roomId, mode));
    runtime.AdvanceSeconds(0.1);
  }
  // Gives the turn to the user with the full 15 s left, so the ring and its tick start from the
  // beginning. The room is fixed, so this suits only a join with the default room id.
  void OwnTurn() {
    PushEvent(EventName::ON_PLAYER_TURN_CHANGE, Json{{"RoomId", "Tv3_1"},
                                                     {"TurnSitIndex", kOwnSeat},
                                                     {"ChaalAmount", 10},
                                                     {"LeftTurnTimeInSeconds", 15}});
  }
  // Fails the test if the button refuses the click. The assertion only leaves this helper, so the
  // calling test runs on after a failure.
  void Tap(std::string_view seat, std::string_view name) {
    ASSERT_TRUE(Widget(seat, name).GetComponent<runtime::Button>()->Click()) << name;
  }
  void ChatFrom(int sender, const std::string& text) {
    PushEvent(EventName::ON_RECEIVE_MESSAGE,
              Json{{"RoomId", "Tv3_1"}, {"SenderUserId", sender}, {"MessagePayload", {{"Text", text}}}});
  }
  // The texts of the chat log's bubbles, "name: text" for another player's.
  std::vector<std::string> ChatLog() const {
    std::vector<std::string> lines;
    for (const auto& bubble : Widget("chatPopup", "content").Children()) {
      // Only bubbles of other players have a name node. The user's own lines have none and are
      // returned as bare text.
      const runtime::Node* nameNode = bubble->FindDescendant("Player Name");
      const runtime::Text* name = nameNode ? nameNode->GetComponent<runtime::Text>() : nullptr;
      const auto* text = bubble->FindDescendant("msgText")->GetComponent<runtime::Text>();
      // Checked on each reading of the log: markup typed by a player has to appear as characters,
      // not as formatting.
      EXPECT_FALSE(text->richText);
      lines.push_back(name ? name->text + ": " + text->text : text->text);
    }
    return lines;
  }
  // Returns the first living player of the clip and skips destroyed ones, which stay in the fake's
  // list. A reference needs an object behind it, so a missing player reports a failure and then
  // aborts the whole test process.
  const FakeAudioPlayerState& Loop(std::string_view clip) const {
    for (const auto& player : audio.players) {
      if (player->clip == clip && !player->destroyed) return *player;
    }
    ADD_FAILURE() << "no player of " << clip;
    std::abort();
  }
  int OneShots(std::string_view clip) const {
    int count = 0;
    for (const auto& shot : audio.oneShots) count += shot.clip == clip ? 1 : 0;
    return count;
  }

  // Looks for the named part on the stage first and then among the opponents' panels. An empty
  // widget name returns the part itself, which is how popups are reached. A name that is not found
  // aborts the process after reporting it, so callers can use the result without a null check.
  runtime::Node& Widget(std::string_view seat, std::string_view name) const {
    runtime::Node* top = runtime.stage().Find(seat);
    if (top == nullptr) top = runtime.stage().Find("opponentsPlayerList")->FindDescendant(seat);
    runtime::Node* found = top && !name.empty() ? top->FindDescendant(name) : top;
    if (found == nullptr) {
      ADD_FAILURE() << "no widget " << seat << "/" << name;
      std::abort();
    }
    return *found;
  }
  std::string TextOf(std::string_view seat, std::string_view name) const {
    return Widget(seat, name).GetComponent<runtime::Text>()->text;
  }
  std::string SpriteOf(std::string_view seat, std::string_view name) const {
    return Widget(seat, name).GetComponent<runtime::Image>()->sprite;
  }
};

TEST_F(GameSceneManagerTest, AJoinShowsEverySeatAndTheOwnCardsAndAChaalTapSendsTheMove) {
  Join();
  ASSERT_NE(core->screens().Current<GameSceneManager>(), nullptr) << ::testing::PrintToString(log.lines);
  EXPECT_FALSE(core->views().IsLoadingViewOn());

  EXPECT_EQ(TextOf("myPlayer", "playerName"), "Seat 2");
  EXPECT_EQ(TextOf("myPlayer", "walletMoneyText"), "1002");
  for (int panel = 1; panel <= 5; ++panel) {
    // Panels go round the table from the user's left neighbour in seat order: for seat 2, panel 1
    // is seat 3, panel 3 is seat 5, and panel 4 wraps to seat 0.
    const int seat = (kOwnSeat + panel) % 6;
    const std::string opponent = "Opponent" + std::to_string(panel);
    EXPECT_EQ(TextOf(opponent, "playerName"), "Seat " + std::to_string(seat)) << opponent;
    EXPECT_EQ(Widget(opponent, "avtar").GetComponent<runtime::Image>()->sprite, "Avatars/" + std::to_string(seat + 1));
  }

  PushEvent(EventName::ON_UPDATE_PLAYER_CARDS, Json{{"RoomId", "Tv3_1"}, {"Cards", {"As", "Kd", "2c"}}});
  PushEvent(EventName::ON_PLAYER_TURN_CHANGE,
            Json{{"RoomId", "Tv3_1"}, {"TurnSitIndex", kOwnSeat}, {"ChaalAmount", 10}, {"LeftTurnTimeInSeconds", 15}});
  runtime.AdvanceSeconds(0.1);
  std::vector<std::string> faces;
  for (int i = 1; i <= 3; ++i) {
    runtime::Node& card = Widget("myPlayer", "Card" + std::to_string(i));
    EXPECT_TRUE(card.ActiveSelf());
    faces.push_back(card.GetComponent<runtime::Image>()->sprite);
  }
  // Compared without order, because the hand is sorted for display and this test is only about the
  // three faces being there.
  EXPECT_THAT(faces, ::testing::UnorderedElementsAre("Cards/As", "Cards/Kd", "Cards/2c"));
  EXPECT_TRUE(Widget("myPlayer", "timeFillImage").ActiveSelf());

  // Empties the queue of the join's own requests, so the next one taken is the move.
  TakeRequests();
  ASSERT_TRUE(Widget("footerPlayerActionPopup", "actionBtnChal").GetComponent<runtime::Button>()->Click());
  const SentRequest move = TakeRequest();
  EXPECT_EQ(move.event, EventName::PLAYER_ACTION);
  EXPECT_EQ(move.request.at("RoomId"), "Tv3_1");
}

TEST_F(GameSceneManagerTest, AJoinWhileWaitingShowsTheWaitingStatusLine) {
  table().EmitReqestRoom_Freemium();
  Answer(200, "ok", Json{{"RoomId", "Tv3_1"}});
  // The content goes in as it is, with nobody put into a running round, so the screen stays in its
  // waiting state.
  Answer(200, "ok", TableContent("Tv3_1", 0));
  runtime.AdvanceSeconds(0.5);
  EXPECT_EQ(TextOf("tableCentre", "statusText"), "Waiting for opponents");
  EXPECT_TRUE(Widget("tableCentre", "statusPopup").GetComponent<LeanPopup>()->isOpen);
}

TEST_F(GameSceneManagerTest, TheLeaveConfirmationAsksTheServerToLeave) {
  Join();
  TakeRequests();
  Widget("topBar", "exitButtonInTopGameScreen").GetComponent<runtime::Button>()->Click();
  runtime.AdvanceSeconds(0.5);
  Widget("ExitGameConfimationPopup", "buttonYes").GetComponent<runtime::Button>()->Click();
  EXPECT_EQ(TakeRequest().event, EventName::LEAVE_ROOM);
}

TEST_F(GameSceneManagerTest, ChatLinesShowWhenTheServerEchoesThemAsPlainTextInTheLogAndAtTheSendersSeat) {
  Join();
  TakeRequests();
  auto* field = Widget("chatPopup", "msgFieldInp").GetComponent<runtime::InputField>();
  // Blanks alone count as no message: nothing is sent, but the field is still cleared.
  field->SetText("   ");
  Tap("chatPopup", "sendBtn");
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_EQ(field->text(), "");

  field->SetText("hello all");
  Tap("chatPopup", "sendBtn");
  const SentRequest sent = TakeRequest();
  EXPECT_EQ(sent.event, EventName::SEND_MESSAGE);
  EXPECT_EQ(sent.request.at("MessagePayload").at("Text"), "hello all");
  EXPECT_EQ(field->text(), "");
  // Sending does not draw the line. The log is filled from the server's messages alone, so an own
  // line appears once, when its echo arrives.
  EXPECT_THAT(ChatLog(), ::testing::IsEmpty()) << "a line shows only when it comes back";

  ChatFrom(kUser, "hello all");
  EXPECT_THAT(ChatLog(), ::testing::ElementsAre("hello all"));
  // The dot marks unread lines from others, so the user's own echo does not light it even with the
  // chat closed.
  EXPECT_FALSE(Widget("topBar", "messageDotGo").ActiveSelf());

  // Seat 3 sits at the first opponent panel; what it typed is drawn as it stands.
  ChatFrom(103, "<color=red>hi</color>");
  EXPECT_THAT(ChatLog(), ::testing::ElementsAre("hello all", "Seat 3: <color=red>hi</color>"));
  EXPECT_TRUE(Widget("topBar", "messageDotGo").ActiveSelf());
  EXPECT_TRUE(Widget("Opponent1", "chatPopup").GetComponent<LeanPopup>()->isOpen);
  EXPECT_EQ(TextOf("Opponent1", "chatText"), "<color=red>hi</color>");
  EXPECT_FALSE(Widget("Opponent1", "chatText").GetComponent<runtime::Text>()->richText);

  // The name and the bubble's place come from the sender's seat. User 999 has none, so the log
  // stays at two lines.
  ChatFrom(999, "from nowhere");
  EXPECT_EQ(ChatLog().size(), 2U) << "a sender at no seat adds nothing to the log";

  Tap("topBar", "chatBtn");
  EXPECT_FALSE(Widget("topBar", "messageDotGo").ActiveSelf()) << "opening the chat clears the dot";
  // With the chat open a new line counts as read at once, so it goes into the log and the dot
  // stays dark.
  ChatFrom(104, "again");
  EXPECT_FALSE(Widget("topBar", "messageDotGo").ActiveSelf());
  EXPECT_EQ(ChatLog().back(), "Seat 4: again");

  // No time has passed since seat 3's line came in, so this advance alone takes its bubble beyond
  // the time it stays open.
  runtime.AdvanceSeconds(4.1);
  EXPECT_FALSE(Widget("Opponent1", "chatPopup").GetComponent<LeanPopup>()->isOpen);
}

// The long line is 200 characters without a space, so the bubble has to grow even where there is
// no word break to wrap at.
TEST_F(GameSceneManagerTest, ALongChatLineGetsATallerBubble) {
  Join();
  ChatFrom(103, "short");
  ChatFrom(103, std::string(200, 'w'));
  const auto& bubbles = Widget("chatPopup", "content").Children();
  ASSERT_EQ(bubbles.size(), 2U);
  EXPECT_GT(bubbles[1]->Size().y, bubbles[0]->Size().y);
}

TEST_F(GameSceneManagerTest, TheTableSoundsFollowTheMusicSwitch) {
  Join();
  EXPECT_TRUE(Loop("bgMusic").loop);
  EXPECT_TRUE(Loop("bgMusic").playing);
  EXPECT_FALSE(Loop("bgMusic").muted);
  EXPECT_FLOAT_EQ(Loop("bgMusic").volume, 0.5F);
  // The tick's loop plays from the start of the table and is only muted. A turn makes it heard by
  // lifting the mute, not by starting the clip.
  EXPECT_TRUE(Loop("clockTikTikSfx").playing);
  EXPECT_TRUE(Loop("clockTikTikSfx").muted);

  OwnTurn();
  runtime.AdvanceSeconds(0.5);
  EXPECT_TRUE(Loop("clockTikTikSfx").muted) << "the tick starts a second into the turn";
  // 0.5 + 0.7 puts the clock 1.2 s into the turn, just past the second at which the tick begins.
  runtime.AdvanceSeconds(0.7);
  EXPECT_FALSE(Loop("clockTikTikSfx").muted);
  EXPECT_FLOAT_EQ(Loop("clockTikTikSfx").volume, 0.5F);

  Tap("topBar", "chatBtn");
  EXPECT_EQ(OneShots("gameButtonClick"), 1);

  auto* music = Widget("menupopoup", "musicToggle").GetComponent<runtime::Toggle>();
  ASSERT_TRUE(music->isOn());
  ASSERT_TRUE(music->Click());
  EXPECT_FALSE(manager().isBGMusic());
  EXPECT_TRUE(Loop("bgMusic").muted);
  EXPECT_TRUE(Loop("clockTikTikSfx").muted) << "switching off in the own turn silences the tick";
  EXPECT_TRUE(Widget("menupopoup", "musicOffGo").ActiveSelf());
  // Both taps would click with the music on. The count staying at the one from before shows that
  // the switch covers the one-shots as well as the loops.
  Tap("chatPopup", "chatCloseBtn");
  Tap("footerPlayerActionPopup", "actionBtnChal");
  EXPECT_EQ(OneShots("gameButtonClick"), 1) << "with the music off the table is silent";

  // The chaal tap sent a move, but no turn change has come back, so it is still the user's turn
  // and the tick has to return at once.
  ASSERT_TRUE(music->Click());
  EXPECT_TRUE(manager().isBGMusic());
  EXPECT_FALSE(Loop("bgMusic").muted);
  EXPECT_FALSE(Loop("clockTikTikSfx").muted) << "switching on in the own turn starts the tick again";
  EXPECT_FALSE(Widget("menupopoup", "musicOffGo").ActiveSelf());
}

TEST_F(GameSceneManagerTest, AStoredMusicOffKeepsTheTableSilentFromItsStart) {
  // Set before the join, because the screen reads the stored switch when it starts and sets the
  // loops, the toggle and the off mark from it.
  manager().isBGMusic(false);
  Join();
  EXPECT_TRUE(Loop("bgMusic").muted);
  EXPECT_FALSE(Widget("menupopoup", "musicToggle").GetComponent<runtime::Toggle>()->isOn());
  EXPECT_TRUE(Widget("menupopoup", "musicOffGo").ActiveSelf());
  OwnTurn();
  // Well past the first second of the turn, so the silence comes from the switch and not from a
  // tick that has yet to start.
  runtime.AdvanceSeconds(1.5);
  EXPECT_TRUE(Loop("clockTikTikSfx").muted);
  PushEvent(EventName::ON_UPDATE_PLAYER_CARDS, Json{{"RoomId", "Tv3_1"}, {"Cards", {"As", "Kd", "2c"}}});
  Tap("footerPlayerActionPopup", "actionBtnChal");
  EXPECT_THAT(audio.oneShots, ::testing::IsEmpty());
}

TEST_F(GameSceneManagerTest, TheTableColourStartsAsStoredAndEachPressSwitchesAndStoresIt) {
  // The stored number picks the colour: 1 is blue and 0 is red. Two presses lead from 1 to 0 and
  // back to 1, and the number is stored at each press.
  manager().tableCounter(1);
  Join();
  EXPECT_EQ(SpriteOf("tempData", "tableTop"), "Table/blue");
  EXPECT_EQ(SpriteOf("tempData", "tableFelt"), "Felt/blue");
  // The highlights behind the card piles take their tint from the table colour too, so they have
  // to change together with the top and the felt.
  EXPECT_EQ(Widget("tableCentre", "openCardHighlightBg").GetComponent<runtime::Image>()->color,
            (runtime::Color{0.0F, 123 / 255.0F, 142 / 255.0F, 1.0F}));

  Tap("menupopoup", "tableChangeBtn");
  EXPECT_EQ(SpriteOf("tempData", "tableTop"), "Table/red");
  EXPECT_EQ(manager().tableCounter(), 0);
  EXPECT_EQ(Widget("tableCentre", "closeCardHighlightBg").GetComponent<runtime::Image>()->color,
            (runtime::Color{128 / 255.0F, 11 / 255.0F, 11 / 255.0F, 1.0F}));
  Tap("menupopoup", "tableChangeBtn");
  EXPECT_EQ(SpriteOf("tempData", "tableTop"), "Table/blue");
  EXPECT_EQ(manager().tableCounter(), 1);
}

TEST_F(GameSceneManagerTest, TheMenuShowsTheBuildAndItsLeaveAsksFirst) {
  Join();
  TakeRequests();
  EXPECT_EQ(TextOf("menupopoup", "buildCount"), "Build No 17");
  Tap("topBar", "SettingButton");
  runtime.AdvanceSeconds(0.5);
  EXPECT_TRUE(Widget("menupopoup", "").GetComponent<LeanPopup>()->isOpen);
  Tap("menupopoup", "ExitGameButton");
  runtime.AdvanceSeconds(0.5);
  EXPECT_FALSE(Widget("menupopoup", "").GetComponent<LeanPopup>()->isOpen);
  // Refusing must leave the seat untouched: neither the menu's leave button nor this answer sends
  // anything.
  Tap("ExitGameConfimationPopup", "buttonNo");
  EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(GameSceneManagerTest, TheRoomLabelOpensTheTableDetailsForThreeSeconds) {
  Join();
  // The details also open by themselves with the table. This waits until they have closed, so the
  // popup seen later can only come from the tap.
  runtime.AdvanceSeconds(3.5);
  LeanPopup* details = Widget("tableDetilesPopup", "").GetComponent<LeanPopup>();
  ASSERT_FALSE(details->isOpen);
  Tap("topBar", "tableDetailsBtn");
  runtime.AdvanceSeconds(0.5);
  EXPECT_TRUE(details->isOpen);
  EXPECT_EQ(TextOf("tableDetilesPopup", "tableBootAmountTxt"), "Boot Amount : 10");
  // With the half second above this makes 3.5 s since the tap, past the three seconds the details
  // stay open.
  runtime.AdvanceSeconds(3);
  EXPECT_FALSE(details->isOpen);
}

TEST_F(GameSceneManagerTest, TheWinnerPopupsExitGoesHomeWithoutALeaveRequest) {
  Join();
  TakeRequests();
  Tap("winPlayerPopup", "ExitBtn");
  // The game is over at this point, so the exit only clears the client's own state: the room id
  // goes back to "-1" and the stored join data becomes null.
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_EQ(manager().RoomId, "-1");
  EXPECT_TRUE(data().roomJoinJsonData.is_null());
}

TEST_F(GameSceneManagerTest, TheFourCardAndJokerTablesLoadOnTheirShippedLayouts) {
  Join("Tv4_1", 1);
  ASSERT_NE(core->screens().Current<GameSceneManager>(), nullptr) << ::testing::PrintToString(log.lines);
  PushEvent(EventName::ON_UPDATE_PLAYER_CARDS, Json{{"RoomId", "Tv4_1"}, {"Cards", {"As", "Kd", "2c", "9h"}}});
  runtime.AdvanceSeconds(0.1);
  // Searching from position 0 only makes this a test of the prefix. Which of the four cards lands
  // in the last place depends on the display order, so the face is left open.
  EXPECT_EQ(SpriteOf("myPlayer", "Card4").rfind("Cards/", 0), 0U);
  EXPECT_TRUE(Widget("myPlayer", "Card4").ActiveSelf());

  Tap("topBar", "exitButtonInTopGameScreen");
  Tap("ExitGameConfimationPopup", "buttonYes");
  // Answers the leave request before the next join begins, so the two answers inside Join meet
  // that join's own requests.
  Answer(200, "ok");
  runtime.AdvanceSeconds(1);
  Join("TvJ_1", 2);
  ASSERT_NE(core->screens().Current<GameSceneManager>(), nullptr) << ::testing::PrintToString(log.lines);
  EXPECT_EQ(TextOf("topBar", "gameMode"), "TVJ");
}

}  // namespace
}  // namespace tarvolo::testing
