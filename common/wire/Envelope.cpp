/*
 * Wraps payloads into envelopes and takes them out again, with the cipher pointer choosing between
 * encrypted and plain handling. Replies and events go through UnwrapData, while requests take a
 * stricter path that also demands an object. Each step that can fail hands back an EnvelopeError
 * in the variant, and the first one ends the unwrapping.
 */
#include "common/wire/Envelope.h"

#include "common/protocol/JsonText.h"

namespace tarvolo {

namespace {

using nlohmann::ordered_json;

constexpr const char* kData = "Data";

ordered_json EnvelopeOf(ordered_json data) {
  ordered_json envelope = ordered_json::object();
  envelope[kData] = std::move(data);
  return envelope;
}

// The "Data" member of an envelope, or why there is none.
std::variant<const ordered_json*, EnvelopeError> DataOf(const ordered_json& envelope) {
  // An array or a number would otherwise be reported as DataNotFound, since find gives end() on
  // anything but an object.
  if (!envelope.is_object()) return EnvelopeError{EnvelopeFault::NotAnObject, "Envelope is not an object"};
  const auto data = envelope.find(kData);
  if (data == envelope.end()) return EnvelopeError{EnvelopeFault::DataNotFound, "Data Not Found"};
  // The pointer leads into the caller's envelope, so it is valid only while that envelope lives
  // unchanged.
  return &*data;
}

Unwrapped ParsePayloadText(std::string_view text) {
  auto payload = ParseJsonText(text);
  if (!payload) return EnvelopeError{EnvelopeFault::PayloadNotJson, "Data is not JSON"};
  return std::move(*payload);
}

Unwrapped DecryptPayload(const ordered_json& data, const PayloadCipher& cipher) {
  if (!data.is_string()) return EnvelopeError{EnvelopeFault::DataNotText, "Data is not a text"};
  auto plain = cipher.Decrypt(data.get_ref<const std::string&>());
  if (auto* error = std::get_if<CipherError>(&plain)) {
    return EnvelopeError{EnvelopeFault::NotDecrypted, std::move(error->text)};
  }
  return ParsePayloadText(std::get<std::string>(plain));
}

Unwrapped UnwrapData(const ordered_json& envelope, const PayloadCipher* cipher) {
  auto data = DataOf(envelope);
  if (auto* error = std::get_if<EnvelopeError>(&data)) return std::move(*error);
  const ordered_json& value = *std::get<const ordered_json*>(data);
  // A plain value is copied out as it is, text included: {"Data": "{\"a\":1}"} gives a JSON
  // string, not an object with the key a.
  if (cipher == nullptr) return value;
  return DecryptPayload(value, *cipher);
}

}  // namespace

ordered_json WrapSocketPayload(const ordered_json& payload, const PayloadCipher* cipher) {
  if (cipher == nullptr) return EnvelopeOf(payload);
  return EnvelopeOf(cipher->Encrypt(PrintJsonText(payload)));
}

ordered_json WrapRestPayload(const ordered_json& payload, const PayloadCipher* cipher) {
  const std::string text = PrintJsonText(payload);
  // Even without a cipher the payload becomes a string, so {"a":1} is carried as the text
  // "{\"a\":1}".
  return EnvelopeOf(cipher == nullptr ? text : cipher->Encrypt(text));
}

Unwrapped UnwrapSocketPayload(const ordered_json& envelope, const PayloadCipher* cipher) {
  return UnwrapData(envelope, cipher);
}

Unwrapped UnwrapRestReply(const ordered_json& envelope, const PayloadCipher* cipher) {
  return UnwrapData(envelope, cipher);
}

Unwrapped UnwrapRestBody(std::string_view body, const PayloadCipher* cipher) {
  const auto envelope = ParseJsonText(body);
  if (!envelope) return EnvelopeError{EnvelopeFault::NotJson, "Reply is not JSON"};
  return UnwrapData(*envelope, cipher);
}

Unwrapped UnwrapRequestPayload(const ordered_json& envelope, const PayloadCipher* cipher) {
  auto data = DataOf(envelope);
  if (auto* error = std::get_if<EnvelopeError>(&data)) return std::move(*error);
  const ordered_json& value = *std::get<const ordered_json*>(data);
  // Without a cipher, a string is parsed as JSON text and anything else is taken as the nested
  // payload. With one, DecryptPayload refuses a nested object as DataNotText.
  Unwrapped payload = cipher != nullptr ? DecryptPayload(value, *cipher)
                      : value.is_string() ? ParsePayloadText(value.get_ref<const std::string&>())
                                          : Unwrapped{value};
  // An earlier error makes get_if return null and so passes through with its own fault. Only a
  // payload that was read but is, say, a list or a number becomes PayloadNotAnObject.
  if (auto* object = std::get_if<ordered_json>(&payload); object != nullptr && !object->is_object()) {
    return EnvelopeError{EnvelopeFault::PayloadNotAnObject, "Data is not an object"};
  }
  return payload;
}

}  // namespace tarvolo
