#pragma once
// The text of the Socket.IO frames a link sends most, written straight from the arguments: acknowledgements
// `43<id>[...]` and events `42["name",...]` on the namespace "/". The same text as the protocol encoder
// gives, without building a packet first; strings that need no escaping are copied as they stand.

#include "server/transport/SocketApplication.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvolo::server {

// A list of arguments is sent as it is; any other value as the one argument. The Append forms add the
// frame's text to `out`, so that a caller may keep one buffer for every frame.
void AppendAckFrameText(std::string& out, std::uint64_t ackId, const Json& args);
// The same frame around arguments already written (WrittenArguments::Text).
void AppendWrittenAckFrameText(std::string& out, std::uint64_t ackId, std::string_view argsText);
void AppendEventFrameText(std::string& out, std::string_view name, const Json& args);
std::string AckFrameText(std::uint64_t ackId, const Json& args);
std::string EventFrameText(std::string_view name, const Json& args);

}  // namespace tarvolo::server
