/*
 * Wraps outgoing replies and pushes into one-element argument lists, and unwraps the first
 * argument of an incoming event. Both directions take the same optional cipher.
 */
#include "server/socket/SocketEnvelope.h"

#include "common/wire/Envelope.h"

namespace tarvolo::server {

using Json = nlohmann::ordered_json;

Json AckArguments(const ApiReply& reply, const PayloadCipher* cipher) {
  return Json::array({WrapSocketPayload(reply.Envelope(), cipher)});
}

Json PushArguments(const Json& payload, const PayloadCipher* cipher) {
  return Json::array({WrapSocketPayload(payload, cipher)});
}

std::variant<Json, ApiReply> ReadRequest(const Json& args, const PayloadCipher* cipher) {
  // An empty list is refused first, because front() needs an element. Arguments after the first
  // are ignored.
  if (!args.is_array() || args.empty()) return Failure(400, "Malformed request: no payload");
  auto unwrapped = UnwrapRequestPayload(args.front(), cipher);
  if (auto* error = std::get_if<EnvelopeError>(&unwrapped)) {
    return Failure(400, "Malformed request: " + error->text);
  }
  return std::move(std::get<Json>(unwrapped));
}

}  // namespace tarvolo::server
