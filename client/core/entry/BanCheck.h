#pragma once
// The server's answer on whether play is allowed at a position ("geolocation/check-ban"), and what the location
// check does with it. The REST call itself belongs to the API client, which shows its own failures; the location
// check only learns how the call ended.

#include <functional>
#include <string>

#include "common/wire/WireJson.h"
#include "client/core/platform/LocationPort.h"

namespace tarvolo {

struct BanCheckReply {
  enum class Outcome {
    // Status 200; `content` is the reply's "Content".
    Answered,
    // The call failed (network, HTTP or a status other than 200 and 401); the API client has said why.
    Failed,
    // A 401: the API client has reset the stored user and is taking the player to the login screen.
    SignedOut,
  };
  Outcome outcome = Outcome::Failed;
  Json content;
};

// Sends the check for a position; `done` runs once, when the call has ended.
using BanCheckCall = std::function<void(LocationFix position, std::function<void(const BanCheckReply& reply)> done)>;

enum class BanCheckDecision {
  // Not banned: on to the login screen.
  Allowed,
  // Banned: the notice, and nothing else.
  Banned,
  // No usable answer: the player is offered another check.
  Retry,
  // Signed out: the API client has moved on, and so does the check.
  Nothing,
};

// Only "IsBanned" decides, and it must be a boolean: an answer without it is no answer.
BanCheckDecision DecideBanCheck(const BanCheckReply& reply);

}  // namespace tarvolo
