/*
 * Builds a WAV file in memory and writes it in one go. EncodeWav16 sizes the buffer exactly, and
 * ByteWriter moves a raw pointer through it without checking bounds, so the bytes written must add
 * up to the 44 header bytes plus the data. WriteWavFile saves the result and reports failure as
 * text.
 */
#include "client/app/sounds/WavFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace tarvolo::sound {

namespace {

constexpr std::size_t kHeaderBytes = 44;

// Writes into a buffer sized for the whole file up front, so the encoder never grows a vector byte by byte.
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<std::uint8_t>& out) : at_(out.data()) {}

  // The array of 5 is four characters and the closing zero, which is not copied; literals of
  // another length do not compile.
  void Text(const char (&text)[5]) { at_ = std::copy(text, text + 4, at_); }
  void LittleEndian(std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) *at_++ = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu);
  }

 private:
  std::uint8_t* at_;
};

}  // namespace

std::vector<std::uint8_t> EncodeWav16(const std::vector<float>& samples, int sampleRate) {
  constexpr std::uint32_t kChannels = 1;
  constexpr std::uint32_t kBytesPerSample = 2;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
  std::vector<std::uint8_t> out(kHeaderBytes + dataBytes);
  ByteWriter write(out);
  write.Text("RIFF");
  // RIFF counts what follows this field: the 44 header bytes less the first 8, plus the data.
  write.LittleEndian(36 + dataBytes, 4);
  write.Text("WAVE");
  write.Text("fmt ");
  write.LittleEndian(16, 4);
  write.LittleEndian(1, 2);  // PCM
  write.LittleEndian(kChannels, 2);
  write.LittleEndian(static_cast<std::uint32_t>(sampleRate), 4);
  write.LittleEndian(static_cast<std::uint32_t>(sampleRate) * kChannels * kBytesPerSample, 4);
  write.LittleEndian(kChannels * kBytesPerSample, 2);
  write.LittleEndian(8 * kBytesPerSample, 2);
  write.Text("data");
  write.LittleEndian(dataBytes, 4);
  for (const float sample : samples) {
    // 1.0 becomes 32767 and -1.0 becomes -32767, so both signs scale alike.
    const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    write.LittleEndian(static_cast<std::uint16_t>(value), 2);
  }
  return out;
}

std::string WriteWavFile(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate) {
  const auto bytes = EncodeWav16(samples, sampleRate);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return "cannot open " + path.string() + " for writing";
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes buffered bytes, so a full disk shows up in the check below.
  file.close();
  if (!file) return "cannot write " + path.string();
  return {};
}

}  // namespace tarvolo::sound
