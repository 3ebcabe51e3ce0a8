// The standard button sound: the common click on every click, and the jump of a button that asks for it.

#include <gtest/gtest.h>

#include <chrono>

#include "client/core/runtime/widgets/Button.h"
#include "client/core/ui/common/ButtonSound.h"
#include "tests/client/core/net/SessionFixture.h"

namespace tarvolo::testing {
namespace {

class ButtonSoundTest : public SessionFixture {
 protected:
  // Registers the clip under the name that Clicks() counts, before a test attaches the sound.
  ButtonSoundTest() { audio.clips.insert("btnClickClip"); }

  runtime::Button& MakeButton() {
    runtime::Node& node = runtime.stage().SceneRoot().CreateChild("button");
    node.SetSize({200.0F, 80.0F});
    return node.AddComponent<runtime::Button>();
  }
  // Shots of other clips are left out, so the count stands for common clicks alone.
  int Clicks() const {
    int count = 0;
    for (const auto& shot : audio.oneShots) count += shot.clip == "btnClickClip" ? 1 : 0;
    return count;
  }
};

TEST_F(ButtonSoundTest, EveryClickPlaysTheCommonClickWhileEffectsAreOnAndTheButtonsOwnActionRuns) {
  runtime::Button& button = MakeButton();
  int own = 0;
  button.onClick.AddListener([&own] { ++own; });
  ButtonSound::Attach(button, manager(), runtime.tweens());
  button.Click();
  button.Click();
  EXPECT_EQ(Clicks(), 2);
  EXPECT_EQ(own, 2);
  EXPECT_FALSE(runtime.tweens().IsTweening(button.node())) << "no jump unless asked for";

  // Effects go off after Attach, so the setting has to be read at each click: the count stays at 2
  // while the button's own action goes on to 3.
  manager().isSfxEffects(false);
  button.Click();
  EXPECT_EQ(Clicks(), 2);
  EXPECT_EQ(own, 3);
}

TEST_F(ButtonSoundTest, AButtonThatAsksForItJumpsWideAndTallAndBack) {
  runtime::Button& button = MakeButton();
  // The last argument, false, asks for the jump; the test above leaves it out and gets no tween.
  ButtonSound::Attach(button, manager(), runtime.tweens(), false);
  button.Click();
  // The jump takes 200 ms: after 100 ms the node is at kJumpScale, after 200 ms back at 1.
  runtime.Advance(std::chrono::milliseconds(100));
  EXPECT_EQ(button.node().LocalScale(), ButtonSound::kJumpScale);
  runtime.Advance(std::chrono::milliseconds(100));
  EXPECT_EQ(button.node().LocalScale(), (runtime::Vec3{1.0F, 1.0F, 1.0F}));
  EXPECT_EQ(Clicks(), 1);
}

}  // namespace
}  // namespace tarvolo::testing
