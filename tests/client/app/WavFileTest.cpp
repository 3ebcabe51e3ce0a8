/*
 * Checks the bytes and the error text of the WAV writer: two tests encode in memory and parse the
 * result back with ProbeWav, the last one provokes a failing file write.
 */
#include "client/app/sounds/WavFile.h"

#include "tests/client/app/WavProbe.h"

#include <gtest/gtest.h>

namespace tarvolo::sound {
namespace {

TEST(WavFileTest, HeaderDescribesSixteenBitMonoPcm) {
  // 100 samples of 2 bytes make 200 data bytes; the 44 header bytes bring the total to 244, and
  // the RIFF size leaves out the first 8, giving 236.
  const auto probe = testing::ProbeWav(EncodeWav16(std::vector<float>(100, 0.25f), 22050));
  ASSERT_TRUE(probe.has_value());
  EXPECT_EQ(probe->riff, "RIFF");
  EXPECT_EQ(probe->wave, "WAVE");
  EXPECT_EQ(probe->fmt, "fmt ");
  EXPECT_EQ(probe->data, "data");
  EXPECT_EQ(probe->fmtSize, 16u);
  EXPECT_EQ(probe->format, 1u);
  EXPECT_EQ(probe->channels, 1u);
  EXPECT_EQ(probe->sampleRate, 22050u);
  EXPECT_EQ(probe->byteRate, 44100u);
  EXPECT_EQ(probe->blockAlign, 2u);
  EXPECT_EQ(probe->bits, 16u);
  EXPECT_EQ(probe->dataSize, 200u);
  EXPECT_EQ(probe->riffSize, probe->fileSize - 8);
  EXPECT_EQ(probe->fileSize, 244u);
}

TEST(WavFileTest, SamplesAreScaledRoundedAndClamped) {
  const auto probe = testing::ProbeWav(EncodeWav16({0.0f, 1.0f, -1.0f, 0.5f, 3.0f, -7.0f}, 8000));
  ASSERT_TRUE(probe.has_value());
  // 0.5 * 32767 is 16383.5 and must round to 16384, so a truncating conversion fails here.
  // Out-of-range input ends at plus or minus 32767, not at -32768.
  EXPECT_EQ(probe->samples, (std::vector<std::int16_t>{0, 32767, -32767, 16384, 32767, -32767}));
}

TEST(WavFileTest, UnwritablePathReportsTheFailure) {
  const auto failure = WriteWavFile("/nonexistent-folder/x.wav", {0.0f}, 8000);
  EXPECT_NE(failure.find("/nonexistent-folder/x.wav"), std::string::npos);
}

}  // namespace
}  // namespace tarvolo::sound
