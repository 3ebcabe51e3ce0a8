/*
 * Runs the plain, move, scale and group popups through opening, closing, interruption and
 * destruction on a manual clock. A test makes a popup, sets its fields, calls Start to put it in
 * its initial state, and then alternates Open or Close with exact time steps. Listeners append
 * timed entries to one shared list, so both the order and the moment of each report are checked.
 * The kinds differ in when isOpen changes: plain and move turn open at the end of the opening,
 * scale and group at its beginning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/runtime/Runtime.h"
#include "client/core/runtime/widgets/FadeGroup.h"
#include "client/core/ui/common/LeanCanvasGroupPopup.h"
#include "client/core/ui/common/LeanMovePopup.h"
#include "client/core/ui/common/LeanPopup.h"
#include "client/core/ui/common/LeanScalePopup.h"

namespace tarvolo {
namespace {

using runtime::Vec3;
using std::chrono::milliseconds;

// A popup on a panel of the scene, with its open and close listeners recorded in order.
class LeanPopupTest : public ::testing::Test {
 public:
  // Creates the popup but does not start it. Starts are deferred, so isOpen and whatever the
  // caller sets afterwards, such as positions or sizes, still count as the laid-out state when
  // Start runs.
  template <class Popup>
  Popup& MakePopup(bool startOpen = false) {
    runtime::Node& panel = runtime.stage().SceneRoot().CreateChild("Panel");
    panel.SetSize({400.0F, 300.0F});
    auto& popup = panel.AddComponent<Popup>(runtime);
    popup.isOpen = startOpen;
    popup.onOpen.AddListener([this] { events.push_back("open@" + Now()); });
    popup.onClose.AddListener([this] { events.push_back("close@" + Now()); });
    return popup;
  }
  // Must be called before Start, because the start places the popup at closePos or openPos.
  void Configure(LeanMovePopup& popup) {
    popup.openPos = {0.0F, 0.0F, 0.0F};
    popup.closePos = {0.0F, -1200.0F, 0.0F};
  }
  // The clock counts in microseconds, so 300000 becomes "300ms"; any part below a millisecond is
  // cut off.
  std::string Now() const { return std::to_string(runtime.clock().Time().count() / 1000) + "ms"; }
  void Start() { runtime.stage().RunPendingStarts(); }
  void AdvanceMs(int ms) { runtime.Advance(milliseconds(ms)); }

  runtime::Runtime runtime;
  std::vector<std::string> events;
};

TEST_F(LeanPopupTest, PlainPopupOpensAfterItsTimeAndClosesAtOnce) {
  auto& popup = MakePopup<LeanPopup>();
  Start();
  popup.Open();
  EXPECT_TRUE(popup.isPlaying());
  // One millisecond short of the 300 ms a popup takes by default, to pin the exact moment of the
  // change.
  AdvanceMs(299);
  EXPECT_FALSE(popup.isOpen);
  AdvanceMs(1);
  EXPECT_TRUE(popup.isOpen);
  EXPECT_FALSE(popup.isPlaying());

  popup.Close();
  // The state changes at once, but the close listener still waits the full 300 ms, hence
  // "close@600ms" below.
  EXPECT_FALSE(popup.isOpen);
  AdvanceMs(300);
  EXPECT_EQ(events, (std::vector<std::string>{"open@300ms", "close@600ms"}));
}

TEST_F(LeanPopupTest, MovePopupStaysClosedUntilItsOpeningEnds) {
  auto& popup = MakePopup<LeanMovePopup>();
  Configure(popup);
  Start();
  EXPECT_EQ(popup.node().AnchoredPosition(), popup.closePos);

  popup.Open();
  AdvanceMs(150);
  EXPECT_FALSE(popup.isOpen);
  // Linear by default: half of the way from -1200 to 0 after half of the time.
  EXPECT_FLOAT_EQ(popup.node().AnchoredPosition().y, -600.0F);
  AdvanceMs(150);
  EXPECT_TRUE(popup.isOpen);
  EXPECT_EQ(popup.node().AnchoredPosition(), popup.openPos);

  popup.Close();
  EXPECT_TRUE(popup.isOpen);  // the move kind changes its state only when the closing ends
  AdvanceMs(299);
  EXPECT_TRUE(popup.isOpen);
  AdvanceMs(1);
  EXPECT_FALSE(popup.isOpen);
  EXPECT_EQ(popup.node().AnchoredPosition(), popup.closePos);
  EXPECT_EQ(events, (std::vector<std::string>{"open@300ms", "close@600ms"}));
}

TEST_F(LeanPopupTest, ClosingAMovePopupHalfwayThroughItsOpeningTurnsBackFromWhereItIs) {
  auto& popup = MakePopup<LeanMovePopup>();
  Configure(popup);
  Start();
  popup.Open();
  AdvanceMs(100);
  const float stoppedAt = popup.node().AnchoredPosition().y;
  // A third of the time has passed: -1200 + 1200 * 100 / 300 = -800.
  EXPECT_FLOAT_EQ(stoppedAt, -800.0F);

  popup.Close();
  // Closing must not jump to openPos before moving down.
  EXPECT_FLOAT_EQ(popup.node().AnchoredPosition().y, stoppedAt);
  AdvanceMs(150);  // halfway back from -800 to -1200
  EXPECT_FLOAT_EQ(popup.node().AnchoredPosition().y, -1000.0F);
  EXPECT_FALSE(popup.isOpen);
  AdvanceMs(150);
  EXPECT_EQ(popup.node().AnchoredPosition(), popup.closePos);
  // Runs well past 300 ms, when the opening would have ended, to show that its listener was really
  // cancelled. The closing took its full 300 ms from 100 ms on, hence 400 ms.
  AdvanceMs(1000);
  EXPECT_EQ(events, std::vector<std::string>{"close@400ms"});
}

TEST_F(LeanPopupTest, MovePopupMovesThePositionItsKindNames) {
  struct Case {
    LeanMovePosType type;
    bool withRect;
    // Reads the position that the case expects to move; the lambdas capture nothing, so they
    // convert to plain function pointers.
    Vec3 (*read)(const runtime::Node&);
  };
  const Case cases[] = {
      {LeanMovePosType::Anchored_UI, true, [](const runtime::Node& n) { return n.AnchoredPosition(); }},
      {LeanMovePosType::Anchored_UI, false, [](const runtime::Node& n) { return n.WorldPosition(); }},
      {LeanMovePosType::WorldPos, true, [](const runtime::Node& n) { return n.WorldPosition(); }},
      {LeanMovePosType::LocalPos, true, [](const runtime::Node& n) { return n.LocalPosition(); }},
  };
  for (const Case& c : cases) {
    // Type and rect flag in one number: 21 in a failure message means LocalPos with a rect.
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + (c.withRect ? 1 : 0));
    // A parent away from the origin so that world, local and anchored positions all differ.
    runtime::Node& parent = runtime.stage().SceneRoot().CreateChild("Parent");
    parent.SetSize({800.0F, 600.0F});
    parent.SetAnchoredPosition({100.0F, 50.0F, 0.0F});
    runtime::Node& panel = parent.CreateChild("Panel");
    // Anchoring to a corner of the parent keeps the anchored position apart from the local one.
    // Without this step the Anchored_UI kind is expected to move the world position instead.
    if (c.withRect) {
      panel.Rect().anchorMin = panel.Rect().anchorMax = {0.0F, 0.0F};
    }
    auto& popup = panel.AddComponent<LeanMovePopup>(runtime);
    popup.movePosType = c.type;
    popup.openPos = {10.0F, 20.0F, 0.0F};
    popup.closePos = {-500.0F, 20.0F, 0.0F};
    Start();
    EXPECT_EQ(c.read(panel), popup.closePos);
    popup.Open();
    AdvanceMs(300);
    EXPECT_EQ(c.read(panel), popup.openPos);
    // The runtime is shared by the cases, so each removes its nodes before the next one builds its
    // own.
    parent.Destroy();
  }
}

TEST_F(LeanPopupTest, EasingCurveShapesTheAnimation) {
  auto& popup = MakePopup<LeanMovePopup>();
  Configure(popup);
  popup.curveType = runtime::Ease::OutQuad;
  Start();
  popup.Open();
  AdvanceMs(150);  // out-quad at half time has covered three quarters of the way
  // Out-quad gives 1 - (1 - 0.5)^2 = 0.75, and -1200 + 0.75 * 1200 = -300.
  EXPECT_FLOAT_EQ(popup.node().AnchoredPosition().y, -300.0F);
}

TEST_F(LeanPopupTest, ScalePopupChangesStateAtTheStartAndSkipsAnInterruptedOpening) {
  auto& popup = MakePopup<LeanScalePopup>();
  popup.openSize = {1.0F, 1.0F, 1.0F};
  popup.closeSize = {0.0F, 0.0F, 1.0F};
  Start();
  EXPECT_EQ(popup.node().LocalScale(), popup.closeSize);

  popup.Open();
  EXPECT_TRUE(popup.isOpen);
  AdvanceMs(150);
  EXPECT_FLOAT_EQ(popup.node().LocalScale().x, 0.5F);
  popup.Close();
  EXPECT_FALSE(popup.isOpen);
  AdvanceMs(150);
  // The closing starts from the 0.5 reached so far, not from full size, so half of its time leaves
  // 0.25.
  EXPECT_FLOAT_EQ(popup.node().LocalScale().x, 0.25F);
  AdvanceMs(150);
  EXPECT_EQ(popup.node().LocalScale(), popup.closeSize);
  // The opening was cut off at 150 ms and never reports; the closing ends at 150 + 300 = 450 ms.
  EXPECT_EQ(events, std::vector<std::string>{"close@450ms"});

  popup.Open();
  AdvanceMs(300);
  EXPECT_EQ(popup.node().LocalScale(), popup.openSize);
  // Reopened at 450 ms, so the report comes at 750 ms: an interrupted opening does not spoil a
  // later one.
  EXPECT_EQ(events.back(), "open@750ms");
}

TEST_F(LeanPopupTest, GroupPopupKeepsTouchesAsTheyWereUntilItsFadeEnds) {
  auto& popup = MakePopup<LeanCanvasGroupPopup>();
  popup.openAlpha = 0.8F;
  Start();
  runtime::FadeGroup& group = popup.group();
  EXPECT_FLOAT_EQ(group.alpha(), 0.0F);
  EXPECT_FALSE(group.blocksRaycasts());

  popup.Open();
  EXPECT_TRUE(popup.isOpen);
  AdvanceMs(150);
  // Alpha runs from 0 to openAlpha, not to 1, so half of the time gives 0.4.
  EXPECT_FLOAT_EQ(group.alpha(), 0.4F);
  // isOpen is already true here, but touches pass through until the fade has ended.
  EXPECT_FALSE(group.blocksRaycasts());
  EXPECT_FALSE(group.interactable());
  AdvanceMs(150);
  EXPECT_FLOAT_EQ(group.alpha(), 0.8F);
  EXPECT_TRUE(group.blocksRaycasts());
  EXPECT_TRUE(group.interactable());

  popup.Close();
  EXPECT_FALSE(popup.isOpen);
  AdvanceMs(100);
  EXPECT_TRUE(group.blocksRaycasts());  // still as the opening left it
  AdvanceMs(200);
  EXPECT_FLOAT_EQ(group.alpha(), 0.0F);
  EXPECT_FALSE(group.blocksRaycasts());
  EXPECT_FALSE(group.interactable());
  EXPECT_EQ(events, (std::vector<std::string>{"open@300ms", "close@600ms"}));
}

TEST_F(LeanPopupTest, GroupPopupClosedDuringItsOpeningNeverReportsTheOpening) {
  auto& popup = MakePopup<LeanCanvasGroupPopup>();
  Start();
  popup.Open();
  AdvanceMs(200);
  popup.Close();
  EXPECT_FALSE(popup.isOpen);
  AdvanceMs(300);
  EXPECT_FLOAT_EQ(popup.group().alpha(), 0.0F);
  // Closed at 200 ms and faded out over a full 300 ms, although the opening had not finished.
  EXPECT_EQ(events, std::vector<std::string>{"close@500ms"});
}

TEST_F(LeanPopupTest, EveryKindClosedHalfwayThroughItsOpeningReportsOnlyTheClosing) {
  struct Case {
    const char* kind;
    // Takes the fixture as an argument so that one table can make popups of different types;
    // MakePopup has to be public for these lambdas to call it.
    LeanPopup& (*make)(LeanPopupTest&);
    bool openWhileOpening;  // the scale and group kinds are open from the start of their opening
  };
  const Case cases[] = {
      {"plain", [](LeanPopupTest& t) -> LeanPopup& { return t.MakePopup<LeanPopup>(); }, false},
      {"move", [](LeanPopupTest& t) -> LeanPopup& { return t.MakePopup<LeanMovePopup>(); }, false},
      {"scale", [](LeanPopupTest& t) -> LeanPopup& { return t.MakePopup<LeanScalePopup>(); }, true},
      {"group", [](LeanPopupTest& t) -> LeanPopup& { return t.MakePopup<LeanCanvasGroupPopup>(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The list and the clock carry over from one case to the next, so the list is emptied here and
    // the times below are worked out from the current clock.
    events.clear();
    LeanPopup& popup = c.make(*this);
    Start();
    popup.Open();
    AdvanceMs(150);
    EXPECT_EQ(popup.isOpen, c.openWhileOpening);
    popup.Close();
    // Taken before the clock moves on. The first case closes at 150 ms and expects 450 ms; the
    // second opens at 950 ms, closes at 1100 ms and expects 1400 ms.
    const std::string closesAt = std::to_string(runtime.clock().Time().count() / 1000 + 300) + "ms";
    // Holds for the move kind too: it had not yet become open, so there is no open state to keep
    // until the closing ends.
    EXPECT_FALSE(popup.isOpen);
    AdvanceMs(299);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(popup.isPlaying());
    AdvanceMs(1);
    EXPECT_FALSE(popup.isOpen);
    EXPECT_FALSE(popup.isPlaying());
    EXPECT_EQ(events, std::vector<std::string>{"close@" + closesAt});
    // Long enough for a leftover of the opening to show up as a second event.
    AdvanceMs(500);
    EXPECT_EQ(events.size(), 1u);
    popup.node().Destroy();
  }
}

TEST_F(LeanPopupTest, PopupsLaidOutOpenStartOpenWithoutAnimationOrListeners) {
  auto& plain = MakePopup<LeanPopup>(true);
  auto& move = MakePopup<LeanMovePopup>(true);
  Configure(move);
  auto& scale = MakePopup<LeanScalePopup>(true);
  scale.openSize = {2.0F, 2.0F, 1.0F};
  auto& group = MakePopup<LeanCanvasGroupPopup>(true);
  // Puts the group in the wrong state on purpose, so that the checks below prove that the start
  // itself restores alpha and touches.
  group.group().SetAlpha(0.0F);
  group.group().SetBlocksRaycasts(false);
  Start();

  EXPECT_TRUE(plain.isOpen);
  EXPECT_EQ(move.node().AnchoredPosition(), move.openPos);
  EXPECT_EQ(scale.node().LocalScale(), scale.openSize);
  EXPECT_FLOAT_EQ(group.group().alpha(), 1.0F);
  EXPECT_TRUE(group.group().blocksRaycasts());
  for (LeanPopup* popup : std::vector<LeanPopup*>{&plain, &move, &scale, &group}) {
    EXPECT_TRUE(popup->isOpen);
    EXPECT_FALSE(popup->isPlaying());
  }
  AdvanceMs(1000);
  // Starting open is a state, not an opening: even after a second no listener has run.
  EXPECT_TRUE(events.empty());
}

TEST_F(LeanPopupTest, DestroyingAnOpeningPopupRunsNoListener) {
  auto& popup = MakePopup<LeanScalePopup>();
  Start();
  popup.Open();
  AdvanceMs(100);
  popup.node().Destroy();
  AdvanceMs(1000);
  EXPECT_TRUE(events.empty());
  // The tween must go with its node; one left running would go on working on a destroyed popup.
  EXPECT_EQ(runtime.tweens().RunningCount(), 0u);
}

}  // namespace
}  // namespace tarvolo
