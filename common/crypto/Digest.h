#pragma once
// Message digests shared by both ends of the wire.

#include <span>
#include <string>
#include <string_view>

namespace tarvolo {

// Lower-case hex SHA-256 of the bytes.
std::string Sha256Hex(std::string_view bytes);
// Lower-case hex of the bytes, two digits each.
std::string LowerHex(std::span<const unsigned char> bytes);

}  // namespace tarvolo
