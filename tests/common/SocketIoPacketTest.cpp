/*
 * Checks the Socket.IO text codec: decoding into a SocketIoPacket or a ProtocolError, encoding to
 * exact text, and splitting an event into name and arguments. DecodeSocketIoPacket and
 * EncodeSocketIoPacket work on the text without the Engine.IO type digit, while
 * EncodeSocketIoFrame puts the message digit 4 in front. A received frame therefore passes through
 * DecodeEngineIoFrame first, and the data of its packet goes to the Socket.IO decoder.
 */
#include "common/protocol/SocketIoPacket.h"

#include "common/protocol/EngineIoPacket.h"

#include <gtest/gtest.h>

namespace tarvolo {
namespace {

using nlohmann::ordered_json;

// Gives an empty string for a decoded packet, so the tests below tell failure from success by a
// non-empty text.
std::string ErrorOf(const std::variant<SocketIoPacket, ProtocolError>& result) {
  const auto* error = std::get_if<ProtocolError>(&result);
  return error ? error->text : "";
}

TEST(SocketIoPacket, DecodesEveryKindOfTextPacket) {
  struct Case {
    std::string_view text;
    SocketIoPacketType type;
    std::string_view nsp;
    // Optional because 0 is a real id: 20["A"] carries id 0, whereas an event without digits after
    // its type carries none.
    std::optional<std::uint64_t> id;
    std::string_view data;  // printed compactly, "null" for none
  };
  // The text reads as a type digit, a namespace starting with '/' and ending at a comma or the end
  // of the text, the digits of an id, then JSON. So 212["LOGIN",...] is type 2 with id 12, and
  // 2/chat,7["A",1] is type 2 in /chat with id 7. Without a namespace, "/" is filled in.
  const Case cases[] = {
      {R"(0{"token":"abc"})", SocketIoPacketType::Connect, "/", {}, R"({"token":"abc"})"},
      {"0", SocketIoPacketType::Connect, "/", {}, "null"},
      {R"(0/admin,{"token":"abc"})", SocketIoPacketType::Connect, "/admin", {}, R"({"token":"abc"})"},
      {"0/admin", SocketIoPacketType::Connect, "/admin", {}, "null"},
      {R"(0{"sid":"Xy"})", SocketIoPacketType::Connect, "/", {}, R"({"sid":"Xy"})"},
      {"1", SocketIoPacketType::Disconnect, "/", {}, "null"},
      {"1/admin,", SocketIoPacketType::Disconnect, "/admin", {}, "null"},
      {R"(2["ON_GAME_STATUS_CHANGE",{"Data":"x"}])", SocketIoPacketType::Event, "/", {},
       R"(["ON_GAME_STATUS_CHANGE",{"Data":"x"}])"},
      {R"(2["ON_RECEIVE_MESSAGE","bare"])", SocketIoPacketType::Event, "/", {}, R"(["ON_RECEIVE_MESSAGE","bare"])"},
      {R"(212["LOGIN",{"Data":"x"}])", SocketIoPacketType::Event, "/", 12, R"(["LOGIN",{"Data":"x"}])"},
      {R"(20["A"])", SocketIoPacketType::Event, "/", 0, R"(["A"])"},
      {R"(2/chat,7["A",1])", SocketIoPacketType::Event, "/chat", 7, R"(["A",1])"},
      {R"(312[{"Data":"x"}])", SocketIoPacketType::Ack, "/", 12, R"([{"Data":"x"}])"},
      {"30[]", SocketIoPacketType::Ack, "/", 0, "[]"},
      {R"(4{"message":"Not authorized"})", SocketIoPacketType::ConnectError, "/", {},
       R"({"message":"Not authorized"})"},
      {R"(4"Not authorized")", SocketIoPacketType::ConnectError, "/", {}, R"("Not authorized")"},
  };
  for (const Case& c : cases) {
    const auto result = DecodeSocketIoPacket(c.text);
    // Stops here on an error, since std::get on the next line would throw and hide the reason.
    ASSERT_TRUE(std::holds_alternative<SocketIoPacket>(result)) << c.text << ": " << ErrorOf(result);
    const auto& packet = std::get<SocketIoPacket>(result);
    EXPECT_EQ(packet.type, c.type) << c.text;
    EXPECT_EQ(packet.nsp, c.nsp) << c.text;
    EXPECT_EQ(packet.id, c.id) << c.text;
    EXPECT_EQ(packet.data.dump(), c.data) << c.text;
  }
}

TEST(SocketIoPacket, RefusesWhatTheOfficialServerClosesOn) {
  // The JSON is well formed and the event has a valid name, so only the limit on nesting can
  // refuse this packet.
  const std::string deep = "2[\"A\"," + std::string(200, '[') + std::string(200, ']') + "]";
  for (std::string_view text : {
           "", "abc", "7", "9[\"A\"]",                   // no packet type
           "2{}", "2abc[\"A\"]", "2", "2[]", "2[1,\"A\"]",  // EVENT without a name
           "2null", "2\"A\"", "2[\"A\"", "2[\"A\"]x",       // not one JSON list
           "2[\"connect\"]", "2[\"connect_error\"]", "2[\"disconnect\"]", "2[\"disconnecting\"]",
           "2[\"newListener\"]", "2[\"removeListener\"]",  // reserved names
           "3[]", "312{}", "312", "312\"x\"",               // ACK without an id or a list
           "1{}", "0[]", "0\"t\"", "0null", "4", "4[]", "44",  // wrong payload for CONNECT, DISCONNECT, CONNECT_ERROR
           "51-[\"A\",{\"_placeholder\":true,\"num\":0}]", "50-[\"A\"]", "61-0[{}]",  // binary packets
           "2123456789012345678901[\"A\"]",                 // ack id beyond 64 bits
       }) {
    EXPECT_FALSE(ErrorOf(DecodeSocketIoPacket(text)).empty()) << text;
  }
  EXPECT_FALSE(ErrorOf(DecodeSocketIoPacket(deep)).empty()) << "deep nesting";
  // The length is given by hand: 8 visible characters and 3 NUL bytes. Built from the literal
  // alone, the view would end at the first NUL and hold a valid acknowledgement.
  EXPECT_FALSE(ErrorOf(DecodeSocketIoPacket(std::string_view("30[[-0]]\0\0\0", 11))).empty()) << "bytes after a NUL";
}

TEST(SocketIoPacket, RefusesBinaryPacketsWithAClearReason) {
  // Pins the exact wording, where the list above only asks for some error.
  EXPECT_EQ(ErrorOf(DecodeSocketIoPacket("51-[\"A\",{\"_placeholder\":true,\"num\":0}]")),
            "binary packets are not supported");
}

TEST(SocketIoPacket, EncodesExactFrames) {
  struct Case {
    SocketIoPacket packet;
    std::string_view frame;
  };
  // An array given to the Make functions is spread into the arguments, while an object or a string
  // becomes the only argument. In 4212["LOGIN",...] the 4 is the Engine.IO message, the 2 the
  // event and 12 the id; an id of 0 is still written, as in 42/chat,0["A"]. The namespace is
  // written, with its comma, only when it is not "/", and null data adds nothing.
  const Case cases[] = {
      {MakeConnectPacket({{"token", "abc"}}), R"(40{"token":"abc"})"},
      {MakeConnectPacket(nullptr), "40"},
      {MakeConnectPacket({{"token", "abc"}}, "/admin"), R"(40/admin,{"token":"abc"})"},
      {MakeConnectPacket({{"sid", "Xy"}}), R"(40{"sid":"Xy"})"},
      {SocketIoPacket{SocketIoPacketType::ConnectError, "/", {}, {{"message", "Not authorized"}}},
       R"(44{"message":"Not authorized"})"},
      {SocketIoPacket{SocketIoPacketType::Disconnect, "/", {}, nullptr}, "41"},
      {MakeEventPacket("ON_GAME_STATUS_CHANGE", ordered_json::array({{{"Data", "x"}}})),
       R"(42["ON_GAME_STATUS_CHANGE",{"Data":"x"}])"},
      {MakeEventPacket("LOGIN", {{"Data", "x"}}, 12), R"(4212["LOGIN",{"Data":"x"}])"},
      {MakeEventPacket("ON_RECEIVE_MESSAGE", "bare"), R"(42["ON_RECEIVE_MESSAGE","bare"])"},
      {MakeEventPacket("A", ordered_json::array(), 0, "/chat"), R"(42/chat,0["A"])"},
      {MakeAckPacket(12, ordered_json::array({{{"Data", "x"}}})), R"(4312[{"Data":"x"}])"},
      {MakeAckPacket(3, {{"Data", "x"}}), R"(433[{"Data":"x"}])"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeSocketIoFrame(c.packet), c.frame);
    // Uses the packet text and not the frame, because the decoder would take the frame's leading 4
    // for the type CONNECT_ERROR.
    const auto decoded = DecodeSocketIoPacket(EncodeSocketIoPacket(c.packet));
    ASSERT_TRUE(std::holds_alternative<SocketIoPacket>(decoded)) << c.frame << ": " << ErrorOf(decoded);
    EXPECT_EQ(std::get<SocketIoPacket>(decoded).data, c.packet.data) << c.frame;
  }
}

TEST(SocketIoPacket, KeepsKeyOrderAndUnicodeAndNeverThrowsOnBadUtf8) {
  // UserId is inserted before DeviceId, so a JSON object that sorted its keys would give a
  // different frame.
  ordered_json payload;
  payload["UserId"] = 7;
  payload["DeviceId"] = "d";
  payload["Name"] = "नमस्ते";
  EXPECT_EQ(EncodeSocketIoFrame(MakeEventPacket("A", payload)),
            R"(42["A",{"UserId":7,"DeviceId":"d","Name":"नमस्ते"}])");
  // A lone 0xFF is replaced by U+FFFD, the bytes EF BF BD; the library's default way of printing
  // would throw on it.
  EXPECT_EQ(EncodeSocketIoFrame(MakeEventPacket("A", std::string("\xff"))), "42[\"A\",\"\xEF\xBF\xBD\"]");
}

// Cuts each frame at every length from nothing to whole. The results are not checked, as some cuts
// are valid packets; the test fails when a decoder throws or crashes.
TEST(SocketIoPacket, EveryTruncatedFrameDecodesOrFailsWithoutHarm) {
  for (std::string_view frame : {R"(42/chat,12["LOGIN",{"Data":"x\"y"}])", R"(4312[{"Data":"x"}])",
                                 R"(40/admin,{"token":"t"})", "451-[\"A\"]"}) {
    for (std::size_t length = 0; length <= frame.size(); ++length) {
      const auto engine = DecodeEngineIoFrame(frame.substr(0, length));
      // The second decoder runs only on what the first accepted, the same order as for a received
      // frame.
      if (const auto* packet = std::get_if<EngineIoPacket>(&engine)) DecodeSocketIoPacket(packet->data);
    }
  }
}

TEST(SocketIoPacket, SplitsAnEventIntoNameAndArguments) {
  // The first element is the name and is taken off; the others keep their order and their kinds,
  // here an object and a number.
  const auto packet = std::get<SocketIoPacket>(DecodeSocketIoPacket(R"(2["A",{"Data":"x"},2])"));
  EXPECT_EQ(EventNameOf(packet), "A");
  EXPECT_EQ(EventArgumentsOf(packet).dump(), R"([{"Data":"x"},2])");
}

}  // namespace
}  // namespace tarvolo
