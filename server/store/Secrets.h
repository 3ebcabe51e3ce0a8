#pragma once
// Random secrets for access tokens and one-time codes (their digests: common/crypto/Digest.h).

#include <cstddef>
#include <string>

namespace tarvolo::server {

// Lower-case hex of the given number of bytes from the system's cryptographic generator.
std::string RandomHex(std::size_t bytes);
// A code of the given number of decimal digits from the cryptographic generator, leading zeros kept.
std::string RandomDigits(std::size_t digits);

}  // namespace tarvolo::server
