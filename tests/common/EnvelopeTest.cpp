/*
 * Checks the JSON envelope whose "Data" member carries each payload. Wrapping and unwrapping exist
 * for the socket and the REST channel, and each takes a cipher pointer: null means a plain server,
 * otherwise the payload is encrypted text. Unwrapping returns either the payload or an
 * EnvelopeError with a fault and a text, which two small helpers turn into comparable values. The
 * request form is stricter than the others, since it must end in an object.
 */
#include "common/wire/Envelope.h"

#include <gtest/gtest.h>

namespace tarvolo {
namespace {

using nlohmann::ordered_json;

constexpr std::string_view kPassphrase = "Qm7tWz2LpR9vKx4NcY8sJd3HfB6gTa1EuZ5oXi0VnMk=";

class EnvelopeTest : public testing::Test {
 protected:
  // Passphrase and IV are fixed, so encrypting the same payload always gives the same text; the
  // wrapping test compares it literally.
  PayloadCipher cipher_{kPassphrase, PayloadCipher::Iv{}};
  const ordered_json request_ = ordered_json::parse(R"({"UserId":7})");
};

std::string PrintedOrError(const Unwrapped& result) {
  if (const auto* value = std::get_if<ordered_json>(&result)) return value->dump();
  return "error: " + std::get<EnvelopeError>(result).text;
}

// Gives nullopt when unwrapping succeeded, so a case that should have failed shows up as a
// mismatch.
std::optional<EnvelopeFault> FaultOf(const Unwrapped& result) {
  if (const auto* error = std::get_if<EnvelopeError>(&result)) return error->fault;
  return std::nullopt;
}

TEST_F(EnvelopeTest, WrapsForEachChannelAndServerKind) {
  // Plain, the socket nests the payload as an object, while REST sends it printed as a string,
  // hence the escaped quotes. Encrypted, both channels carry the same Base64 text.
  EXPECT_EQ(WrapSocketPayload(request_, nullptr).dump(), R"({"Data":{"UserId":7}})");
  EXPECT_EQ(WrapRestPayload(request_, nullptr).dump(), R"({"Data":"{\"UserId\":7}"})");
  EXPECT_EQ(WrapSocketPayload(request_, &cipher_).dump(), R"({"Data":"tS4+JhwX5sTxt820Wjtx0A=="})");
  EXPECT_EQ(WrapRestPayload(request_, &cipher_).dump(), R"({"Data":"tS4+JhwX5sTxt820Wjtx0A=="})");
}

TEST_F(EnvelopeTest, PlainUnwrapHandsOnDataUnchanged) {
  EXPECT_EQ(PrintedOrError(UnwrapSocketPayload(WrapSocketPayload(request_, nullptr), nullptr)), R"({"UserId":7})");
  // The REST payload was wrapped as a string and comes back as one: plain unwrapping does not
  // parse it.
  EXPECT_EQ(PrintedOrError(UnwrapRestReply(WrapRestPayload(request_, nullptr), nullptr)), R"("{\"UserId\":7}")");
  EXPECT_EQ(PrintedOrError(UnwrapRestBody(R"({"Data":[1,2]})", nullptr)), "[1,2]");
}

TEST_F(EnvelopeTest, EncryptedUnwrapDecryptsAndParsesKeepingKeyOrder) {
  ordered_json reply;
  reply["StatusCode"] = 200;
  reply["Message"] = "Ok";
  // Zeta stands before Alpha so that a parser that sorts its keys would be caught, and the Hindi
  // text checks that non-ASCII characters survive encryption.
  reply["Content"] = {{"Zeta", 1}, {"Alpha", "नमस्ते"}};
  EXPECT_EQ(PrintedOrError(UnwrapSocketPayload(WrapSocketPayload(reply, &cipher_), &cipher_)), reply.dump());
  EXPECT_EQ(PrintedOrError(UnwrapRestBody(WrapRestPayload(reply, &cipher_).dump(), &cipher_)), reply.dump());
}

TEST_F(EnvelopeTest, ReportsEveryUnusableEnvelope) {
  const PayloadCipher other("another passphrase", PayloadCipher::Iv{});
  struct Case {
    std::string_view name;
    std::string_view body;
    bool encrypted;
    EnvelopeFault fault;
  };
  // The table below keeps string views, so these texts need names that live as long as it does.
  const std::string wrongKey = ordered_json{{"Data", other.Encrypt("{}")}}.dump();
  const std::string notJsonInside = ordered_json{{"Data", cipher_.Encrypt("not json")}}.dump();
  const std::string emptyInside = ordered_json{{"Data", cipher_.Encrypt("")}}.dump();
  const Case cases[] = {
      {"body not JSON", "<html>", false, EnvelopeFault::NotJson},
      {"empty body", "", true, EnvelopeFault::NotJson},
      {"not an object", R"(["Data"])", false, EnvelopeFault::NotAnObject},
      {"no Data, plain", R"({"data":"x"})", false, EnvelopeFault::DataNotFound},
      {"no Data, encrypted", R"({"StatusCode":200})", true, EnvelopeFault::DataNotFound},
      {"Data an object on an encrypted server", R"({"Data":{"UserId":7}})", true, EnvelopeFault::DataNotText},
      {"Data a number on an encrypted server", R"({"Data":5})", true, EnvelopeFault::DataNotText},
      {"Data not Base64", R"({"Data":"not base64!"})", true, EnvelopeFault::NotDecrypted},
      {"Data blank", R"({"Data":"  "})", true, EnvelopeFault::NotDecrypted},
      {"Data of another passphrase", wrongKey, true, EnvelopeFault::NotDecrypted},
      {"Data decrypts to no JSON", notJsonInside, true, EnvelopeFault::PayloadNotJson},
      {"Data decrypts to the empty text", emptyInside, true, EnvelopeFault::PayloadNotJson},
  };
  for (const Case& c : cases) {
    const PayloadCipher* cipher = c.encrypted ? &cipher_ : nullptr;
    EXPECT_EQ(FaultOf(UnwrapRestBody(c.body, cipher)), c.fault) << c.name;
    // The socket form takes a value that is already parsed, so bodies that are not JSON can be
    // tried on the REST form alone.
    if (c.fault != EnvelopeFault::NotJson) {
      EXPECT_EQ(FaultOf(UnwrapSocketPayload(ordered_json::parse(c.body), cipher)), c.fault) << c.name;
    }
  }
  EXPECT_EQ(PrintedOrError(UnwrapSocketPayload(ordered_json::parse(R"({"x":1})"), nullptr)), "error: Data Not Found");
}

TEST_F(EnvelopeTest, RequestPayloadIsAnObjectWhateverFormAPlainClientSent) {
  struct Case {
    std::string_view envelope;
    std::string_view expected;
  };
  // Plain clients may send Data as an object or as text holding one, and both give the same
  // object. Text that parses to a list and a bare number are refused alike, while text that does
  // not parse gets its own error.
  for (const Case& c : {Case{R"({"Data":{"UserId":7}})", R"({"UserId":7})"},
                        Case{R"({"Data":"{\"UserId\":7}"})", R"({"UserId":7})"},
                        Case{R"({"Data":"[1]"})", "error: Data is not an object"},
                        Case{R"({"Data":7})", "error: Data is not an object"},
                        Case{R"({"Data":"{"})", "error: Data is not JSON"},
                        Case{R"({"UserId":7})", "error: Data Not Found"}}) {
    EXPECT_EQ(PrintedOrError(UnwrapRequestPayload(ordered_json::parse(c.envelope), nullptr)), c.expected)
        << c.envelope;
  }
  EXPECT_EQ(PrintedOrError(UnwrapRequestPayload(WrapRestPayload(request_, &cipher_), &cipher_)), R"({"UserId":7})");
  // With a cipher set, a plain object is refused; there is no falling back to unencrypted
  // payloads.
  EXPECT_EQ(FaultOf(UnwrapRequestPayload(WrapSocketPayload(request_, nullptr), &cipher_)), EnvelopeFault::DataNotText);
}

}  // namespace
}  // namespace tarvolo
