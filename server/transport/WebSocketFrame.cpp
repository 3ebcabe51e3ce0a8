/*
 * Translates between raw bytes and WebSocket frames, without any state of its own. For input the
 * caller parses a header with ReadFrameHeader, has CheckClientFrame judge it, waits for the whole
 * payload and then calls Unmask; the check has to come before any arithmetic on the 64-bit length.
 * For output AppendServerFrame writes header and payload behind whatever the buffer already holds.
 * The remaining functions deal with close codes and the handshake's accept key.
 */
#include "server/transport/WebSocketFrame.h"

#include "common/crypto/PayloadCipher.h"

#include <openssl/sha.h>

#include <algorithm>
#include <cstring>

namespace tarvolo::server {

namespace {
// Reserved by RFC 6455 to report a missing code; it must not be sent in a close frame.
constexpr std::uint16_t kNoStatus = 1005;
// Fixed by RFC 6455. Clients compute the same hash, so a different value would fail their
// handshake.
constexpr std::string_view kAcceptGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
}  // namespace

// For example 81 FE 01 2C and four mask bytes: final text frame, masked, length marker 126, so the
// length is 0x012C = 300 and headerBytes is 2 + 2 + 4 = 8. Lengths up to 125 sit in the second
// byte itself; marker 127 announces eight length bytes, big-endian.
std::optional<WebSocketFrameHeader> ReadFrameHeader(std::string_view bytes) {
  if (bytes.size() < 2) return std::nullopt;
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  WebSocketFrameHeader header;
  header.fin = (byte(0) & 0x80) != 0;
  header.reservedBits = (byte(0) & 0x70) != 0;
  header.opcode = byte(0) & 0x0F;
  header.masked = (byte(1) & 0x80) != 0;
  const std::uint8_t shortLength = byte(1) & 0x7F;
  std::size_t at = 2;
  if (shortLength == 126) {
    if (bytes.size() < at + 2) return std::nullopt;
    header.payloadBytes = (std::uint64_t{byte(2)} << 8) | byte(3);
    at += 2;
  } else if (shortLength == 127) {
    if (bytes.size() < at + 8) return std::nullopt;
    for (std::size_t i = 0; i < 8; ++i) header.payloadBytes = (header.payloadBytes << 8) | byte(at + i);
    at += 8;
  } else {
    header.payloadBytes = shortLength;
  }
  if (header.masked) {
    if (bytes.size() < at + 4) return std::nullopt;
    for (std::size_t i = 0; i < 4; ++i) header.mask[i] = byte(at + i);
    at += 4;
  }
  header.headerBytes = at;
  return header;
}

bool IsControlOpcode(std::uint8_t opcode) { return (opcode & 0x08) != 0; }

bool IsKnownOpcode(std::uint8_t opcode) { return opcode <= 0x2 || (opcode >= 0x8 && opcode <= 0xA); }

std::optional<FrameRefusal> CheckClientFrame(const WebSocketFrameHeader& header, bool inMessage,
                                             std::size_t messageBytes, std::size_t maxPayload) {
  if (header.reservedBits) return FrameRefusal{"reserved bits set"};
  if (!header.masked) return FrameRefusal{"unmasked client frame"};
  if (!IsKnownOpcode(header.opcode)) return FrameRefusal{"unknown WebSocket opcode"};
  const bool control = IsControlOpcode(header.opcode);
  // Control frames may arrive between the fragments of a message, so they are exempt from the
  // inMessage and room checks below but have to be whole and short.
  if (control && (!header.fin || header.payloadBytes > kMaxControlPayload)) {
    return FrameRefusal{"control frame fragmented or too long"};
  }
  if (header.opcode == static_cast<std::uint8_t>(WebSocketOpcode::Continuation) && !inMessage) {
    return FrameRefusal{"continuation without a message"};
  }
  if (!control && header.opcode != 0 && inMessage) return FrameRefusal{"new message inside a fragmented one"};
  // Compared as room left rather than as a sum: a 64-bit length added to the gathered bytes could wrap around.
  const std::size_t room = maxPayload - std::min(messageBytes, maxPayload);
  // With maxPayload 1000 and 900 bytes gathered the room is 100, so a frame of 101 bytes is
  // refused.
  if (!control && header.payloadBytes > room) return FrameRefusal{};
  return std::nullopt;
}

void Unmask(char* payload, std::size_t size, const std::array<std::uint8_t, 4>& mask) {
  // Eight bytes at a time, then the tail.
  std::uint64_t wide = 0;
  // Filled byte by byte in memory order, so the XOR below gives the same result on either
  // endianness.
  for (std::size_t i = 0; i < 8; ++i) reinterpret_cast<std::uint8_t*>(&wide)[i] = mask[i % 4];
  std::size_t i = 0;
  // memcpy because the payload may be unaligned. For 13 bytes this does one chunk and leaves i at
  // 8, a multiple of 4, so the tail goes on with the right mask byte.
  for (; i + 8 <= size; i += 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, payload + i, 8);
    chunk ^= wide;
    std::memcpy(payload + i, &chunk, 8);
  }
  for (; i < size; ++i) payload[i] = static_cast<char>(static_cast<std::uint8_t>(payload[i]) ^ mask[i % 4]);
}

void AppendServerFrame(std::string& out, WebSocketOpcode opcode, std::string_view payload) {
  // The longest header is 2 bytes plus an 8-byte length; server frames carry no mask.
  char header[10];
  std::size_t length = 0;
  header[length++] = static_cast<char>(0x80 | static_cast<std::uint8_t>(opcode));
  const std::uint64_t size = payload.size();
  // The shortest length form that fits: 125 bytes take a 2-byte header, 300 take 126, 01, 2C, and
  // 65536 needs the 8-byte form.
  if (size < 126) {
    header[length++] = static_cast<char>(size);
  } else if (size <= 0xFFFF) {
    header[length++] = 126;
    header[length++] = static_cast<char>(size >> 8);
    header[length++] = static_cast<char>(size & 0xFF);
  } else {
    header[length++] = 127;
    for (int shift = 56; shift >= 0; shift -= 8) header[length++] = static_cast<char>((size >> shift) & 0xFF);
  }
  out.append(header, length);
  out.append(payload);
}

// 1001 is 0x03E9 and becomes the bytes 03 E9.
std::string ClosePayload(std::uint16_t code) {
  return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

std::uint16_t CloseCodeOf(std::string_view payload) {
  if (payload.size() < 2) return kNoStatus;
  return static_cast<std::uint16_t>((static_cast<std::uint8_t>(payload[0]) << 8) | static_cast<std::uint8_t>(payload[1]));
}

// Hashes the key's text as the client sent it, not its decoded bytes.
std::string WebSocketAcceptKey(std::string_view clientKey) {
  std::string text(clientKey);
  text += kAcceptGuid;
  unsigned char digest[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  return EncodeBase64(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

}  // namespace tarvolo::server
