/*
 * Hashes bytes with OpenSSL's SHA-256 and returns the digest as lower-case hex.
 */
#include "common/crypto/Sha256.h"

#include <openssl/evp.h>

#include <array>
#include <fmt/format.h>

namespace tarvolo {

std::string Sha256Hex(std::string_view bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
  std::string hex;
  hex.reserve(length * 2);
  // The width of two keeps leading zeros, so 0x0a gives "0a".
  for (unsigned int i = 0; i < length; ++i) fmt::format_to(std::back_inserter(hex), "{:02x}", digest[i]);
  return hex;
}

}  // namespace tarvolo
