#pragma once
// The one answer to a request, for REST paths, socket events and table moves alike: the reply envelope's
// status (200 on success), the message for the user and the content.

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace tarvolo::server {

struct ApiReply {
  int statusCode = 200;
  std::string message;
  nlohmann::ordered_json content = nlohmann::ordered_json::object();

  bool Ok() const { return statusCode == 200; }
  // The reply envelope both channels carry: {"StatusCode", "Message", "Content"}.
  nlohmann::ordered_json Envelope() const {
    nlohmann::ordered_json envelope = nlohmann::ordered_json::object();
    envelope["StatusCode"] = statusCode;
    envelope["Message"] = message;
    envelope["Content"] = content;
    return envelope;
  }
};

inline ApiReply Ok(std::string message = "Success",
                   nlohmann::ordered_json content = nlohmann::ordered_json::object()) {
  return ApiReply{200, std::move(message), std::move(content)};
}
inline ApiReply Failure(int statusCode, std::string message) {
  return ApiReply{statusCode, std::move(message), nlohmann::ordered_json::object()};
}
// Input the rules do not allow (422).
inline ApiReply Rejected(std::string message) { return Failure(422, std::move(message)); }

}  // namespace tarvolo::server
