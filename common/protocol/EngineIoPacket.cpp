/*
 * Turns WebSocket text frames into checked packets and packets back into frames. Decoding checks
 * the frame's kind, its length and its first byte in that order, then keeps the rest as data; an
 * open packet's data goes on through DecodeHandshake, whose first error becomes the result for the
 * whole frame. Encoding runs none of these checks, so a handshake with an empty sid is printed
 * although decoding would refuse it.
 */
#include "common/protocol/EngineIoPacket.h"

#include "common/protocol/JsonText.h"

#include <limits>

namespace tarvolo {

namespace {

using nlohmann::ordered_json;

constexpr std::int64_t kLongestMilliseconds = std::numeric_limits<std::int32_t>::max();

bool IsPacketType(char c) { return c >= '0' && c <= '6'; }

// A whole number from 1 to kLongestMilliseconds, so that the timers built from it cannot overflow.
std::optional<std::int64_t> PositiveField(const ordered_json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  // An unsigned value above the signed range turns negative here, 18446744073709551615 into -1, so
  // the lower bound refuses it as well.
  const auto value = it->get<std::int64_t>();
  if (value < 1 || value > kLongestMilliseconds) return std::nullopt;
  return value;
}

std::variant<EngineIoHandshake, ProtocolError> DecodeHandshake(std::string_view text) {
  const auto json = ParseJsonText(text);
  if (!json || !json->is_object()) return ProtocolError{"open packet without a JSON object"};
  EngineIoHandshake handshake;
  const auto sid = json->find("sid");
  if (sid == json->end() || !sid->is_string() || sid->get_ref<const std::string&>().empty()) {
    return ProtocolError{"open packet without a sid"};
  }
  handshake.sid = sid->get<std::string>();
  // A missing list leaves upgrades empty; a list with one bad entry fails the whole handshake.
  if (const auto upgrades = json->find("upgrades"); upgrades != json->end()) {
    if (!upgrades->is_array()) return ProtocolError{"open packet with upgrades that are not a list"};
    for (const auto& upgrade : *upgrades) {
      if (!upgrade.is_string()) return ProtocolError{"open packet with an upgrade that is not a name"};
      handshake.upgrades.push_back(upgrade.get<std::string>());
    }
  }
  const auto interval = PositiveField(*json, "pingInterval");
  const auto timeout = PositiveField(*json, "pingTimeout");
  // Both times are required: the defaults in EngineIoHandshake do not stand in for a missing
  // field.
  if (!interval || !timeout) return ProtocolError{"open packet without a usable pingInterval and pingTimeout"};
  handshake.pingInterval = *interval;
  handshake.pingTimeout = *timeout;
  // A missing maxPayload keeps the default of 1000000, but one that is present must pass the
  // check, so null or 0 is an error.
  if (json->contains("maxPayload")) {
    const auto maxPayload = PositiveField(*json, "maxPayload");
    if (!maxPayload) return ProtocolError{"open packet with an unusable maxPayload"};
    handshake.maxPayload = *maxPayload;
  }
  return handshake;
}

}  // namespace

std::variant<EngineIoPacket, ProtocolError> DecodeEngineIoFrame(std::string_view frame, FrameKind kind) {
  if (kind == FrameKind::Binary) return ProtocolError{"binary frames are not supported"};
  if (frame.empty()) return ProtocolError{"empty frame"};
  if (!IsPacketType(frame.front())) return ProtocolError{"unknown Engine.IO packet type"};
  EngineIoPacket packet;
  // The cast needs no table, since the enumerators' values are the very digit characters that
  // IsPacketType has just let through.
  packet.type = static_cast<EngineIoPacketType>(frame.front());
  packet.data = std::string(frame.substr(1));
  if (packet.type == EngineIoPacketType::Open) {
    auto handshake = DecodeHandshake(packet.data);
    if (auto* error = std::get_if<ProtocolError>(&handshake)) return std::move(*error);
    packet.handshake = std::move(std::get<EngineIoHandshake>(handshake));
  }
  return packet;
}

std::string EncodeEngineIoPacket(EngineIoPacketType type, std::string_view data) {
  std::string frame;
  frame.reserve(data.size() + 1);
  frame += static_cast<char>(type);
  frame += data;
  return frame;
}

std::string EncodeEngineIoOpen(const EngineIoHandshake& handshake) {
  ordered_json json;
  json["sid"] = handshake.sid;
  json["upgrades"] = handshake.upgrades;
  json["pingInterval"] = handshake.pingInterval;
  json["pingTimeout"] = handshake.pingTimeout;
  json["maxPayload"] = handshake.maxPayload;
  return EncodeEngineIoPacket(EngineIoPacketType::Open, PrintJsonText(json));
}

}  // namespace tarvolo
