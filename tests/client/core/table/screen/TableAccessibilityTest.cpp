// The table's accessibility on the shipped table layout: each key works its control as a tap would, and only
// then; the screen-reader readout says what the table shows; the menu's display switches are stored and applied.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "client/core/platform/FakeSettingsStore.h"
#include "client/core/runtime/widgets/AccessibleRegion.h"
#include "client/core/runtime/widgets/KeyShortcut.h"
#include "client/core/runtime/widgets/Toggle.h"
#include "client/core/table/screen/GameSceneManager.h"
#include "client/core/table/screen/TableKeyMap.h"
#include "client/core/table/screen/TableReadout.h"
#include "client/core/table/screen/TableScreens.h"
#include "client/core/ui/common/DisplaySettings.h"
#include "common/wire/Enumerations.h"
#include "common/wire/EventName.h"
#include "tests/client/core/table/screen/TableScreenFixture.h"

namespace tarvolo::testing {
namespace {

using runtime::Key;

// Drives the joined table through the input layer: Join seats the user with a known hand,
// TurnComes hands over the turn, and Press sends one key. Each helper also moves the virtual
// clock, so the time passed adds up over a test.
class TableAccessibilityTest : public TableScreenFixture {
 protected:
  // Six players, the user at seat 2 holding three cards.
  void Join() {
    Json content = RoundUnderWay();
    content["OpenCard"] = "9h";
    // The qualified name is needed because this Join hides the base overloads, and an unqualified
    // call would look for a one-argument Join in this class only.
    TableScreenFixture::Join(content);
    PushEvent(EventName::ON_UPDATE_PLAYER_CARDS, Json{{"RoomId", "Tv3_1"}, {"Cards", {"As", "Kd", "2c"}}});
    // Past the table's details, which cover the table at first.
    runtime.AdvanceSeconds(2.4);
    // Drops what joining itself sent, so that a later check for no requests speaks only of the
    // keys pressed since.
    TakeRequests();
  }
  void TurnComes() {
    PushEvent(EventName::ON_PLAYER_TURN_CHANGE,
              Json{{"RoomId", "Tv3_1"}, {"TurnSitIndex", kOwnSeat}, {"ChaalAmount", 10}, {"LeftTurnTimeInSeconds", 15}});
    // Uses up 0.6 s of the 15 s turn, which leaves 14.4 s when a test goes on.
    runtime.AdvanceSeconds(0.6);
  }
  void Press(Key key) {
    // Down and up come with no time between them, then half a second passes for the table to
    // react. Each press during a turn therefore costs 0.5 s of it.
    runtime.input().KeyDown(key);
    runtime.input().KeyUp(key);
    runtime.AdvanceSeconds(0.5);
  }
};

struct MoveKey {
  Key key;
  PlayerAction action;
};

class TableMoveKeyTest : public TableAccessibilityTest, public ::testing::WithParamInterface<MoveKey> {};

TEST_P(TableMoveKeyTest, OnTheUsersTurnTheKeySendsItsMove) {
  Join();
  // The same key is pressed before and after the turn comes, which shows that the turn decides
  // whether the move is sent, not the key alone.
  Press(GetParam().key);
  EXPECT_TRUE(TakeRequests().empty()) << "a move before the turn";
  TurnComes();
  Press(GetParam().key);
  const SentRequest move = TakeRequest();
  EXPECT_EQ(move.event, EventName::PLAYER_ACTION);
  // The request carries the action as a number, so the enumerator is cast before comparing.
  EXPECT_EQ(move.request.at("Action"), static_cast<int>(GetParam().action));
}

// The last argument names each case after its key. GoogleTest needs these names to be unique and
// made of letters, digits and underscores, so a new key's name has to fit that too.
INSTANTIATE_TEST_SUITE_P(Moves, TableMoveKeyTest,
                         ::testing::Values(MoveKey{Key::C, PlayerAction::chaal},
                                           MoveKey{Key::X, PlayerAction::chaal2x},
                                           MoveKey{Key::S, PlayerAction::sideshowrequest},
                                           MoveKey{Key::P, PlayerAction::pack}),
                         [](const auto& param) { return runtime::KeyName(param.param.key); });

TEST_F(TableAccessibilityTest, ADigitChoosesAnOwnCardAndOExchangesItWithTheOpenCard) {
  Join();
  TurnComes();
  Press(Key::O);  // no card chosen yet
  EXPECT_TRUE(TakeRequests().empty());
  Press(Key::Digit2);
  // The choice counts from 0 while the digit keys count from 1: Digit2 gives 1, the king of
  // diamonds in the hand As, Kd, 2c.
  EXPECT_EQ(core->screens().Current<GameSceneManager>()->Round().Cards().Choice(), 1);
  Press(Key::O);
  const SentRequest move = TakeRequest();
  EXPECT_EQ(move.request.at("Action"), static_cast<int>(PlayerAction::exchangecardwithopencard));
}

TEST_F(TableAccessibilityTest, LeavingByKeyAsksFirstAndEscapeStays) {
  Join();
  Press(Key::Q);
  // Back dismisses the question that Q raised, so neither key has sent anything by the next line.
  Press(Key::Back);
  EXPECT_TRUE(TakeRequests().empty());
  // The question has to be raised again before Enter can confirm it; only then does the leave
  // request go out.
  Press(Key::Q);
  Press(Key::Enter);
  EXPECT_EQ(TakeRequest().event, EventName::LEAVE_ROOM);
}

TEST_F(TableAccessibilityTest, TheMenuKeyOpensTheMenuAndEscapeClosesIt) {
  Join();
  Press(Key::M);
  // The popup is looked up once and read again after the second key, so closing must leave the
  // same object in the scene.
  auto* menu = runtime.stage().SceneRoot().FindDescendant("menupopoup")->GetComponent<LeanPopup>();
  EXPECT_TRUE(menu->isOpen);
  Press(Key::Back);
  EXPECT_FALSE(menu->isOpen);
}

// What a screen reader is told of the table, region by region.
std::map<std::string, std::string> Readout(const runtime::Stage& stage) {
  std::map<std::string, std::string> said;
  // Only nodes in the stage's draw order are visited. If two regions share a name, the one drawn
  // later overwrites the earlier text.
  for (const runtime::Node* node : stage.DrawOrder()) {
    for (const auto& component : node->Components()) {
      if (const auto* region = dynamic_cast<const runtime::AccessibleRegion*>(component.get())) {
        said[region->name()] = region->text();
      }
    }
  }
  return said;
}

TEST_F(TableAccessibilityTest, TheReadoutFollowsTheCardsThePotTheTurnTheMovesAndTheTimer) {
  Join();
  TurnComes();
  std::map<std::string, std::string> said = Readout(runtime.stage());
  // Indexing the map with a name that no region carried yields an empty string, so a missing
  // region fails the comparison instead of crashing.
  EXPECT_EQ(said["Your cards"], "Ace of spades, King of diamonds, 2 of clubs");
  EXPECT_EQ(said["Turn"], "yours");
  // With 14.4 s left the readout still has to say 15: a started second counts as a whole one,
  // where rounding to the nearest would give 14.
  EXPECT_EQ(said["Timer"], "15 seconds left");
  EXPECT_EQ(said["Last move"], "none yet");

  // Action 0 is read out as chaal and the bet amount follows it. "Seat 3" is also the name that
  // RoundUnderWay gives the player at index 3.
  PushEvent(EventName::ON_PLAYER_ACTION,
            Json{{"RoomId", "Tv3_1"},
                 {"PlayerAction", {{"Action", 0}, {"UserId", 103}, {"SitIndex", 3}, {"ActionPayload", {{"BetAmount", 20}}}}}});
  PushEvent(EventName::ON_PLAYER_TURN_CHANGE,
            Json{{"RoomId", "Tv3_1"}, {"TurnSitIndex", 4}, {"ChaalAmount", 20}, {"LeftTurnTimeInSeconds", 15}});
  runtime.AdvanceSeconds(5.2);
  // The map holds copies of the texts, so it has to be gathered again after the events. The new 15
  // s turn has run for 5.2 s, leaving 9.8 s, which reads as 10.
  said = Readout(runtime.stage());
  EXPECT_EQ(said["Last move"], "Seat 3 chaal 20");
  EXPECT_EQ(said["Turn"], "Seat 4's");
  EXPECT_EQ(said["Timer"], "10 seconds left");
  // Compared with the round's own pot rather than a fixed number, so the readout must agree with
  // what the table itself holds.
  EXPECT_EQ(said["Pot"], std::to_string(core->screens().Current<GameSceneManager>()->Round().Bar().Pot()));
}

TEST_F(TableAccessibilityTest, TheMenuSwitchesChangeTheLookAtOnceAndAreStored) {
  Join();
  Press(Key::M);
  runtime::Node* fourColour = runtime.stage().SceneRoot().FindDescendant("fourColourDeckToggle");
  runtime::Node* contrast = runtime.stage().SceneRoot().FindDescendant("highContrastToggle");
  ASSERT_TRUE(fourColour && contrast);
  EXPECT_FALSE(fourColour->GetComponent<runtime::Toggle>()->isOn());

  const runtime::Rect box = fourColour->WorldRect();
  // Taps the middle of the switch through the input, so the switch must really be reachable in the
  // open menu. The clicks further down go straight to the component and skip that.
  runtime.input().Tap({box.x + box.width / 2, box.y + box.height / 2});
  EXPECT_TRUE(runtime.stage().Look().fourColourDeck);
  EXPECT_FALSE(runtime.stage().Look().highContrast);
  EXPECT_EQ(settings.GetString(DisplaySettings::kFourColourDeckKey, ""), "1");
  contrast->GetComponent<runtime::Toggle>()->Click();
  // This is the second change of the switch, so it goes off again. The store must then hold "0",
  // not keep the earlier "1".
  fourColour->GetComponent<runtime::Toggle>()->Click();
  EXPECT_EQ(runtime.stage().Look(), (runtime::StageLook{.fourColourDeck = false, .highContrast = true}));
  EXPECT_EQ(settings.GetString(DisplaySettings::kFourColourDeckKey, ""), "0");
  EXPECT_EQ(settings.GetString(DisplaySettings::kHighContrastKey, ""), "1");
}

TEST(DisplaySettingsTest, TheStoredChoicesAreOnTheStageAndOnTheSwitches) {
  FakeSettingsStore stored;
  // Stored here as an integer, while the switches' own writes are read back as the strings "1" and
  // "0".
  stored.SetInt(DisplaySettings::kHighContrastKey, 1);
  stored.SetString(DisplaySettings::kFourColourDeckKey, "yes");  // not a stored choice: off
  runtime::Stage stage;
  DisplaySettings display(stored, stage);
  display.ApplyStored();
  EXPECT_EQ(stage.Look(), (runtime::StageLook{.fourColourDeck = false, .highContrast = true}));

  runtime::Node& node = stage.SceneRoot().CreateChild("Switches");
  auto& fourColour = node.AddComponent<runtime::Toggle>();
  auto& contrast = node.AddComponent<runtime::Toggle>();
  // Binding sets the switches from the stored choices without counting as a change by the user:
  // nothing is saved until SetIsOn below, which saves once.
  display.Bind(&fourColour, &contrast);
  EXPECT_FALSE(fourColour.isOn());
  EXPECT_TRUE(contrast.isOn());
  EXPECT_EQ(stored.saveCount, 0);
  fourColour.SetIsOn(true);
  EXPECT_TRUE(stage.Look().fourColourDeck);
  EXPECT_EQ(stored.saveCount, 1);
}

TEST(SpokenCardTest, NamesRankAndSuitAndHidesWhatIsNoCard) {
  EXPECT_EQ(table::SpokenCard("Th"), "10 of hearts");
  EXPECT_EQ(table::SpokenCard("Qd"), "Queen of diamonds");
  EXPECT_EQ(table::SpokenCard(""), "a hidden card");
  // An unknown code is spoken as a hidden card rather than read out letter by letter.
  EXPECT_EQ(table::SpokenCard("Zz"), "a hidden card");
}

TEST_F(TableAccessibilityTest, EveryControlOfTheMapCarriesItsHint) {
  Join();
  for (const table::TableKey& entry : table::TableKeys()) {
    // The hand dealt here has three cards, and the entries for a fourth are passed over.
    if (entry.control.ends_with("Card4")) continue;
    // A control with a slash is a path and is resolved by the stage; a bare name is searched for
    // anywhere below the scene root.
    runtime::Node* control = entry.control.find('/') == std::string_view::npos
                                 ? runtime.stage().SceneRoot().FindDescendant(entry.control)
                                 : runtime.stage().Find(entry.control);
    ASSERT_NE(control, nullptr) << entry.control;
    const auto* shortcut = control->GetComponent<runtime::KeyShortcut>();
    ASSERT_NE(shortcut, nullptr) << entry.control;
    // The hint is built from the map entry itself, so changing a key or an action in the map must
    // change the hint on its control as well.
    EXPECT_EQ(shortcut->Hint(), std::string(entry.action) + " (" + runtime::KeyName(entry.key) + ")");
  }
}

}  // namespace
}  // namespace tarvolo::testing
