#pragma once
// The acknowledgement and push envelopes of the socket channel, and the reading of a request's payload.

#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "common/crypto/PayloadCipher.h"
#include "server/reply/ApiReply.h"

namespace tarvolo::server {

// The acknowledgement's argument list: [{"Data": …}] around {"StatusCode", "Message", "Content"}.
nlohmann::ordered_json AckArguments(const ApiReply& reply, const PayloadCipher* cipher);

// A pushed event's argument list: [{"Data": …}] around the payload object.
nlohmann::ordered_json PushArguments(const nlohmann::ordered_json& payload, const PayloadCipher* cipher);

// The request object of an event's arguments ([{"Data": …}]), or the refusal saying why it cannot be read.
std::variant<nlohmann::ordered_json, ApiReply> ReadRequest(const nlohmann::ordered_json& args,
                                                           const PayloadCipher* cipher);

}  // namespace tarvolo::server
