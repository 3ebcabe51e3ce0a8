/*
 * Decodes a byte buffer at fixed offsets, so it fits the layout in which a 16-byte format chunk is
 * followed directly by the data chunk. ProbeWavFile loads a file and hands its bytes to ProbeWav,
 * which tests nothing but the minimum length; comparing tags and sizes is left to the caller.
 */
#pragma once
// Reads back a 16-bit mono PCM WAV file the way a player would: header fields and the samples.

#include <cstdint>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace tarvolo::sound::testing {

struct WavProbe {
  std::string riff, wave, fmt, data;
  std::uint32_t riffSize = 0, fmtSize = 0, sampleRate = 0, byteRate = 0, dataSize = 0;
  std::uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
  std::vector<std::int16_t> samples;
  std::size_t fileSize = 0;

  // Root mean square as a fraction of 32767: the samples 32767 and -32767 give 1.0. No samples
  // give 0, which avoids a division by zero.
  double Rms() const {
    double sum = 0.0;
    for (const auto s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size())) / 32767.0;
  }
};

inline std::optional<WavProbe> ProbeWav(const std::vector<std::uint8_t>& bytes) {
  // The last header field is the four bytes from 40 to 43, so with fewer than 44 bytes the reads
  // below would run past the buffer.
  if (bytes.size() < 44) return std::nullopt;
  const auto u32 = [&](std::size_t at) {
    // The top byte is widened to unsigned before its shift, as 128 or more moved up by 24 bits
    // does not fit a signed int.
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                      static_cast<std::uint32_t>(bytes[at + 3]) << 24);
  };
  const auto u16 = [&](std::size_t at) { return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8); };
  const auto text = [&](std::size_t at) { return std::string(bytes.begin() + at, bytes.begin() + at + 4); };
  WavProbe probe;
  probe.fileSize = bytes.size();
  probe.riff = text(0);
  probe.riffSize = u32(4);
  probe.wave = text(8);
  probe.fmt = text(12);
  probe.fmtSize = u32(16);
  probe.format = u16(20);
  probe.channels = u16(22);
  probe.sampleRate = u32(24);
  probe.byteRate = u32(28);
  probe.blockAlign = u16(32);
  probe.bits = u16(34);
  probe.data = text(36);
  probe.dataSize = u32(40);
  // Samples run to the end of the buffer, whatever dataSize says; an odd last byte is dropped.
  for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) probe.samples.push_back(static_cast<std::int16_t>(u16(at)));
  return probe;
}

inline std::optional<WavProbe> ProbeWavFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return ProbeWav(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {}));
}

}  // namespace tarvolo::sound::testing
