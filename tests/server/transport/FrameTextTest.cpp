// Frames written straight from the arguments must be exactly what the protocol encoder gives.

#include "server/transport/FrameText.h"

#include "common/protocol/JsonText.h"
#include "common/protocol/SocketIoPacket.h"

#include <gtest/gtest.h>

namespace tarvolo::server {
namespace {

// Both tests run through these samples, and each could set the two writers apart: escapes, the
// largest unsigned 64-bit number, keys out of alphabetical order, invalid UTF-8, and arguments
// that are not a list.
std::vector<Json> Values() {
  return {
      Json::parse(R"([{"Data":"QUJD+/=="}])"),
      Json::parse(R"({"a":"quote \" and backslash \\","b":"tab\tnewline\n\u0001","c":"é ✓ 😀","d":"\u007f"})"),
      Json::parse(R"({"n":-12,"u":18446744073709551615,"f":1.5,"e":1e300,"t":true,"z":null,"o":{},"l":[]})"),
      Json::parse(R"([[1,[2,[3]]],{"z":1,"a":2}])"),
      Json(std::string("bad \xff\xfe utf-8")),
      Json("plain"),
      // Long strings are checked in blocks: a byte to escape in the last, partial block still counts.
      Json(std::string(150, 'A')),
      Json(std::string(150, 'A') + "\""),
      Json(std::string(64, 'A') + "\x01" + std::string(70, 'A')),
      Json(7),
      Json::array(),
  };
}

TEST(FrameTextTest, JsonTextMatchesThePrinterForEveryKindOfValue) {
  for (const auto& value : Values()) {
    // Text already in the string must survive, because AppendJsonText adds to it and does not
    // start afresh.
    std::string out = "prefix";
    AppendJsonText(out, value);
    EXPECT_EQ(out, "prefix" + PrintJsonText(value));
  }
}

TEST(FrameTextTest, AckAndEventFramesMatchTheProtocolEncoder) {
  for (const auto& args : Values()) {
    SCOPED_TRACE(PrintJsonText(args));
    EXPECT_EQ(AckFrameText(42, args), EncodeSocketIoFrame(MakeAckPacket(42, args)));
    // The arguments are written once, and the same text then serves several ack ids, from 0 to the
    // largest 64-bit value. The leading "4" shows that the frame is appended to what is already
    // there.
    const WrittenArguments kept(args);
    for (const std::uint64_t id : {0ull, 42ull, 18446744073709551615ull}) {
      std::string written = "4";
      AppendWrittenAckFrameText(written, id, kept.Text());
      EXPECT_EQ(written, "4" + AckFrameText(id, args));
    }
    EXPECT_EQ(EventFrameText("ON_PUSH", args), EncodeSocketIoFrame(MakeEventPacket("ON_PUSH", args)));
  }
  // A quote in the event name has to be escaped like one in the arguments.
  EXPECT_EQ(EventFrameText("A\"B", Json::array()), EncodeSocketIoFrame(MakeEventPacket("A\"B", Json::array())));
}

}  // namespace
}  // namespace tarvolo::server
