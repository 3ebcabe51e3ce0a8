/*
 * Checks two helpers: one that disables a button for a while after each click, and one that
 * destroys the children of a node. The cooldown tests move time with Advance, so its end can be
 * tested to the millisecond without waiting. The child tests record OnDestroy calls to see the
 * order of destruction.
 */
#include "client/core/runtime/NodeHelpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/runtime/Diagnostics.h"
#include "client/core/runtime/Runtime.h"

namespace tarvolo::runtime {
namespace {

using namespace std::chrono_literals;

class CooldownTest : public ::testing::Test {
 protected:
  Runtime loop_;
  Node root_{"Root"};
  Button& button_ = root_.CreateChild("Button").AddComponent<Button>();
  int ownClicks_ = 0;
};

TEST_F(CooldownTest, ClickDisablesTheButtonForTheGivenSecondsAndItsOwnActionStillRuns) {
  button_.onClick.AddListener([this] { ++ownClicks_; });
  SetupButtonWithCooldown(loop_, &button_, 1s);

  ASSERT_TRUE(button_.Click());
  EXPECT_EQ(ownClicks_, 1);
  EXPECT_FALSE(button_.interactable());

  // One millisecond short of the second the button is still off; the next one brings the total to
  // exactly 1 s and switches it on.
  loop_.Advance(999ms);
  EXPECT_FALSE(button_.Click()) << "a tap during the cooldown does nothing";
  EXPECT_EQ(ownClicks_, 1);

  loop_.Advance(1ms);
  EXPECT_TRUE(button_.interactable());
  EXPECT_TRUE(button_.Click());
  EXPECT_EQ(ownClicks_, 2);
}

TEST_F(CooldownTest, CooldownRunsOnRealTimeEvenWhileTheGameIsPaused) {
  SetupButtonWithCooldown(loop_, &button_, 500ms);
  // At scale 0 the game clock stands still, so only a timer on real time can end the cooldown.
  loop_.clock().SetTimeScale(0.0);
  button_.Click();

  loop_.Advance(500ms);
  EXPECT_TRUE(button_.interactable());
}

TEST_F(CooldownTest, AnotherClickRestartsTheCooldown) {
  SetupButtonWithCooldown(loop_, &button_, 1s);
  button_.Click();
  loop_.Advance(600ms);
  // Invoke goes straight to the listeners, since Click is refused while the button is disabled.
  button_.onClick.Invoke();

  // Now 1200 ms after the first click but only 600 ms after the second, so the first timer must no
  // longer count. The 400 ms below complete the second one.
  loop_.Advance(600ms);
  EXPECT_FALSE(button_.interactable());
  loop_.Advance(400ms);
  EXPECT_TRUE(button_.interactable());
}

TEST_F(CooldownTest, ButtonDestroyedDuringTheCooldownIsLeftAlone) {
  SetupButtonWithCooldown(loop_, &button_, 1s);
  button_.Click();
  // Destroys the button's node while the end of its cooldown is still pending.
  root_.Child(0)->Destroy();

  EXPECT_NO_FATAL_FAILURE(loop_.Advance(2s));
}

TEST(CooldownWithoutButton, AbsentButtonIsReported) {
  std::vector<std::string> lines;
  FailureSink previous = SetFailureSink([&](std::string_view line) { lines.emplace_back(line); });
  Runtime loop;
  SetupButtonWithCooldown(loop, nullptr, 1s);
  // Puts the earlier sink back before the local list that the lambda writes to goes out of scope.
  SetFailureSink(previous);

  EXPECT_THAT(lines, ::testing::ElementsAre(::testing::HasSubstr("no button")));
}

// Records the order in which nodes go.
class DestroyRecorder : public Component {
 public:
  explicit DestroyRecorder(std::vector<std::string>& order) : order_(order) {}

 protected:
  void OnDestroy() override { order_.push_back(node().Name()); }

 private:
  std::vector<std::string>& order_;
};

TEST(DestroyAllChildTest, DestroysEveryChildLastFirstAndKeepsTheView) {
  std::vector<std::string> order;
  Node view{"View"};
  for (const char* name : {"A", "B", "C"}) view.CreateChild(name).AddComponent<DestroyRecorder>(order);
  view.Child(1)->CreateChild("B1").AddComponent<DestroyRecorder>(order);

  DestroyAllChild(&view);

  EXPECT_EQ(view.ChildCount(), 0u);
  // Children go from last to first, but each node is recorded before its own children, so B comes
  // ahead of B1.
  EXPECT_THAT(order, ::testing::ElementsAre("C", "B", "B1", "A"));
}

TEST(DestroyAllChildTest, AbsentOrChildlessViewIsLeftAsItIs) {
  Node view{"View"};
  EXPECT_NO_FATAL_FAILURE(DestroyAllChild(nullptr));
  DestroyAllChild(&view);
  EXPECT_EQ(view.ChildCount(), 0u);
}

}  // namespace
}  // namespace tarvolo::runtime
