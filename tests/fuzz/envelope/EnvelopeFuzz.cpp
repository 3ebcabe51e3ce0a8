// The "Data" envelope as both ends read it: reply bodies, socket payloads and requests, plain and encrypted.
// The first byte picks the reading; the rest is the envelope's text (or, for the cipher-text readings, the
// plain text that is encrypted first, so that the decrypted payload's parsing is reached too). What unwraps
// must wrap and unwrap again to the same payload (the same JSON values: -0 comes back as 0).

#include "common/protocol/JsonText.h"
#include "common/wire/Envelope.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using tarvolo::EnvelopeError;
using tarvolo::PayloadCipher;
using Json = nlohmann::ordered_json;

const PayloadCipher& Cipher() {
  static const PayloadCipher cipher("fuzz passphrase", PayloadCipher::Iv{});
  return cipher;
}

void RequireRoundTrip(const tarvolo::Unwrapped& unwrapped, const PayloadCipher* cipher) {
  const auto* payload = std::get_if<Json>(&unwrapped);
  if (payload == nullptr || !payload->is_object()) return;
  const auto again = tarvolo::UnwrapRequestPayload(tarvolo::WrapSocketPayload(*payload, cipher), cipher);
  tarvolo::fuzz::Require(std::holds_alternative<Json>(again), "a wrapped socket payload unwraps");
  tarvolo::fuzz::Require(std::get<Json>(again) == *payload, "it unwraps to itself");
  const auto rest = tarvolo::UnwrapRequestPayload(tarvolo::WrapRestPayload(*payload, cipher), cipher);
  tarvolo::fuzz::Require(std::holds_alternative<Json>(rest), "a wrapped REST payload unwraps");
  tarvolo::fuzz::Require(std::get<Json>(rest) == *payload, "it unwraps to itself");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0] % 8;
  const std::string_view text = tarvolo::fuzz::TextOf(data + 1, size - 1);
  const PayloadCipher* cipher = (mode & 1) != 0 ? &Cipher() : nullptr;
  switch (mode >> 1) {
    case 0:
      RequireRoundTrip(tarvolo::UnwrapRestBody(text, cipher), cipher);
      break;
    case 1:
    case 2: {
      const auto envelope = tarvolo::ParseJsonText(text);
      if (!envelope) break;
      if (mode >> 1 == 1) {
        tarvolo::UnwrapSocketPayload(*envelope, cipher);
      } else {
        RequireRoundTrip(tarvolo::UnwrapRequestPayload(*envelope, cipher), cipher);
      }
      break;
    }
    case 3: {
      // The text as the plain text of a cipher text, or (plain server) as a REST request's carried text.
      const Json envelope{{"Data", cipher != nullptr ? Cipher().Encrypt(text) : std::string(text)}};
      RequireRoundTrip(tarvolo::UnwrapRequestPayload(envelope, cipher), cipher);
      break;
    }
  }
  return 0;
}
