#pragma once
// The "Data" envelope around every payload on both channels. An encrypted server has a cipher: "Data" is then
// the Base64 cipher text of the payload's compact JSON text. A plain server has none (null): a socket payload
// is nested as it stands, a REST payload is carried as its JSON text.

#include "common/crypto/PayloadCipher.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <variant>

namespace tarvolo {

enum class EnvelopeFault {
  NotJson,             // the envelope's text is not JSON
  NotAnObject,         // the envelope is JSON but not an object
  DataNotFound,        // the object has no "Data"
  DataNotText,         // an encrypted server's "Data" is not a string
  NotDecrypted,        // the cipher text does not decrypt
  PayloadNotJson,      // the carried text is not JSON
  PayloadNotAnObject,  // a request payload that is not an object
};

// The text is fit for a log line and holds no payload content.
struct EnvelopeError {
  EnvelopeFault fault;
  std::string text;
};

using Unwrapped = std::variant<nlohmann::ordered_json, EnvelopeError>;

// Socket requests: plain {"Data": payload}; encrypted {"Data": "<cipher text>"}.
nlohmann::ordered_json WrapSocketPayload(const nlohmann::ordered_json& payload, const PayloadCipher* cipher);

// REST bodies and the server's replies: plain {"Data": "<JSON text>"}; encrypted {"Data": "<cipher text>"}.
nlohmann::ordered_json WrapRestPayload(const nlohmann::ordered_json& payload, const PayloadCipher* cipher);

// Socket events and acknowledgements: plain, the "Data" value unchanged (whatever JSON it holds);
// encrypted, the "Data" text decrypted and parsed.
Unwrapped UnwrapSocketPayload(const nlohmann::ordered_json& envelope, const PayloadCipher* cipher);

// REST replies, as the envelope or as the reply body's text; the same rule as for socket payloads.
Unwrapped UnwrapRestReply(const nlohmann::ordered_json& envelope, const PayloadCipher* cipher);
Unwrapped UnwrapRestBody(std::string_view body, const PayloadCipher* cipher);

// The server's reading of a request on either channel: the payload object, whether a plain client nested it
// or sent its JSON text; an encrypted server takes cipher text only.
Unwrapped UnwrapRequestPayload(const nlohmann::ordered_json& envelope, const PayloadCipher* cipher);

}  // namespace tarvolo
