#pragma once
// Socket.IO v5 packets, carried in Engine.IO message packets:
// `<type>[<namespace>,][<ack id>][JSON]`, the namespace "/" left out. Binary packets are refused.

#include "common/protocol/ProtocolError.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tarvolo {

enum class SocketIoPacketType : char {
  Connect = '0',
  Disconnect = '1',
  Event = '2',
  Ack = '3',
  ConnectError = '4',
  BinaryEvent = '5',
  BinaryAck = '6',
};

struct SocketIoPacket {
  SocketIoPacketType type = SocketIoPacketType::Event;
  std::string nsp = "/";
  std::optional<std::uint64_t> id;
  // Null when the packet carries no JSON. A decoded packet's data always has the shape its type needs:
  // CONNECT an object or nothing, DISCONNECT nothing, EVENT a list led by its name, ACK a list,
  // CONNECT_ERROR an object or a text.
  nlohmann::ordered_json data;
};

// The names the protocol keeps for itself; no event may carry them.
bool IsReservedEventName(std::string_view name);

// Decodes the text of an Engine.IO message packet (what follows its "4").
std::variant<SocketIoPacket, ProtocolError> DecodeSocketIoPacket(std::string_view text);

// The packet's text, to be sent inside an Engine.IO message packet.
std::string EncodeSocketIoPacket(const SocketIoPacket& packet);

// The whole WebSocket frame: "4" followed by the packet's text.
std::string EncodeSocketIoFrame(const SocketIoPacket& packet);

SocketIoPacket MakeConnectPacket(nlohmann::ordered_json auth, std::string nsp = "/");
// The arguments are a JSON list; any other value is taken as the one argument.
SocketIoPacket MakeEventPacket(std::string_view name, const nlohmann::ordered_json& arguments,
                               std::optional<std::uint64_t> ackId = std::nullopt, std::string nsp = "/");
SocketIoPacket MakeAckPacket(std::uint64_t ackId, nlohmann::ordered_json arguments, std::string nsp = "/");

// Of a decoded EVENT: its name, and the list of its arguments after the name.
std::string_view EventNameOf(const SocketIoPacket& event);
nlohmann::ordered_json EventArgumentsOf(const SocketIoPacket& event);

}  // namespace tarvolo
