/*
 * Converts between Socket.IO packet texts and SocketIoPacket values. Decoding eats the text from
 * the left, type, namespace, ack id, then JSON, and at the end CheckPayload compares the payload
 * with what the type needs. The Make functions build packets and the encoders print them, but
 * neither run CheckPayload, so an EVENT with a reserved name can be built and printed although
 * decoding would refuse it. Throughout, null data in a packet stands for no payload.
 */
#include "common/protocol/SocketIoPacket.h"

#include "common/protocol/EngineIoPacket.h"
#include "common/protocol/JsonText.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace tarvolo {

namespace {

using nlohmann::ordered_json;

constexpr std::array<std::string_view, 6> kReservedEventNames = {
    "connect", "connect_error", "disconnect", "disconnecting", "newListener", "removeListener"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Gives nothing when the payload fits the type, otherwise the reason why it does not.
std::optional<ProtocolError> CheckPayload(const SocketIoPacket& packet) {
  const ordered_json& data = packet.data;
  switch (packet.type) {
    case SocketIoPacketType::Connect:
      if (data.is_null() || data.is_object()) return std::nullopt;
      return ProtocolError{"CONNECT payload is not an object"};
    case SocketIoPacketType::Disconnect:
      if (data.is_null()) return std::nullopt;
      return ProtocolError{"DISCONNECT with a payload"};
    case SocketIoPacketType::Event:
      // The order of the tests matters: front() may be called only once the list is known to have
      // a member.
      if (!data.is_array() || data.empty() || !data.front().is_string()) {
        return ProtocolError{"EVENT payload is not a list led by a name"};
      }
      if (IsReservedEventName(data.front().get_ref<const std::string&>())) {
        return ProtocolError{"EVENT with a reserved name"};
      }
      return std::nullopt;
    case SocketIoPacketType::Ack:
      if (!packet.id) return ProtocolError{"ACK without an id"};
      if (!data.is_array()) return ProtocolError{"ACK payload is not a list"};
      return std::nullopt;
    case SocketIoPacketType::ConnectError:
      if (data.is_string() || data.is_object()) return std::nullopt;
      return ProtocolError{"CONNECT_ERROR payload is neither an object nor a text"};
    case SocketIoPacketType::BinaryEvent:
    case SocketIoPacketType::BinaryAck:
      break;
  }
  return ProtocolError{"binary packets are not supported"};
}

}  // namespace

// The comparison is exact, so "Connect" with a capital is not reserved.
bool IsReservedEventName(std::string_view name) {
  return std::find(kReservedEventNames.begin(), kReservedEventNames.end(), name) != kReservedEventNames.end();
}

std::variant<SocketIoPacket, ProtocolError> DecodeSocketIoPacket(std::string_view text) {
  if (text.empty() || text.front() < '0' || text.front() > '6') {
    return ProtocolError{"unknown Socket.IO packet type"};
  }
  SocketIoPacket packet;
  packet.type = static_cast<SocketIoPacketType>(text.front());
  if (packet.type == SocketIoPacketType::BinaryEvent || packet.type == SocketIoPacketType::BinaryAck) {
    return ProtocolError{"binary packets are not supported"};
  }
  std::string_view rest = text.substr(1);

  if (!rest.empty() && rest.front() == '/') {
    // In 2/chat,12["hi",1] the namespace is /chat, the id 12 and the payload the list. Without a
    // comma, as in 0/chat, the whole rest is the namespace and nothing is left to read.
    const auto comma = rest.find(',');
    packet.nsp = std::string(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
  }

  // Leading digits are taken for the id before JSON is tried, so a payload can never begin with a
  // digit.
  const auto digits = static_cast<std::size_t>(std::find_if_not(rest.begin(), rest.end(), IsDigit) - rest.begin());
  if (digits > 0) {
    std::uint64_t id = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + digits, id);
    // The largest id is 18446744073709551615; one more is refused rather than wrapped round to 0.
    if (error != std::errc{} || end != rest.data() + digits) return ProtocolError{"ack id out of range"};
    packet.id = id;
    rest = rest.substr(digits);
  }

  if (!rest.empty()) {
    auto data = ParseJsonText(rest);
    if (!data) return ProtocolError{"payload is not JSON"};
    // A written null would look the same as a missing payload, and 0null would then pass as a
    // plain CONNECT.
    if (data->is_null()) return ProtocolError{"null payload"};
    packet.data = std::move(*data);
  }
  if (auto error = CheckPayload(packet)) return std::move(*error);
  return packet;
}

std::string EncodeSocketIoPacket(const SocketIoPacket& packet) {
  std::string text(1, static_cast<char>(packet.type));
  if (packet.type == SocketIoPacketType::BinaryEvent || packet.type == SocketIoPacketType::BinaryAck) {
    // The binary types carry a count of attachments and a dash right after the type digit; the
    // count written here is always 0.
    text += "0-";
  }
  // Decoding leaves nsp at its default "/" when the text names none, so leaving it out loses
  // nothing.
  if (!packet.nsp.empty() && packet.nsp != "/") {
    text += packet.nsp;
    text += ',';
  }
  if (packet.id) text += std::to_string(*packet.id);
  if (!packet.data.is_null()) text += PrintJsonText(packet.data);
  return text;
}

std::string EncodeSocketIoFrame(const SocketIoPacket& packet) {
  return EncodeEngineIoPacket(EngineIoPacketType::Message, EncodeSocketIoPacket(packet));
}

SocketIoPacket MakeConnectPacket(ordered_json auth, std::string nsp) {
  return SocketIoPacket{SocketIoPacketType::Connect, std::move(nsp), std::nullopt, std::move(auth)};
}

SocketIoPacket MakeEventPacket(std::string_view name, const ordered_json& arguments,
                               std::optional<std::uint64_t> ackId, std::string nsp) {
  ordered_json data = ordered_json::array();
  data.push_back(name);
  // A list is spread out: "hi" with [1,2] gives ["hi",1,2]. A single argument that is itself a
  // list must be wrapped, as [[1,2]]. Null counts as a value and gives ["hi",null], so an event
  // without arguments needs an empty list.
  if (arguments.is_array()) {
    data.insert(data.end(), arguments.begin(), arguments.end());
  } else {
    data.push_back(arguments);
  }
  return SocketIoPacket{SocketIoPacketType::Event, std::move(nsp), ackId, std::move(data)};
}

SocketIoPacket MakeAckPacket(std::uint64_t ackId, ordered_json arguments, std::string nsp) {
  // As with events, null becomes [null]. The result is always a list, which is the shape
  // CheckPayload asks of an ACK.
  if (!arguments.is_array()) arguments = ordered_json::array({std::move(arguments)});
  return SocketIoPacket{SocketIoPacketType::Ack, std::move(nsp), ackId, std::move(arguments)};
}

// The view points into the packet's own data, so it is good only while the packet lives and its
// data is unchanged. It is empty when the data is not a list led by a text.
std::string_view EventNameOf(const SocketIoPacket& event) {
  if (!event.data.is_array() || event.data.empty() || !event.data.front().is_string()) return {};
  return event.data.front().get_ref<const std::string&>();
}

ordered_json EventArgumentsOf(const SocketIoPacket& event) {
  ordered_json arguments = ordered_json::array();
  // begin() + 1 exists only in a list with at least one member; for other data the result is an
  // empty list.
  if (event.data.is_array() && !event.data.empty()) {
    arguments.insert(arguments.end(), event.data.begin() + 1, event.data.end());
  }
  return arguments;
}

}  // namespace tarvolo
