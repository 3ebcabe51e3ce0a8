#pragma once
// Random secrets and their digests, for access tokens and one-time codes.

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvolo::server {

// Lower-case hex SHA-256 of the bytes.
std::string Sha256Hex(std::string_view bytes);
// Lower-case hex of the given number of bytes from the system's cryptographic generator.
std::string RandomHex(std::size_t bytes);
// A code of the given number of decimal digits from the cryptographic generator, leading zeros kept.
std::string RandomDigits(std::size_t digits);

}  // namespace tarvolo::server
