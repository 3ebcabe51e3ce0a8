/*
 * Checks the easing curves as plain functions, and then the tweens that use time to drive node
 * positions, scales, fades and free values. A tween is started on a node or component, may be
 * given a completion, delay or time kind through the returned handle, and moves on as the runtime
 * advances. Expected values come from tweens stopped part way, where progress is an even fraction
 * of the duration. The later tests cover how tweens end early: by cancelling, by destroying the
 * node, or from inside another tween's completion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "client/core/runtime/Easing.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/runtime/widgets/FadeGroup.h"

namespace tarvolo::runtime {
namespace {

using std::chrono::milliseconds;

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so it relies on the curves being numbered without gaps from Linear
  // to InOutBounce. A curve added outside that range would go untested.
  for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(EaseName(ease)));
    EXPECT_DOUBLE_EQ(Evaluate(ease, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(Evaluate(ease, 1.0), 1.0);
    // Times outside 0..1 are held to the ends, so a late frame cannot push a value past its
    // target.
    EXPECT_DOUBLE_EQ(Evaluate(ease, -3.0), 0.0);
    EXPECT_DOUBLE_EQ(Evaluate(ease, 7.0), 1.0);
    // Names must survive the trip to text and back, so no two curves in the range may share one.
    EXPECT_EQ(ParseEase(EaseName(ease)), ease);
  }
}

TEST(EasingTest, CurvesHaveTheirKnownMidpointsAndOvershoots) {
  struct Case {
    Ease ease;
    double t;
    double expected;
  };
  // Values follow from the usual formulas. InOutQuad at 0.25 is 2 × 0.25² = 0.125, InExpo at 0.5
  // is 2^(10 × (0.5 − 1)) = 1/32, and InSine at 1/3 is 1 − cos(π/6).
  const Case cases[] = {
      {Ease::Linear, 0.25, 0.25},
      {Ease::InQuad, 0.5, 0.25},
      {Ease::OutQuad, 0.5, 0.75},
      {Ease::InOutQuad, 0.25, 0.125},
      {Ease::InCubic, 0.5, 0.125},
      {Ease::OutCubic, 0.5, 0.875},
      {Ease::InQuart, 0.5, 0.0625},
      {Ease::InQuint, 0.5, 0.03125},
      {Ease::InOutCubic, 0.5, 0.5},
      {Ease::InSine, 1.0 / 3.0, 1.0 - std::cos(std::numbers::pi / 6.0)},
      {Ease::InOutSine, 0.5, 0.5},
      {Ease::InExpo, 0.5, 1.0 / 32.0},
      {Ease::OutExpo, 0.5, 1.0 - 1.0 / 32.0},
      {Ease::OutCirc, 0.5, std::sqrt(0.75)},
      {Ease::OutBounce, 0.5, 0.765625},
      {Ease::InOutBounce, 0.5, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-9);
  }
  // Back and elastic curves leave the range 0..1 on their way, so code that takes an eased value
  // must cope with results below 0 or above 1.
  EXPECT_LT(Evaluate(Ease::InBack, 0.2), 0.0);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.8), 1.0);
  EXPECT_GT(Evaluate(Ease::OutElastic, 0.1), 1.0);
  // Names are matched exactly: one trailing space is enough to be refused.
  EXPECT_FALSE(ParseEase("easeOutBounce ").has_value());
}

class TweenTest : public ::testing::Test {
 protected:
  Node& MakeNode(const char* name) { return runtime.stage().SceneRoot().CreateChild(name); }
  Runtime runtime;
};

TEST_F(TweenTest, MovesFromWhereTheNodeIsAndCompletesExactlyOnTime) {
  Node& node = MakeNode("Chip");
  // A start away from zero shows that the tween begins at the node's own position: halfway from
  // 100 to 200 is 150, while a start from zero would give 100.
  node.SetLocalPosition({100.0F, 0.0F, 0.0F});
  int completions = 0;
  runtime.tweens().MoveLocal(node, {200.0F, 50.0F, 0.0F}, milliseconds(500)).SetOnComplete([&] { ++completions; });

  runtime.Advance(milliseconds(250));
  EXPECT_EQ(node.LocalPosition(), (Vec3{150.0F, 25.0F, 0.0F}));
  EXPECT_TRUE(runtime.tweens().IsTweening(node));
  // One microsecond before the end there must be no completion yet.
  runtime.Advance(milliseconds(250) - std::chrono::microseconds(1));
  EXPECT_EQ(completions, 0);
  runtime.Advance(std::chrono::microseconds(1));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(node.LocalPosition(), (Vec3{200.0F, 50.0F, 0.0F}));
  EXPECT_FALSE(runtime.tweens().IsTweening(node));
}

TEST_F(TweenTest, EachKindDrivesItsOwnProperty) {
  Node& parent = MakeNode("Parent");
  parent.SetSize({400.0F, 400.0F});
  // The parent's scale makes local and world distances differ, which the world move at the end of
  // this test depends on.
  parent.SetLocalScale({2.0F, 2.0F, 1.0F});
  Node& node = parent.CreateChild("Child");
  node.SetSize({10.0F, 10.0F});
  auto& group = node.AddComponent<FadeGroup>();
  std::vector<float> values;

  runtime.tweens().MoveAnchored(node, {10.0F, 0.0F, 0.0F}, milliseconds(100));
  runtime.tweens().ScaleLocal(node, {3.0F, 3.0F, 3.0F}, milliseconds(100));
  runtime.tweens().Alpha(group, 0.0F, milliseconds(100));
  // Runs from 5 down to 1. With two frames of 50 ms the callback gets 3 halfway and then exactly
  // 1, once for each frame.
  runtime.tweens().Value(node, 5.0F, 1.0F, milliseconds(100), [&](float v) { values.push_back(v); });
  runtime.Advance(milliseconds(100), milliseconds(50));

  EXPECT_EQ(node.AnchoredPosition(), (Vec3{10.0F, 0.0F, 0.0F}));
  EXPECT_EQ(node.LocalScale(), (Vec3{3.0F, 3.0F, 3.0F}));
  EXPECT_FLOAT_EQ(group.alpha(), 0.0F);
  EXPECT_EQ(values, (std::vector<float>{3.0F, 1.0F}));

  // A world move lands on the world position whatever the parent's scale.
  runtime.tweens().MoveWorld(node, {0.0F, 0.0F, 0.0F}, milliseconds(100));
  runtime.Advance(milliseconds(100));
  EXPECT_EQ(node.WorldPosition(), (Vec3{0.0F, 0.0F, 0.0F}));
}

TEST_F(TweenTest, CancellingAllTweensOfANodeRunsNoCompletionAndSparesOtherNodes) {
  Node& a = MakeNode("A");
  Node& b = MakeNode("B");
  std::vector<char> completed;
  runtime.tweens().MoveLocal(a, {100.0F, 0.0F, 0.0F}, milliseconds(300)).SetOnComplete([&] {
    completed.push_back('a');
  });
  runtime.tweens().ScaleLocal(a, {2.0F, 2.0F, 2.0F}, milliseconds(300)).SetOnComplete([&] {
    completed.push_back('s');
  });
  runtime.tweens().MoveLocal(b, {100.0F, 0.0F, 0.0F}, milliseconds(300)).SetOnComplete([&] {
    completed.push_back('b');
  });
  // Halfway through all three tweens, so the cancelled move leaves its node at x = 50.
  runtime.Advance(milliseconds(150));
  // Takes every tween of the node, the move and the scaling alike.
  runtime.tweens().CancelAll(a);
  EXPECT_FALSE(runtime.tweens().IsTweening(a));
  EXPECT_TRUE(runtime.tweens().IsTweening(b));
  runtime.Advance(milliseconds(500));
  EXPECT_EQ(completed, std::vector<char>{'b'});
  EXPECT_FLOAT_EQ(a.LocalPosition().x, 50.0F);  // stays where it was stopped
}

TEST_F(TweenTest, DestroyedNodeEndsItsTweensSilently) {
  Node& doomed = MakeNode("Doomed");
  bool completed = false;
  Tween tween = runtime.tweens().MoveLocal(doomed, {1.0F, 1.0F, 1.0F}, milliseconds(100));
  tween.SetOnComplete([&] { completed = true; });
  doomed.Destroy();
  // The tween has ended as soon as its node is destroyed, without waiting for a frame, and the
  // handle can still be asked about it.
  EXPECT_FALSE(tween.Running());
  runtime.Advance(milliseconds(200));
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, CompletionMayStartTheNextTweenOrDestroyAnotherTweensNode) {
  Node& first = MakeNode("First");
  Node& second = MakeNode("Second");
  bool secondCompleted = false;
  // Both tweens are due at 100 ms and this one was started first. Its completion changes the set
  // of tweens while they are being updated, so the update must cope with one tween vanishing and
  // another being added.
  runtime.tweens().MoveLocal(first, {10.0F, 0.0F, 0.0F}, milliseconds(100)).SetOnComplete([&] {
    second.Destroy();
    runtime.tweens().MoveLocal(first, {20.0F, 0.0F, 0.0F}, milliseconds(100));  // starts in this frame
  });
  runtime.tweens().MoveLocal(second, {10.0F, 0.0F, 0.0F}, milliseconds(100)).SetOnComplete([&] {
    secondCompleted = true;
  });
  runtime.Advance(milliseconds(300));
  // Destroying the node takes away the completion too, although it was due in that very frame.
  EXPECT_FALSE(secondCompleted);
  EXPECT_FLOAT_EQ(first.LocalPosition().x, 20.0F);
}

TEST_F(TweenTest, RealTimeTweenIgnoresTheTimeScaleAndDelayWaitsFirst) {
  Node& toast = MakeNode("Toast");
  auto& group = toast.AddComponent<FadeGroup>();
  group.SetAlpha(0.0F);
  // Game time stands still, so only the tween set to real time can move; the other one stays at
  // its start.
  runtime.clock().SetTimeScale(0.0);
  runtime.tweens().Alpha(group, 1.0F, milliseconds(300)).SetTimeKind(TimeKind::Real);
  Node& slow = MakeNode("Slow");
  runtime.tweens().MoveLocal(slow, {100.0F, 0.0F, 0.0F}, milliseconds(300));
  runtime.Advance(milliseconds(300));
  EXPECT_FLOAT_EQ(group.alpha(), 1.0F);
  EXPECT_FLOAT_EQ(slow.LocalPosition().x, 0.0F);

  runtime.clock().SetTimeScale(1.0);
  // The fade takes 200 ms of waiting and then 100 ms of change. At 200 ms the alpha is still 1,
  // and 50 ms later it is halfway at 0.5.
  runtime.tweens().Alpha(group, 0.0F, milliseconds(100)).SetDelay(milliseconds(200));
  runtime.Advance(milliseconds(200));
  EXPECT_FLOAT_EQ(group.alpha(), 1.0F);
  runtime.Advance(milliseconds(50));
  EXPECT_FLOAT_EQ(group.alpha(), 0.5F);
}

TEST_F(TweenTest, ZeroLengthTweenCompletesOnTheNextFrame) {
  Node& node = MakeNode("Instant");
  bool completed = false;
  // Completing inside the call would be too early, since the completion is attached only
  // afterwards. The tween therefore waits for the next frame, even one that takes no time.
  runtime.tweens().ScaleLocal(node, {0.0F, 0.0F, 0.0F}, Duration::zero()).SetOnComplete([&] { completed = true; });
  EXPECT_FALSE(completed);
  runtime.Tick(Duration::zero());
  EXPECT_TRUE(completed);
  EXPECT_EQ(node.LocalScale(), (Vec3{0.0F, 0.0F, 0.0F}));
}

}  // namespace
}  // namespace tarvolo::runtime
