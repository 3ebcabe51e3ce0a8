/*
 * Checks when a sound effect is played and when a missing clip is logged. The fixture's fake audio
 * knows a set of clip names and records each one-shot with its volume, and the captured log shows
 * the complaint. The second test starts a client without any audio port.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/model/GameManager.h"
#include "tests/client/core/net/SessionFixture.h"

namespace tarvolo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using PlaySfxSound = testing::SessionFixture;

struct SfxCase {
  const char* name;
  bool sfxOn;
  std::string clip;
  std::vector<FakeAudio::OneShot> played;
  // True for a missing clip even with effects off, so the lookup is reported regardless of the
  // switch.
  bool logsNullClip;
};

TEST_F(PlaySfxSound, PlaysAKnownClipOnceOnlyWhileEffectsAreOnAndLogsAMissingOne) {
  const std::vector<SfxCase> cases = {
      {"known clip, effects on", true, "placeBetSfx", {{"placeBetSfx", 0.5F}}, false},
      {"known clip, effects off", false, "placeBetSfx", {}, false},
      {"missing clip, effects on", true, "noSuchSfx", {}, true},
      {"missing clip, effects off", false, "noSuchSfx", {}, true},
      {"empty clip name", true, "", {}, true},
  };
  audio.clips = {"placeBetSfx"};
  for (const SfxCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both records are emptied for each row, since the rows share one session.
    audio.oneShots.clear();
    log.lines.clear();
    manager().isSfxEffects(c.sfxOn);
    manager().PlaySFXSound(c.clip, 0.5F);
    EXPECT_EQ(audio.oneShots, c.played);
    if (c.logsNullClip) {
      EXPECT_THAT(log.lines, ElementsAre("Audioclip null"));
    } else {
      EXPECT_THAT(log.lines, IsEmpty());
    }
  }
}

TEST_F(PlaySfxSound, WithoutSoundOutputEveryClipIsMissing) {
  // The fixture's own client is released before another is started on the same platform.
  core.reset();
  ClientPorts silent = platform.Ports(log);
  silent.audio = nullptr;
  const ClientStart started =
      ClientCore::Start(silent, testing::OneServerConfiguration(true), ClientOptions{.writeLogFile = false});
  // Stops the test here on a failed start, as the next steps dereference the client.
  ASSERT_NE(started.core, nullptr);
  log.lines.clear();
  GameManager& quiet = started.core->manager();
  EXPECT_EQ(quiet.Audio(), nullptr);
  quiet.PlaySFXSound("btnClickClip", 1.0F);
  EXPECT_THAT(log.lines, ElementsAre("Audioclip null"));
  EXPECT_THAT(audio.oneShots, IsEmpty());
}

}  // namespace
}  // namespace tarvolo
