/*
 * Checks the framing of Engine.IO packets in both directions. A frame is one type digit followed
 * by data; decoding gives either a packet or a ProtocolError, and the open packet also carries a
 * parsed handshake. Encoding is compared character by character, because the other end reads these
 * exact texts. One sample open frame serves both directions, so decoder and encoder are held to
 * the same form.
 */
#include "common/protocol/EngineIoPacket.h"

#include <gtest/gtest.h>

namespace tarvolo {
namespace {

// The encoder has to reproduce this text exactly, so key order and the lack of spaces matter here.
constexpr std::string_view kOpenFrame =
    R"(0{"sid":"lv_VI97HAXpY6yYWAAAC","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})";

// Gives the empty string for a decoded packet, so the refusal test also demands that each error
// has a text.
std::string ErrorOf(const std::variant<EngineIoPacket, ProtocolError>& result) {
  const auto* error = std::get_if<ProtocolError>(&result);
  return error ? error->text : "";
}

TEST(EngineIoPacket, DecodesEveryPacketTypeWithItsData) {
  struct Case {
    std::string_view frame;
    EngineIoPacketType type;
    std::string_view data;
  };
  // Only the first digit belongs to this layer: "42[...]" is a message whose data "2[...]" is
  // handed on with its own leading digit untouched.
  for (const Case& c : {Case{"1", EngineIoPacketType::Close, ""}, Case{"2", EngineIoPacketType::Ping, ""},
                        Case{"2probe", EngineIoPacketType::Ping, "probe"}, Case{"3", EngineIoPacketType::Pong, ""},
                        Case{"3probe", EngineIoPacketType::Pong, "probe"},
                        Case{R"(42["A",{"Data":"x"}])", EngineIoPacketType::Message, R"(2["A",{"Data":"x"}])"},
                        Case{"4", EngineIoPacketType::Message, ""}, Case{"5", EngineIoPacketType::Upgrade, ""},
                        Case{"6", EngineIoPacketType::Noop, ""}}) {
    const auto result = DecodeEngineIoFrame(c.frame);
    ASSERT_TRUE(std::holds_alternative<EngineIoPacket>(result)) << c.frame << ": " << ErrorOf(result);
    const auto& packet = std::get<EngineIoPacket>(result);
    EXPECT_EQ(packet.type, c.type) << c.frame;
    EXPECT_EQ(packet.data, c.data) << c.frame;
    // Just the open packet has a handshake; the other types leave it empty.
    EXPECT_FALSE(packet.handshake) << c.frame;
  }
}

TEST(EngineIoPacket, DecodesTheOpenPacket) {
  const auto result = DecodeEngineIoFrame(kOpenFrame);
  ASSERT_TRUE(std::holds_alternative<EngineIoPacket>(result)) << ErrorOf(result);
  const auto& packet = std::get<EngineIoPacket>(result);
  ASSERT_EQ(packet.type, EngineIoPacketType::Open);
  // Stops the test here, since the lines below dereference the handshake.
  ASSERT_TRUE(packet.handshake);
  EXPECT_EQ(packet.handshake->sid, "lv_VI97HAXpY6yYWAAAC");
  EXPECT_TRUE(packet.handshake->upgrades.empty());
  EXPECT_EQ(packet.handshake->pingInterval, 25000);
  EXPECT_EQ(packet.handshake->pingTimeout, 20000);
  EXPECT_EQ(packet.handshake->maxPayload, 1000000);
}

TEST(EngineIoPacket, OpenPacketLeavesOutOptionalFieldsAndKeepsUpgrades) {
  const auto result =
      DecodeEngineIoFrame(R"(0{"sid":"s","upgrades":["websocket"],"pingInterval":300,"pingTimeout":200})");
  ASSERT_TRUE(std::holds_alternative<EngineIoPacket>(result)) << ErrorOf(result);
  const auto& handshake = *std::get<EngineIoPacket>(result).handshake;
  EXPECT_EQ(handshake.upgrades, std::vector<std::string>{"websocket"});
  // The frame has no maxPayload, so this is the default that the decoder fills in.
  EXPECT_EQ(handshake.maxPayload, 1000000);
}

TEST(EngineIoPacket, RefusesFramesThatAreNoPacket) {
  // First come frames with no valid leading type, then open packets with missing, empty or broken
  // JSON. The remaining ones each spoil a single field: an empty or numeric sid, an interval that
  // is absent, text, zero, negative, fractional or too large, a zero maxPayload, and upgrades that
  // are not a list of strings.
  for (std::string_view frame : {
           "", "7", "abc", "a2", "0", "0{}", "0[]", "0{\"sid\":\"s\"",
           R"(0{"sid":"","pingInterval":1,"pingTimeout":1})",
           R"(0{"sid":7,"pingInterval":1,"pingTimeout":1})", R"(0{"sid":"s","pingTimeout":1})",
           R"(0{"sid":"s","pingInterval":"25000","pingTimeout":1})", R"(0{"sid":"s","pingInterval":0,"pingTimeout":1})",
           R"(0{"sid":"s","pingInterval":-5,"pingTimeout":1})", R"(0{"sid":"s","pingInterval":1.5,"pingTimeout":1})",
           R"(0{"sid":"s","pingInterval":99999999999,"pingTimeout":1})",
           R"(0{"sid":"s","pingInterval":1,"pingTimeout":1,"maxPayload":0})",
           R"(0{"sid":"s","upgrades":"websocket","pingInterval":1,"pingTimeout":1})",
           R"(0{"sid":"s","upgrades":[1],"pingInterval":1,"pingTimeout":1})"}) {
    EXPECT_FALSE(ErrorOf(DecodeEngineIoFrame(frame)).empty()) << frame;
  }
}

TEST(EngineIoPacket, RefusesBinaryFrames) {
  // The text begins with a valid message digit, so the refusal comes from the frame kind alone.
  EXPECT_EQ(ErrorOf(DecodeEngineIoFrame("4hello", FrameKind::Binary)), "binary frames are not supported");
}

TEST(EngineIoPacket, EncodesExactFrames) {
  EXPECT_EQ(EncodeEngineIoPacket(EngineIoPacketType::Ping), "2");
  EXPECT_EQ(EncodeEngineIoPacket(EngineIoPacketType::Pong), "3");
  EXPECT_EQ(EncodeEngineIoPacket(EngineIoPacketType::Pong, "probe"), "3probe");
  EXPECT_EQ(EncodeEngineIoPacket(EngineIoPacketType::Close), "1");
  // The data begins with a digit of the layer above, so the message digit in front makes "40".
  EXPECT_EQ(EncodeEngineIoPacket(EngineIoPacketType::Message, R"(0{"sid":"x"})"), R"(40{"sid":"x"})");
  EXPECT_EQ(EncodeEngineIoPacket(EngineIoPacketType::Noop), "6");
  // The values stand in field order: sid, upgrades, pingInterval, pingTimeout, maxPayload.
  EXPECT_EQ(EncodeEngineIoOpen(EngineIoHandshake{"lv_VI97HAXpY6yYWAAAC", {}, 25000, 20000, 1000000}), kOpenFrame);
}

}  // namespace
}  // namespace tarvolo
