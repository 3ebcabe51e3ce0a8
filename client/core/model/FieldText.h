#pragma once
// A single reply field read as text, and enumerations parsed from such a field.

#include <optional>
#include <string>
#include <string_view>

#include "client/core/model/Log.h"
#include "common/wire/EnumNames.h"
#include "common/wire/WireJson.h"

namespace tarvolo {

// A string gives its characters without carriage returns; a number its decimal text as a 32-bit float (so whole
// numbers beyond 2^24 lose precision); a boolean "True" or "False"; an object or array its compact JSON text;
// null the empty text.
std::string ReadFieldText(const Json& field);

// The enumerator the field names by number or by exact name; none, with a log line, for anything else.
template <class E>
std::optional<E> ToEnum(const Json& field) {
  const std::string text = ReadFieldText(field);
  const std::optional<E> value = ParseEnum<E>(text);
  if (!value) Log("ToEnum: \"" + text + "\" names no enumerator");
  return value;
}

}  // namespace tarvolo

namespace tarvolo::ExtentionMethods {
using ::tarvolo::ToEnum;
}  // namespace tarvolo::ExtentionMethods
