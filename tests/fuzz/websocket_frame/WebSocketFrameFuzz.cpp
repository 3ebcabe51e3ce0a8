// Client bytes after the WebSocket upgrade, read frame by frame as a link reads them: the header, its checks,
// the payload's mask, the gathering of fragmented messages. A frame that passes the checks fits the payload
// limit, and a server frame of the payload reads back whole.

#include "server/transport/WebSocketFrame.h"
#include "tests/fuzz/FuzzCheck.h"

#include <string>

namespace {

constexpr std::size_t kMaxPayload = 4096;  // small, so that the fuzzer reaches the limit

void RequireServerFrameReadsBack(tarvolo::server::WebSocketOpcode opcode, std::string_view payload) {
  using namespace tarvolo;
  std::string out;
  server::AppendServerFrame(out, opcode, payload);
  const auto header = server::ReadFrameHeader(out);
  fuzz::Require(header && header->fin && !header->masked && !header->reservedBits, "a server frame reads back");
  fuzz::Require(header->opcode == static_cast<std::uint8_t>(opcode), "with its opcode");
  fuzz::Require(header->payloadBytes == payload.size() && header->headerBytes + payload.size() == out.size(),
                "and its whole payload");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvolo;
  std::string bytes(fuzz::TextOf(data, size));
  std::string message;
  bool inMessage = false;
  std::size_t used = 0;
  while (true) {
    const auto header = server::ReadFrameHeader(std::string_view(bytes).substr(used));
    if (!header) break;
    fuzz::Require(header->headerBytes >= 2 && header->headerBytes <= 14, "a header takes 2 to 14 bytes");
    fuzz::Require(header->headerBytes <= bytes.size() - used, "a header lies within the bytes read");
    if (server::CheckClientFrame(*header, inMessage, message.size(), kMaxPayload)) break;
    const bool control = server::IsControlOpcode(header->opcode);
    fuzz::Require(header->payloadBytes <= (control ? server::kMaxControlPayload : kMaxPayload - message.size()),
                  "a frame that passes fits the limit");
    const auto payloadBytes = static_cast<std::size_t>(header->payloadBytes);
    if (bytes.size() - used - header->headerBytes < payloadBytes) break;
    char* payload = bytes.data() + used + header->headerBytes;
    server::Unmask(payload, payloadBytes, header->mask);
    const std::string_view text(payload, payloadBytes);
    if (header->opcode == static_cast<std::uint8_t>(server::WebSocketOpcode::Close)) {
      server::CloseCodeOf(text);
      break;
    }
    if (!control) {
      if (header->opcode != 0) message.clear();
      message.append(text);
      inMessage = !header->fin;
      fuzz::Require(message.size() <= kMaxPayload, "a message stays within the limit");
      if (header->fin) {
        RequireServerFrameReadsBack(server::WebSocketOpcode::Text, message);
        message.clear();
      }
    } else {
      RequireServerFrameReadsBack(server::WebSocketOpcode::Pong, text);
    }
    used += header->headerBytes + payloadBytes;
  }
  return 0;
}
