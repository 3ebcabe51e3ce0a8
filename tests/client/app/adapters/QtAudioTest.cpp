/*
 * Checks clip lookup, players and one-shots of QtAudio. The tests without the fixture run on any
 * machine, while those with it are skipped where a default audio output exists, because they
 * expect playing to be silent and a single play to end at once. The expected clip names come from
 * the recipe file and the clips from the sound folder, with the paths to both set at compile time.
 */
#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "client/app/adapters/QtAudio.h"
#include "tests/client/app/adapters/EventLoopWait.h"

namespace tarvolo::qt {
namespace {

// An unreadable recipe file gives an empty list. The caller asserts that the list is not empty,
// since a loop over no names would pass without checking anything.
std::vector<std::string> RecipeClipNames() {
  QFile file(QStringLiteral(TARVOLO_SOUND_RECIPES));
  if (!file.open(QIODevice::ReadOnly)) return {};
  std::vector<std::string> names;
  for (const QJsonValue clip : QJsonDocument::fromJson(file.readAll()).object().value("clips").toArray()) {
    names.push_back(clip.toObject().value("name").toString().toStdString());
  }
  return names;
}

// ASSERT_TRUE leaves the function it stands in, so this helper has to return void, and a failure
// here does not end the calling test. The four bytes are no playable sound; they serve tests that
// look at file names.
void WriteFile(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("RIFF");
}

// The paths that need no audio output; the machines the tests run on have none.
class QtAudioWithoutOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running at all.
    if (!QMediaDevices::defaultAudioOutput().isNull()) GTEST_SKIP() << "this machine has an audio output";
  }

  QtAudio audio{QStringLiteral(TARVOLO_SOUND_DIR)};
};

TEST(QtAudioTest, KnowsEveryGeneratedClipByItsExactName) {
  QtAudio audio(QtAudio::DefaultSoundFolder());
  const std::vector<std::string> names = RecipeClipNames();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(audio.ClipCount(), static_cast<int>(names.size()));
  for (const std::string& name : names) EXPECT_TRUE(audio.HasClip(name)) << name;
  // Lookup goes by the exact base name: an extension, another case, and a relative or absolute
  // path must all be refused, even where a file lookup would accept them.
  for (const char* name : {"", "noSuchClip", "btnClickClip.wav", "btnclickclip", "../sounds/btnClickClip",
                           TARVOLO_SOUND_DIR "/btnClickClip"}) {
    EXPECT_FALSE(audio.HasClip(name)) << name;
  }
}

TEST(QtAudioTest, TakesOnlyWaveFilesAndAMissingFolderGivesNoClips) {
  QTemporaryDir folder;
  WriteFile(folder.filePath("chime.wav"));
  WriteFile(folder.filePath("notes.txt"));
  QtAudio audio(folder.path());
  EXPECT_EQ(audio.ClipCount(), 1);
  EXPECT_TRUE(audio.HasClip("chime"));
  EXPECT_FALSE(audio.HasClip("notes"));

  QtAudio none(folder.filePath("missing"));
  EXPECT_EQ(none.ClipCount(), 0);
  // With no clips at all, each call still has to be harmless: the one-shot does nothing, and a
  // player whose clip was refused does not start.
  none.PlayOnce("chime", 1.0F);
  auto player = none.CreatePlayer();
  EXPECT_FALSE(player->SetClip("chime"));
  player->Play();
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(QtAudioWithoutOutput, OneShotsReturnAtOnceAndHoldNothing) {
  // Without an output there is nothing to wait for, so the held count must be zero both right
  // after the calls and after the event loop has run.
  for (int i = 0; i < 20; ++i) audio.PlayOnce("btnClickClip", 1.0F);
  audio.PlayOnce("noSuchClip", 1.0F);
  EXPECT_EQ(audio.OneShotsHeld(), 0);
  testing::RunEventsFor(50);
  EXPECT_EQ(audio.OneShotsHeld(), 0);
}

TEST_F(QtAudioWithoutOutput, ALoopPlaysSilenceAndKeepsItsSettings) {
  auto music = audio.CreatePlayer();
  ASSERT_TRUE(music->SetClip("bgMusic"));
  music->SetLoop(true);
  music->SetVolume(0.5F);
  music->SetMuted(true);
  music->Play();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(music->IsMuted());
  music->SetMuted(false);
  EXPECT_FALSE(music->IsMuted());
  music->Stop();
  EXPECT_FALSE(music->IsPlaying());

  auto effect = audio.CreatePlayer();
  ASSERT_TRUE(effect->SetClip("winnerSfx"));
  effect->Play();
  EXPECT_FALSE(effect->IsPlaying()) << "a single play of silence is over at once";
  // The player held a valid clip until now; after the refused one, Play must still not leave it
  // playing.
  EXPECT_FALSE(effect->SetClip("noSuchClip"));
  effect->Play();
  EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(QtAudioWithoutOutput, PauseHoldsLoopsForTheResumeAndDropsSinglePlays) {
  auto music = audio.CreatePlayer();
  music->SetClip("bgMusic");
  music->SetLoop(true);
  music->Play();
  auto tick = audio.CreatePlayer();
  tick->SetClip("clockTikTikSfx");
  tick->SetLoop(true);
  auto stopped = audio.CreatePlayer();
  stopped->SetClip("clockTikTikSfx");
  stopped->SetLoop(true);
  stopped->Play();
  auto effect = audio.CreatePlayer();
  effect->SetClip("placeBetSfx");

  // Four cases meet the pause: music is already looping, tick starts its loop during the pause,
  // stopped ends its loop during the pause, and effect tries a single play. A loop counts as
  // playing while held, so music and tick report true throughout. The resume must neither revive
  // the stopped loop nor play the effect late.
  audio.SetPaused(true);
  tick->Play();
  stopped->Stop();
  effect->Play();
  audio.PlayOnce("btnClickClip", 1.0F);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(tick->IsPlaying());
  EXPECT_FALSE(effect->IsPlaying());
  EXPECT_EQ(audio.OneShotsHeld(), 0);

  audio.SetPaused(false);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(tick->IsPlaying());
  EXPECT_FALSE(stopped->IsPlaying());
  EXPECT_FALSE(effect->IsPlaying());
}

TEST(QtAudioTest, APlayerMayOutliveItsAudio) {
  std::unique_ptr<AudioPlayer> player;
  {
    // The inner scope destroys the audio while the loop is still playing. Stop, Play and the
    // player's destructor then run without it, so a player must not reach into a destroyed audio.
    QtAudio audio(QStringLiteral(TARVOLO_SOUND_DIR));
    player = audio.CreatePlayer();
    ASSERT_TRUE(player->SetClip("bgMusic"));
    player->SetLoop(true);
    player->Play();
  }
  player->Stop();
  player->Play();
  player.reset();
}

}  // namespace
}  // namespace tarvolo::qt
