// Checks the build's real output: the generator run on the shipped recipes, and the generator as a program.

#include "client/app/sounds/SoundRecipe.h"

#include "tests/client/app/WavProbe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace tarvolo::sound {
namespace {

namespace fs = std::filesystem;

// A parse error is recorded with ADD_FAILURE, which works in a function that returns a value,
// unlike the ASSERT macros. The caller then goes on with an empty book, but the test is already
// marked as failed.
SoundBook ShippedRecipes() {
  std::ifstream file(TARVOLO_SOUND_RECIPES);
  std::ostringstream text;
  text << file.rdbuf();
  auto parsed = ParseSoundBook(text.str());
  if (const auto* error = std::get_if<RecipeError>(&parsed)) ADD_FAILURE() << error->text;
  return std::holds_alternative<SoundBook>(parsed) ? std::get<SoundBook>(parsed) : SoundBook{};
}

TEST(GeneratedSoundsTest, RecipesCoverEveryClipTheScreensPlay) {
  std::vector<std::string> names;
  for (const auto& clip : ShippedRecipes().clips) names.push_back(clip.name);
  // Further clips in the recipes are welcome; only a missing name from this list fails.
  EXPECT_THAT(names, ::testing::IsSupersetOf({"bgMusic", "clockTikTikSfx", "placeBetSfx", "cardDelingSfx",
                                               "cardMoveSfx", "winnerSfx", "clapSfx", "cardClickSfx",
                                               "gameButtonClick", "reachMaxChalSfx", "btnClickClip"}));
}

TEST(GeneratedSoundsTest, EveryClipIsAValidAudibleWavOfTheRecipeLength) {
  const auto book = ShippedRecipes();
  for (const auto& clip : book.clips) {
    const auto probe = testing::ProbeWavFile(fs::path(TARVOLO_SOUND_DIR) / (clip.name + ".wav"));
    // This must be an ASSERT, because the lines below dereference the probe.
    ASSERT_TRUE(probe.has_value()) << clip.name;
    EXPECT_EQ(probe->riff + probe->wave + probe->fmt + probe->data, "RIFFWAVEfmt data") << clip.name;
    EXPECT_EQ(probe->format, 1u) << clip.name;
    EXPECT_EQ(probe->bits, 16u) << clip.name;
    EXPECT_EQ(probe->sampleRate, static_cast<std::uint32_t>(book.sampleRate)) << clip.name;
    // The length follows from the recipe, rounded to the nearest sample: 0.25 s at 8000 Hz would
    // be 2000 samples.
    EXPECT_EQ(probe->samples.size(), static_cast<std::size_t>(std::llround(clip.duration * book.sampleRate)))
        << clip.name;
    // Each 16-bit sample takes two bytes, so the size in the header has to agree with the samples
    // read.
    EXPECT_EQ(probe->dataSize, 2 * probe->samples.size()) << clip.name;
    EXPECT_GT(probe->Rms(), 0.01) << clip.name;
  }
}

TEST(GeneratedSoundsTest, ProgramWritesEachClipOrFailsWithoutWriting) {
  // The process id keeps test processes running at the same time out of each other's folder, and
  // the removal below clears leftovers from an earlier run with the same id.
  const fs::path folder = fs::temp_directory_path() / ("tarvolo-soundgen-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const auto run = [&](const std::string& recipe) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the generator reads it.
    std::ofstream(folder / "clips.json") << recipe;
    const std::string command = std::string("\"") + TARVOLO_SOUNDGEN + "\" \"" + (folder / "clips.json").string() +
                                "\" \"" + (folder / "out").string() + "\" 2>/dev/null";
    // The result is a raw wait status, so it is only compared with zero.
    return std::system(command.c_str());
  };
  EXPECT_NE(run(R"({"clips": [{"name": "bad", "duration": 1, "voices": [{"wave": "organ"}]}]})"), 0);
  EXPECT_FALSE(fs::exists(folder / "out" / "bad.wav"));
  EXPECT_EQ(run(R"({"sampleRate": 8000, "clips": [
      {"name": "one", "duration": 0.5, "voices": [{"wave": "noise", "length": 0.1}]},
      {"name": "two", "duration": 0.25, "voices": [{"length": 0.1, "pitch": "A4"}]}]})"), 0);
  const auto two = testing::ProbeWavFile(folder / "out" / "two.wav");
  ASSERT_TRUE(two.has_value());
  // 0.25 s at 8000 Hz makes 2000 samples, although the voice itself lasts just 0.1 s: the clip's
  // duration sets the file length.
  EXPECT_EQ(two->samples.size(), 2000u);
  EXPECT_TRUE(fs::exists(folder / "out" / "one.wav"));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tarvolo::sound
