/*
 * Converts between socket argument lists and plain JSON: replies and pushes are wrapped into a
 * one-element array, and requests are unwrapped from the first argument.
 */
#include "server/session/SocketReply.h"

#include "common/wire/Envelope.h"

namespace tarvolo::server {

using Json = nlohmann::ordered_json;

Json AckArguments(int statusCode, std::string_view message, const Json& content, const PayloadCipher* cipher) {
  Json reply = Json::object();
  reply["StatusCode"] = statusCode;
  reply["Message"] = message;
  reply["Content"] = content;
  return Json::array({WrapSocketPayload(reply, cipher)});
}

// A push carries its payload directly, without the status and message of an ack.
Json PushArguments(const Json& payload, const PayloadCipher* cipher) {
  return Json::array({WrapSocketPayload(payload, cipher)});
}

std::variant<Json, RequestRejected> ReadRequest(const Json& args, const PayloadCipher* cipher) {
  // Guards args.front(), which needs a non-empty array. Arguments after the first are ignored.
  if (!args.is_array() || args.empty()) return RequestRejected{400, "Malformed request: no payload"};
  auto unwrapped = UnwrapRequestPayload(args.front(), cipher);
  if (auto* error = std::get_if<EnvelopeError>(&unwrapped)) {
    return RequestRejected{400, "Malformed request: " + error->text};
  }
  return std::move(std::get<Json>(unwrapped));
}

}  // namespace tarvolo::server
