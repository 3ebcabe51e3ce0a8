/*
 * Checks the text side of the sound generator: PitchFrequency, which turns note names into hertz,
 * and ParseSoundBook, which turns JSON into a SoundBook or a RecipeError. Good recipes go through
 * ParseOk and are compared field by field, including defaults and the expansion of patterns and
 * repeats into single timed voices. Bad recipes must give an error whose text says where the
 * problem is and what it is. No audio is rendered here.
 */
#include "client/app/sounds/PitchName.h"
#include "client/app/sounds/SoundRecipe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tarvolo::sound {
namespace {

using ::testing::HasSubstr;

// Each semitone multiplies the frequency by 2^(1/12), counted from A4 at 440 Hz. Octave numbers
// change at C, so C4 lies nine semitones below A4: 440 * 2^(-9/12) = 261.626. C#5 and Db5 are two
// spellings of the note four semitones above A4.
TEST(PitchNameTest, NamesMapToEqualTemperamentAroundA440) {
  const struct {
    const char* name;
    double hz;
  } cases[] = {{"A4", 440.0}, {"A5", 880.0}, {"C4", 261.626}, {"C#5", 554.365}, {"Db5", 554.365},
               {"Eb3", 155.563}, {"A0", 27.5}, {"B9", 15804.266}};
  for (const auto& c : cases) {
    const auto hz = PitchFrequency(c.name);
    ASSERT_TRUE(hz.has_value()) << c.name;
    EXPECT_NEAR(*hz, c.hz, 0.01) << c.name;
  }
}

TEST(PitchNameTest, MalformedNamesAreRejected) {
  // A name needs an upper-case letter, an optional # or b, and a single octave digit with nothing
  // after it. "A10", "A-1" and "A4 " break the end of that form, and "Cb" has no octave.
  for (const char* name : {"", "H4", "A", "a4", "A10", "A-1", "Ax4", "A4 ", "#4", "Cb"}) {
    EXPECT_FALSE(PitchFrequency(name).has_value()) << '"' << name << '"';
  }
}

// On an error it records a failure and returns an empty book, so callers assert the number of
// clips before they index into it.
SoundBook ParseOk(const std::string& json) {
  auto parsed = ParseSoundBook(json);
  if (const auto* error = std::get_if<RecipeError>(&parsed)) ADD_FAILURE() << error->text;
  return std::holds_alternative<SoundBook>(parsed) ? std::get<SoundBook>(parsed) : SoundBook{};
}

TEST(SoundRecipeTest, VoicesTakeTheirFieldsAndDefaults) {
  const auto book = ParseOk(R"({"sampleRate": 22050, "clips": [{"name": "tick", "duration": 0.5, "voices": [
      {"wave": "square", "at": 0.1, "length": 0.2, "pitch": "A4", "slideTo": "A5", "volume": 0.5,
       "lowpass": 3000, "envelope": {"attack": 0.01, "sustain": 0.3}},
      {"wave": "noise", "length": 0.05}]}]})");
  ASSERT_EQ(book.clips.size(), 1u);
  EXPECT_EQ(book.sampleRate, 22050);
  const auto& clip = book.clips[0];
  EXPECT_EQ(clip.name, "tick");
  EXPECT_FALSE(clip.loop);
  EXPECT_DOUBLE_EQ(clip.peak, 0.8);
  ASSERT_EQ(clip.voices.size(), 2u);
  const auto& square = clip.voices[0];
  EXPECT_EQ(square.wave, Wave::Square);
  EXPECT_DOUBLE_EQ(square.at, 0.1);
  EXPECT_DOUBLE_EQ(square.length, 0.2);
  EXPECT_THAT(square.pitches, ::testing::ElementsAre(::testing::DoubleNear(440.0, 1e-9)));
  // The slide is stored as a ratio of target to starting pitch: A5 over A4 is 880 / 440 = 2.
  EXPECT_NEAR(square.slideRatio, 2.0, 1e-9);
  EXPECT_DOUBLE_EQ(square.volume, 0.5);
  EXPECT_DOUBLE_EQ(square.lowpassHz, 3000);
  EXPECT_DOUBLE_EQ(square.envelope.attack, 0.01);
  EXPECT_DOUBLE_EQ(square.envelope.sustain, 0.3);
  // Compared with a default Envelope instead of a literal, so the default can change without
  // breaking this test.
  EXPECT_DOUBLE_EQ(square.envelope.release, Envelope{}.release);
  EXPECT_EQ(clip.voices[1].wave, Wave::Noise);
  EXPECT_TRUE(clip.voices[1].pitches.empty());
}

// The pattern has three steps, of which the middle one makes no sound, and is played twice. A
// round lasts 3 * 0.5 = 1.5 s, so the first starts voices at 1.0 and 2.0 and the second at 2.5 and
// 3.5. A chord stays one voice with three pitches.
TEST(SoundRecipeTest, PatternsAndRepeatsExpandToTimedVoices) {
  const auto book = ParseOk(R"({"clips": [{"name": "tune", "duration": 4, "loop": true,
      "patterns": [{"wave": "triangle", "at": 1, "step": 0.5, "hold": 0.25, "repeat": 2,
                    "steps": ["C4", "", "C4 E4 G4"]}],
      "voices": [{"wave": "noise", "at": 0.2, "length": 0.01, "repeat": 3, "every": 0.1}]}]})");
  ASSERT_EQ(book.clips.size(), 1u);
  const auto& voices = book.clips[0].voices;
  EXPECT_TRUE(book.clips[0].loop);
  ASSERT_EQ(voices.size(), 4u + 3u);
  const double starts[] = {1.0, 2.0, 2.5, 3.5};
  const std::size_t chordSizes[] = {1, 3, 1, 3};
  // Entries from "voices" come before those from "patterns", although the JSON lists the patterns
  // first; hence the offset of 3 in the next loop. The tolerance absorbs rounding, as 0.1 and 0.2
  // have no exact binary form.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(voices[i].at, 0.2 + 0.1 * i, 1e-12) << i;
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(voices[3 + i].at, starts[i]) << i;
    EXPECT_DOUBLE_EQ(voices[3 + i].length, 0.25) << i;
    EXPECT_EQ(voices[3 + i].pitches.size(), chordSizes[i]) << i;
  }
}

TEST(SoundRecipeTest, BadRecipesAreRejectedWithTheirPlace) {
  // Puts the given fields into a clip that already has a valid name and a duration of one second,
  // so a voice at 2 s starts too late.
  const auto clip = [](const std::string& fields) { return R"({"clips": [{"name": "c", "duration": 1, )" + fields + "}]}"; };
  // Some recipes have more than one fault, and the expected message then fixes which is reported
  // first. With "loop": "yes" and an empty voice list, for instance, the complaint must be about
  // "loop". Clips, voices and patterns are numbered from 1, and a clip is called by its name once
  // that is known.
  const struct {
    std::string json;
    const char* message;
  } cases[] = {
      {"{\"clips\": [", "not valid JSON"},
      {"[1, 2]", "one JSON object"},
      {"{}", "\"clips\" must list"},
      {R"({"sampleRate": 100, "clips": []})", "\"sampleRate\" must lie in"},
      {R"({"clips": [{"duration": 1, "voices": []}]})", "clip 1: \"name\" must be"},
      {R"({"clips": [{"name": "../evil", "duration": 1}]})", "\"name\" must be"},
      {R"({"clips": [{"name": "c", "voices": []}]})", "clip \"c\": \"duration\" is missing"},
      {R"({"clips": [{"name": "c", "duration": 500}]})", "\"duration\" must lie in"},
      {clip(R"("voices": [])"), "clip \"c\": has no voice"},
      {clip(R"("voices": [{"wave": "organ", "length": 1, "pitch": 440}])"), "voice 1: \"wave\" must be"},
      {clip(R"("voices": [{"length": 0.1}])"), "voice 1: \"pitch\" is missing"},
      {clip(R"("voices": [{"pitch": 440}])"), "\"length\" is missing"},
      {clip(R"("voices": [{"length": 0.1, "pitch": "Q4"}])"), "unknown pitch \"Q4\""},
      {clip(R"("voices": [{"length": 0.1, "pitch": 5}])"), "20..20000 Hz"},
      {clip(R"("voices": [{"length": 0.1, "pitch": 440, "volume": "loud"}])"), "\"volume\" must be a number"},
      {clip(R"("voices": [{"length": 0.1, "pitch": 440, "envelope": 3}])"), "\"envelope\" must be an object"},
      {clip(R"("voices": [{"length": 0.1, "pitch": 440, "envelope": {"sustain": 2}}])"), "envelope: \"sustain\""},
      {clip(R"("voices": [{"length": 0.1, "pitch": 440, "slideTo": "C4 E4"}])"), "must name one pitch"},
      {clip(R"("voices": [{"wave": "noise", "length": 0.1, "repeat": 4}])"), "\"every\" is missing"},
      {clip(R"("voices": [{"wave": "noise", "at": 2, "length": 0.1}])"), "no voice starts before the clip ends"},
      {clip(R"("patterns": [{"wave": "noise", "step": 0.1, "steps": ["C4"]}])"), "cannot be noise"},
      {clip(R"("patterns": [{"step": 0.1, "steps": []}])"), "pattern 1: \"steps\" must list"},
      {clip(R"("patterns": [{"steps": ["C4"]}])"), "\"step\" is missing"},
      {clip(R"("loop": "yes", "voices": [])"), "\"loop\" must be true or false"},
      {R"({"clips": [{"name": "c", "duration": 1, "voices": [{"wave": "noise", "length": 0.1}]},
                     {"name": "c", "duration": 1, "voices": [{"wave": "noise", "length": 0.1}]}]})",
       "named twice"},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseSoundBook(c.json);
    const auto* error = std::get_if<RecipeError>(&parsed);
    // get_if returns null when the recipe was accepted, so this stops the test before the error is
    // read.
    ASSERT_NE(error, nullptr) << c.json;
    EXPECT_THAT(error->text, HasSubstr(c.message)) << c.json;
  }
}

}  // namespace
}  // namespace tarvolo::sound
