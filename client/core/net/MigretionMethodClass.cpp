/*
 * Converts between raw Socket.IO arguments and flat objects whose member values are all text.
 * MemberText sets the rule for one value, ToMemberTexts applies it to a whole object, and the
 * event and acknowledgement conversions build on both.
 */
#include "client/core/net/MigretionMethodClass.h"

#include <fmt/format.h>

#include <utility>

#include "client/core/model/Log.h"

namespace tarvolo {

// The number 5 and the string "5" both come out as 5, and a nested object becomes compact JSON
// text. Invalid UTF-8 is replaced, since dump would otherwise throw.
std::string MemberText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

MigretionMethodClass::ArgumentsCallback MigretionMethodClass::ToMSCallback(SocketEventHandler handler,
                                                                           std::string event) {
  // Only the first argument reaches the handler; later ones are dropped. The list [7, 8] gives
  // {"Data": "7"}.
  return [handler = std::move(handler), event = std::move(event)](const Json& arguments) {
    SocketEvent adapted{event, Json::object()};
    if (arguments.is_array() && !arguments.empty()) {
      const Json& first = arguments.front();
      if (first.is_object()) {
        adapted.data = ToMemberTexts(first);
      } else {
        adapted.data["Data"] = MemberText(first);
      }
    }
    handler(adapted);
  };
}

Json MigretionMethodClass::ToMemberTexts(const Json& object) {
  Json texts = Json::object();
  if (!object.is_object()) return texts;
  for (const auto& [name, value] : object.items()) texts[name] = MemberText(value);
  return texts;
}

Json MigretionMethodClass::ToAckObjects(std::string_view event, const Json& arguments) {
  Json objects = Json::array();
  if (!arguments.is_array()) return objects;
  for (const Json& argument : arguments) {
    if (argument.is_object()) {
      objects.push_back(ToMemberTexts(argument));
    } else {
      Log(fmt::format("Acknowledgement of {} has an argument that is not an object", event));
      // The empty object holds the argument's place, so the ones after it keep their positions.
      objects.push_back(Json::object());
    }
  }
  return objects;
}

}  // namespace tarvolo
