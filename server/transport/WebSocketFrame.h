#pragma once
// WebSocket framing (RFC 6455) as the server speaks it: client frame headers read from the front of a
// byte buffer, the client's mask removed in place, and server frames (final, unmasked) appended to an
// output buffer, so that many frames can leave in one write.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvolo::server {

enum class WebSocketOpcode : std::uint8_t {
  Continuation = 0x0,
  Text = 0x1,
  Binary = 0x2,
  Close = 0x8,
  Ping = 0x9,
  Pong = 0xA,
};

struct WebSocketFrameHeader {
  bool fin = false;
  bool reservedBits = false;  // any of RSV1 to RSV3: no extension is negotiated, so always an error
  std::uint8_t opcode = 0;
  bool masked = false;
  std::array<std::uint8_t, 4> mask{};
  std::uint64_t payloadBytes = 0;
  std::size_t headerBytes = 0;
};

// The header at the front of `bytes`, or nothing while more bytes are needed to know it.
std::optional<WebSocketFrameHeader> ReadFrameHeader(std::string_view bytes);

bool IsControlOpcode(std::uint8_t opcode);
bool IsKnownOpcode(std::uint8_t opcode);

// The longest payload a control frame may carry.
inline constexpr std::size_t kMaxControlPayload = 125;

// Why a client's frame is refused: it breaks the protocol (`problem` says how), or, with no problem, its
// payload would take the message past the payload limit.
struct FrameRefusal {
  const char* problem = nullptr;
};

// Checks a client's frame header before its payload is touched. `messageBytes` of a fragmented message are
// gathered already when `inMessage`. A frame that passes carries at most kMaxControlPayload bytes (control
// frames) or maxPayload - messageBytes bytes (the others), so its length fits any size arithmetic.
std::optional<FrameRefusal> CheckClientFrame(const WebSocketFrameHeader& header, bool inMessage,
                                             std::size_t messageBytes, std::size_t maxPayload);

// Removes the client's mask from a whole payload, in place.
void Unmask(char* payload, std::size_t size, const std::array<std::uint8_t, 4>& mask);

// Appends one final, unmasked frame: its header, then the payload.
void AppendServerFrame(std::string& out, WebSocketOpcode opcode, std::string_view payload);
// A close frame's payload: the status code, big-endian.
std::string ClosePayload(std::uint16_t code);
// The status code a close frame's payload carries, or 1005 (no status) when it carries none.
std::uint16_t CloseCodeOf(std::string_view payload);

// Sec-WebSocket-Accept for the client's Sec-WebSocket-Key.
std::string WebSocketAcceptKey(std::string_view clientKey);

}  // namespace tarvolo::server
