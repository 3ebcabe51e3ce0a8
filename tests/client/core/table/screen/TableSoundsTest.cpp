// The table's sounds: which clip each moment plays, the turn tick, and the music switch that silences them all.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "client/core/table/screen/SoundSetting.h"
#include "client/core/table/screen/TableSounds.h"
#include "tests/client/core/net/SessionFixture.h"

namespace tarvolo::testing {
namespace {

using table::SoundSetting;
using table::TableBeat;
using table::TableSound;

// Feeds beats straight to the sounds on a bare session, with no table screen, so each test decides
// exactly which moment is heard.
class TableSoundsTest : public SessionFixture {
 protected:
  TableSoundsTest() {
    for (const char* clip : {"bgMusic", "clockTikTikSfx", "placeBetSfx", "cardDelingSfx", "cardMoveSfx", "winnerSfx",
                             "gameButtonClick", "reachMaxChalSfx"}) {
      audio.clips.insert(clip);
    }
  }

  std::vector<std::string> Played() const {
    std::vector<std::string> clips;
    for (const auto& shot : audio.oneShots) clips.push_back(shot.clip);
    return clips;
  }
  // The tick is the second player made and the background music the first. Call this only once the
  // sounds exist, since at throws when there are fewer than two players.
  const FakeAudioPlayerState& Tick() const { return *audio.players.at(1); }
};

TEST_F(TableSoundsTest, EachMomentOfTheTablePlaysItsClipOnce) {
  struct Case {
    TableBeat beat;
    std::string clip;
  };
  const std::vector<Case> cases = {
      {table::SoundPlayed{TableSound::PlaceBet}, "placeBetSfx"},
      {table::SoundPlayed{TableSound::ReachMax}, "reachMaxChalSfx"},
      {table::SoundPlayed{TableSound::Winner}, "winnerSfx"},
      {table::SoundPlayed{TableSound::ButtonClick}, "gameButtonClick"},
      {table::SeatDealt{3}, "cardDelingSfx"},
      {table::OwnExchange{table::ExchangeTarget::OpenCard, 1, "As", "2c"}, "cardMoveSfx"},
      {table::OpponentExchange{2, table::ExchangeTarget::CloseCard, ""}, "cardMoveSfx"},
  };
  SoundSetting sound(manager());
  table::TableSounds sounds(sound);
  for (const Case& c : cases) {
    // Cleared before each beat, so the check demands exactly one clip from that beat and none left
    // from the last.
    audio.oneShots.clear();
    sounds.Play(c.beat);
    EXPECT_THAT(Played(), ::testing::ElementsAre(c.clip));
  }
  audio.oneShots.clear();
  sounds.Play(table::PotChanged{40});
  sounds.Play(table::SeatChanged{1});
  EXPECT_THAT(Played(), ::testing::IsEmpty()) << "moments without a sound stay silent";
}

TEST_F(TableSoundsTest, TheOwnTurnsTickSoundsFromItsBeatUntilTheTurnPasses) {
  SoundSetting sound(manager());
  table::TableSounds sounds(sound);
  EXPECT_EQ(Tick().clip, "clockTikTikSfx");
  EXPECT_TRUE(Tick().loop);
  EXPECT_TRUE(Tick().playing);
  // The tick loops from the start but muted. A beat only unmutes it and sets its volume, and the
  // end of a turn mutes it again.
  EXPECT_TRUE(Tick().muted);

  sounds.Play(table::TurnTick{true, 0.5F});
  EXPECT_FALSE(Tick().muted);
  EXPECT_FLOAT_EQ(Tick().volume, 0.5F);
  sounds.Play(table::TurnTick{true, 1.0F});
  EXPECT_FLOAT_EQ(Tick().volume, 1.0F);

  // Three ways for the own tick to end. It is sounded again before each, so every ending has to
  // mute it by itself; the index in the message tells which one failed.
  for (const TableBeat& end : std::vector<TableBeat>{table::TurnTimersReset{}, table::TurnTimerEnded{0},
                                                     table::TurnTimerStarted{2, 1.0, std::chrono::seconds(15)}}) {
    sounds.Play(table::TurnTick{true, 0.5F});
    sounds.Play(end);
    EXPECT_TRUE(Tick().muted) << end.index();
  }
}

TEST_F(TableSoundsTest, WithTheMusicSwitchOffNothingSoundsAndSwitchingItOnLeavesTheTickToItsTurn) {
  SoundSetting sound(manager());
  table::TableSounds sounds(sound);
  sounds.Play(table::TurnTick{true, 0.5F});

  // Switching off changes the stored setting and mutes both players at once, although the tick was
  // sounding.
  sound.PlayBackGroundMusicInGame(false);
  EXPECT_FALSE(manager().isBGMusic());
  EXPECT_TRUE(audio.players.at(0)->muted);
  EXPECT_TRUE(Tick().muted);
  // Beats that come while the switch is off leave no trace: no clip is played and the tick stays
  // muted.
  sounds.Play(table::SoundPlayed{TableSound::Winner});
  sounds.Play(table::TurnTick{true, 1.0F});
  EXPECT_THAT(Played(), ::testing::IsEmpty());
  EXPECT_TRUE(Tick().muted);

  // Only the music comes back with the switch; the tick waits for the next TurnTick.
  sound.PlayBackGroundMusicInGame(true);
  EXPECT_FALSE(audio.players.at(0)->muted);
  EXPECT_TRUE(Tick().muted) << "the table starts the tick again, not the switch";
}

TEST_F(TableSoundsTest, AClipTheClientDoesNotHaveIsLoggedAndPlaysNothing) {
  // Taken out of the fake before playing, so the lookup fails and must end in a log line instead
  // of a sound.
  audio.clips.erase("winnerSfx");
  SoundSetting sound(manager());
  sound.PlaySoundEffect(SoundSetting::winnerSfx, 1.0F);
  EXPECT_THAT(Played(), ::testing::IsEmpty());
  EXPECT_THAT(log.lines, ::testing::Contains("Audioclip null"));
}

}  // namespace
}  // namespace tarvolo::testing
