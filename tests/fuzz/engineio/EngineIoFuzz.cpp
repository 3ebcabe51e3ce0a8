// Engine.IO frames as the server's WebSocket links read them; a message packet's data goes on to the
// Socket.IO decoder, as it does on a link. A decoded packet encodes back to its frame, and a decoded open
// packet's handshake survives its own encoding.

#include "common/protocol/EngineIoPacket.h"
#include "common/protocol/SocketIoPacket.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvolo;
  const std::string_view frame = fuzz::TextOf(data, size);
  fuzz::Require(std::holds_alternative<ProtocolError>(DecodeEngineIoFrame(frame, FrameKind::Binary)),
                "binary frames are refused");
  const auto decoded = DecodeEngineIoFrame(frame);
  const auto* packet = std::get_if<EngineIoPacket>(&decoded);
  if (packet == nullptr) return 0;
  if (packet->type == EngineIoPacketType::Message) DecodeSocketIoPacket(packet->data);
  if (packet->type != EngineIoPacketType::Open) {
    fuzz::Require(EncodeEngineIoPacket(packet->type, packet->data) == frame, "a packet encodes back to its frame");
    return 0;
  }
  fuzz::Require(packet->handshake.has_value(), "an open packet has its handshake");
  const auto again = DecodeEngineIoFrame(EncodeEngineIoOpen(*packet->handshake));
  const auto* reopened = std::get_if<EngineIoPacket>(&again);
  fuzz::Require(reopened != nullptr && reopened->handshake.has_value(), "an encoded open packet decodes");
  const auto& a = *packet->handshake;
  const auto& b = *reopened->handshake;
  fuzz::Require(a.sid == b.sid && a.upgrades == b.upgrades && a.pingInterval == b.pingInterval &&
                    a.pingTimeout == b.pingTimeout && a.maxPayload == b.maxPayload,
                "the handshake survives its encoding");
  return 0;
}
