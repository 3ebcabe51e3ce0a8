#pragma once
// The reply envelope both channels unwrap to: "StatusCode" (0 when absent), "Message" ("Message Not Found" when
// absent) and "Content" (null when absent).

#include <string>

#include "common/wire/WireJson.h"

namespace tarvolo {

struct ReplyEnvelope {
  static constexpr int kSuccess = 200;
  static constexpr int kUnauthenticated = 401;
  static constexpr int kInputRejected = 422;
  static constexpr int kMaintenance = 503;

  int StatusCode = 0;
  std::string Message = "Message Not Found";
  Json Content;
  // Whether the reply carried a "Message" of its own, so that a caller can show none rather than the stand-in.
  bool hasMessage = false;

  // Reads an unwrapped reply; anything that is not an object, and members of the wrong kind, read as absent.
  static ReplyEnvelope Read(const Json& reply);
};

}  // namespace tarvolo
