/*
 * Hashes bytes with OpenSSL's SHA-256 and writes the digest, or any other bytes, as hex text.
 */
#include "common/crypto/Digest.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace tarvolo {

std::string Sha256Hex(std::string_view bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("OpenSSL cannot provide SHA-256");
  }
  // The buffer fits OpenSSL's largest digest; only the 32 bytes reported in length are written
  // out, giving 64 digits.
  return LowerHex(std::span(digest.data(), length));
}

std::string LowerHex(std::span<const unsigned char> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * bytes.size());
  for (const unsigned char byte : bytes) {
    // The high half goes first: 0xAF becomes "af".
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0x0f]);
  }
  return hex;
}

}  // namespace tarvolo
