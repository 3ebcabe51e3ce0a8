#pragma once
// Engine.IO v4 packets over the WebSocket transport: one text frame is one packet, a type digit followed by
// its data. Binary frames are refused: nothing in Tarvolo sends raw bytes.

#include "common/protocol/ProtocolError.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarvolo {

enum class EngineIoPacketType : char {
  Open = '0',
  Close = '1',
  Ping = '2',
  Pong = '3',
  Message = '4',
  Upgrade = '5',
  Noop = '6',
};

enum class FrameKind { Text, Binary };

// The open packet's fields; the times are in milliseconds.
struct EngineIoHandshake {
  std::string sid;
  std::vector<std::string> upgrades;
  std::int64_t pingInterval = 25000;
  std::int64_t pingTimeout = 20000;
  std::int64_t maxPayload = 1000000;
};

struct EngineIoPacket {
  EngineIoPacketType type = EngineIoPacketType::Noop;
  // What follows the type digit: a message's text, a ping's or pong's "probe", the open packet's JSON.
  std::string data;
  // Set on an open packet, whose JSON has been checked.
  std::optional<EngineIoHandshake> handshake;
};

std::variant<EngineIoPacket, ProtocolError> DecodeEngineIoFrame(std::string_view frame,
                                                                 FrameKind kind = FrameKind::Text);

// The type digit followed by the data.
std::string EncodeEngineIoPacket(EngineIoPacketType type, std::string_view data = {});

// `0{"sid":…,"upgrades":[…],"pingInterval":…,"pingTimeout":…,"maxPayload":…}`
std::string EncodeEngineIoOpen(const EngineIoHandshake& handshake);

}  // namespace tarvolo
