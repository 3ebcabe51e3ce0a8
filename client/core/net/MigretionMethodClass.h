#pragma once
// Turns Socket.IO arguments into the client's own shapes: a pushed event into a SocketEvent, an envelope into the
// map of member texts that goes out, and acknowledgement arguments into objects of string members.

#include <functional>
#include <string>
#include <string_view>

#include "client/core/net/SocketEvent.h"
#include "common/wire/WireJson.h"

namespace tarvolo {

// The text a member travels as: a string's own text, any other value's JSON text.
std::string MemberText(const Json& value);

class MigretionMethodClass {
 public:
  using SocketEventHandler = std::function<void(const SocketEvent&)>;
  using ArgumentsCallback = std::function<void(const Json& arguments)>;

  // The callback the Socket.IO client calls with an event's argument list: the first argument's members as
  // strings when it is an object, a bare value as "Data", nothing at all as an empty object.
  static ArgumentsCallback ToMSCallback(SocketEventHandler handler, std::string event);

  // An object's members as a map of member texts.
  static Json ToMemberTexts(const Json& object);

  // Each acknowledgement argument as an object of string members. An argument that is not an object becomes an
  // empty one (logged), so the caller sees a reply without fields rather than nothing.
  static Json ToAckObjects(std::string_view event, const Json& arguments);
};

}  // namespace tarvolo
