// Socket.IO packets as they arrive inside Engine.IO message packets. A decoded packet has the shape its type
// promises, and its encoding decodes to the same packet (the same JSON values: -0 comes back as 0).

#include "common/protocol/SocketIoPacket.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvolo;
  const auto decoded = DecodeSocketIoPacket(fuzz::TextOf(data, size));
  const auto* packet = std::get_if<SocketIoPacket>(&decoded);
  if (packet == nullptr) return 0;
  if (packet->type == SocketIoPacketType::Event) {
    fuzz::Require(packet->data.is_array() && !packet->data.empty() && packet->data[0].is_string(),
                  "an event is a list led by its name");
    fuzz::Require(!IsReservedEventName(EventNameOf(*packet)), "no event carries a reserved name");
    fuzz::Require(EventArgumentsOf(*packet).size() + 1 == packet->data.size(), "the arguments follow the name");
  }
  if (packet->type == SocketIoPacketType::Ack) fuzz::Require(packet->data.is_array(), "an ACK carries a list");
  const auto again = DecodeSocketIoPacket(EncodeSocketIoPacket(*packet));
  const auto* twin = std::get_if<SocketIoPacket>(&again);
  fuzz::Require(twin != nullptr, "an encoded packet decodes");
  fuzz::Require(twin->type == packet->type && twin->nsp == packet->nsp && twin->id == packet->id &&
                    twin->data == packet->data,
                "an encoded packet decodes to itself");
  return 0;
}
