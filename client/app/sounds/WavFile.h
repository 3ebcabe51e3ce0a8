#pragma once
// 16-bit PCM WAV (RIFF) encoding of mono samples.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvolo::sound {

// The whole file: 44-byte header, then little-endian samples; values outside -1..1 are clamped.
std::vector<std::uint8_t> EncodeWav16(const std::vector<float>& samples, int sampleRate);

// Writes the encoded file; on failure returns the reason, on success an empty text.
std::string WriteWavFile(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate);

}  // namespace tarvolo::sound
