#include "client/core/net/EnvelopeOperations.h"

#include <cctype>
#include <string_view>
#include <variant>

#include "client/core/model/Log.h"
#include "client/core/model/SecretMasking.h"
#include "common/wire/Envelope.h"

namespace tarvolo {
namespace {

bool IsBlank(const Json& data) {
  if (!data.is_string()) return false;
  for (const char c : data.get_ref<const std::string&>()) {
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

void LogUnwrapFailure(const EnvelopeError& error, const Json& envelope) {
  const Json& data = envelope.at("Data");
  if (error.fault == EnvelopeFault::NotDecrypted) {
    // A blank cipher text is an empty reply, not a fault worth two lines.
    if (IsBlank(data)) return;
    Log(error.text, LogColor::White);
    Log(data.get_ref<const std::string&>(), LogColor::White);
    return;
  }
  Log(error.text, LogColor::White);
}

// A plain server's channel carries "Data" as text: the JSON text of an object or list is handed on as that
// object or list, any other value as it came.
Json ParsedWhenJsonText(Json data) {
  if (!data.is_string()) return data;
  Json parsed = Json::parse(data.get_ref<const std::string&>(), nullptr, false);
  if (!parsed.is_discarded() && (parsed.is_object() || parsed.is_array())) return parsed;
  return data;
}

template <class Unwrapper>
Json Unwrap(const Json& obj, const PayloadCipher* cipher, Unwrapper unwrap, bool showObjectWhenNoData) {
  Unwrapped result = unwrap(obj, cipher);
  if (Json* payload = std::get_if<Json>(&result)) {
    return cipher == nullptr ? ParsedWhenJsonText(std::move(*payload)) : std::move(*payload);
  }

  const EnvelopeError& error = std::get<EnvelopeError>(result);
  if (error.fault == EnvelopeFault::DataNotFound || error.fault == EnvelopeFault::NotAnObject) {
    if (showObjectWhenNoData) {
      Log("Data Not Found " + MaskSecrets(obj).dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace));
    } else {
      Log("Data Not Found");
    }
    return obj;
  }
  LogUnwrapFailure(error, obj);
  return Json::object();
}

}  // namespace

// With no usable entry the payloads stay encrypted: nothing goes out in the clear by accident.
const PayloadCipher* EnvelopeOperations::CipherOfCurrentServer() const {
  const ServerDetail* server = configuration_.currentServer();
  if (server != nullptr && !server->isEncrepted) return nullptr;
  return &cipher_;
}

Json EnvelopeOperations::EncryptEventSendJson(const Json& obj) const {
  return WrapSocketPayload(obj, CipherOfCurrentServer());
}

Json EnvelopeOperations::EncryptAPISendJson(const Json& obj) const {
  return WrapRestPayload(obj, CipherOfCurrentServer());
}

Json EnvelopeOperations::DecryptEventResponceJson(const Json& obj) const {
  return Unwrap(obj, CipherOfCurrentServer(), UnwrapSocketPayload, false);
}

Json EnvelopeOperations::DecryptAPIResponceJson(const Json& obj) const {
  return Unwrap(obj, CipherOfCurrentServer(), UnwrapRestReply, true);
}

}  // namespace tarvolo
