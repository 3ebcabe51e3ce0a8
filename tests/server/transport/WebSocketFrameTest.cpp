// The WebSocket framing the links speak: header lengths, the client mask, close codes, the accept key.

#include "server/transport/WebSocketFrame.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tarvolo::server {
namespace {

// The sizes sit on both sides of the points where the header grows, 125/126 and 65535/65536, plus
// the empty payload. Writer and reader are run against each other, so the fixed header sizes below
// are what pins the wire form if both changed together.
TEST(WebSocketFrameTest, ServerFramesOfEveryLengthFormReadBackWhole) {
  for (const std::size_t size : {0u, 1u, 125u, 126u, 65535u, 65536u, 100000u}) {
    SCOPED_TRACE(size);
    const std::string payload(size, 'p');
    std::string out = "x";  // appended, not overwritten
    AppendServerFrame(out, WebSocketOpcode::Text, payload);
    // Skips the seeded "x". The view points into out, so out must not change while frame is in
    // use.
    const std::string_view frame = std::string_view(out).substr(1);
    const auto header = ReadFrameHeader(frame);
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->fin);
    EXPECT_FALSE(header->masked);
    EXPECT_FALSE(header->reservedBits);
    EXPECT_EQ(header->opcode, 0x1);
    EXPECT_EQ(header->payloadBytes, size);
    // Two base bytes, plus a 16-bit length from 126 or a 64-bit length from 65536. An unmasked
    // frame adds no mask bytes.
    EXPECT_EQ(header->headerBytes, size < 126 ? 2u : size <= 65535 ? 4u : 10u);
    EXPECT_EQ(frame.substr(header->headerBytes), payload);
  }
}

TEST(WebSocketFrameTest, AHeaderCutShortAsksForMoreBytes) {
  // A masked client text frame of 300 bytes: 2 bytes, a 16-bit length, then the 4-byte mask.
  const std::string header = std::string("\x81\xFE\x01\x2C", 4) + "MASK";
  // Cuts of 4 to 7 bytes already hold the full length but not the whole mask, and must still give
  // no header.
  for (std::size_t cut = 0; cut < header.size(); ++cut) EXPECT_FALSE(ReadFrameHeader(header.substr(0, cut))) << cut;
  const auto whole = ReadFrameHeader(header);
  ASSERT_TRUE(whole);
  EXPECT_TRUE(whole->masked);
  // 0x012C is 300. None of those payload bytes are present, so a header is readable before its
  // payload arrives.
  EXPECT_EQ(whole->payloadBytes, 300u);
  EXPECT_EQ(whole->headerBytes, 8u);
  EXPECT_EQ(whole->mask[0], 'M');
  // 0xC1 is fin (0x80), one reserved bit (0x40) and opcode 1. The reader only reports the bit;
  // CheckClientFrame refuses it.
  EXPECT_TRUE(ReadFrameHeader(std::string("\xC1\x00", 2))->reservedBits);
}

TEST(WebSocketFrameTest, TheClientMaskComesOffEveryPayloadLength) {
  // RFC 6455, 5.7: a masked "Hello".
  const std::string masked("\x81\x85\x37\xfa\x21\x3d\x7f\x9f\x4d\x51\x58", 11);
  const auto header = ReadFrameHeader(masked);
  ASSERT_TRUE(header);
  std::string payload = masked.substr(header->headerBytes);
  Unmask(payload.data(), payload.size(), header->mask);
  EXPECT_EQ(payload, "Hello");

  // Lengths around the eight-byte steps agree with masking byte by byte.
  const std::array<std::uint8_t, 4> mask{0x12, 0x34, 0x56, 0x78};
  // Sizes 0 to 39 reach four full eight-byte steps with every remainder from 0 to 7.
  for (std::size_t size = 0; size < 40; ++size) {
    std::string plain;
    for (std::size_t i = 0; i < size; ++i) plain.push_back(static_cast<char>('a' + i % 26));
    std::string data = plain;
    // XOR undoes itself, so masking here by i % 4 must be cancelled exactly by Unmask.
    for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<char>(static_cast<std::uint8_t>(data[i]) ^ mask[i % 4]);
    Unmask(data.data(), data.size(), mask);
    EXPECT_EQ(data, plain) << size;
  }
}

TEST(WebSocketFrameTest, ClientFramesAreCheckedBeforeTheirPayloadIsTouched) {
  const auto header = [](std::uint8_t opcode, std::uint64_t bytes, bool fin = true) {
    WebSocketFrameHeader made;
    made.fin = fin;
    made.opcode = opcode;
    made.masked = true;
    made.payloadBytes = bytes;
    return made;
  };
  WebSocketFrameHeader unmasked = header(0x1, 5);
  unmasked.masked = false;
  WebSocketFrameHeader reserved = header(0x1, 5);
  reserved.reservedBits = true;
  struct Case {
    const char* name;
    WebSocketFrameHeader frame;
    bool inMessage;
    // Payload bytes already collected from earlier fragments, which count towards the limit.
    std::size_t gathered;
    std::optional<std::string> refusal;  // "" for too big
  };
  // With the limit of 1000, 600 gathered leaves room for 400. The wrapping case has length 2^64 -
  // 600, so adding 600 gives 0 and a check on the plain sum would accept it. The 125-byte ping
  // passes with 1000 gathered because control frames don't count towards the message.
  const Case cases[] = {
      {"text within the limit", header(0x1, 1000), false, 0, std::nullopt},
      {"text one over", header(0x1, 1001), false, 0, ""},
      {"continuation filling the limit", header(0x0, 400), true, 600, std::nullopt},
      {"continuation one over", header(0x0, 401), true, 600, ""},
      {"continuation wrapping around", header(0x0, ~std::uint64_t{0} - 599), true, 600, ""},
      {"largest length", header(0x1, ~std::uint64_t{0}), false, 0, ""},
      {"ping of 125 bytes inside a message", header(0x9, 125), true, 1000, std::nullopt},
      {"ping of 126 bytes", header(0x9, 126), false, 0, "control frame fragmented or too long"},
      {"fragmented ping", header(0x9, 1, false), false, 0, "control frame fragmented or too long"},
      {"unmasked", unmasked, false, 0, "unmasked client frame"},
      {"reserved bits", reserved, false, 0, "reserved bits set"},
      {"opcode 3", header(0x3, 0), false, 0, "unknown WebSocket opcode"},
      {"continuation without a message", header(0x0, 1), false, 0, "continuation without a message"},
      {"text inside a message", header(0x1, 1), true, 10, "new message inside a fragmented one"},
  };
  for (const auto& c : cases) {
    const auto refusal = CheckClientFrame(c.frame, c.inMessage, c.gathered, 1000);
    // Must be an ASSERT: a mismatch would otherwise let the code below dereference an empty
    // c.refusal.
    ASSERT_EQ(refusal.has_value(), c.refusal.has_value()) << c.name;
    if (refusal) {
      // A null problem is how too big is reported. It becomes "" because a std::string can't be
      // compared with a null pointer.
      EXPECT_EQ(refusal->problem == nullptr ? "" : refusal->problem, *c.refusal) << c.name;
    }
  }
}

TEST(WebSocketFrameTest, OpcodesCloseCodesAndTheAcceptKey) {
  for (std::uint8_t opcode = 0; opcode < 16; ++opcode) {
    const bool known = opcode <= 2 || (opcode >= 8 && opcode <= 10);
    EXPECT_EQ(IsKnownOpcode(opcode), known) << int(opcode);
    // Opcodes 11 to 15 are control yet unknown, so neither check can stand in for the other.
    EXPECT_EQ(IsControlOpcode(opcode), opcode >= 8) << int(opcode);
  }
  EXPECT_EQ(CloseCodeOf(ClosePayload(1001)), 1001);
  // Text after the two code bytes doesn't affect the code read back.
  EXPECT_EQ(CloseCodeOf(ClosePayload(4000) + "reason"), 4000);
  EXPECT_EQ(CloseCodeOf(""), 1005) << "no status";
  // RFC 6455, 1.3.
  EXPECT_EQ(WebSocketAcceptKey("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

}  // namespace
}  // namespace tarvolo::server
