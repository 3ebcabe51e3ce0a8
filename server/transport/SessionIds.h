#pragma once
// Fresh, unguessable session identifiers for the Engine.IO and Socket.IO handshakes.

#include <string>

namespace tarvolo::server {

// 20 characters of URL-safe Base64 over 15 random bytes from the system's cryptographic generator.
std::string NewSessionId();

}  // namespace tarvolo::server
