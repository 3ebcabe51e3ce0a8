/*
 * Turns one JSON value into text in a format chosen by its type, with numbers narrowed to a 32-bit
 * float on the way.
 */
#include "client/core/model/FieldText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tarvolo {
namespace {

std::string FloatText(double number) {
  const float value = static_cast<float>(number);
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  // With no format given, to_chars writes the shortest text that reads back as the same float, so
  // 0.1 gives "0.1".
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc{} ? std::string(buffer, end) : std::string{};
}

}  // namespace

std::string ReadFieldText(const Json& field) {
  switch (field.type()) {
    case Json::value_t::string: {
      std::string text = field.get<std::string>();
      std::erase(text, '\r');
      return text;
    }
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return FloatText(field.get<double>());
    case Json::value_t::boolean:
      return field.get<bool>() ? "True" : "False";
    case Json::value_t::object:
    case Json::value_t::array:
      // The replace handler keeps dump from throwing on invalid UTF-8; -1 keeps the text on one
      // line.
      return field.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
    default:
      return {};
  }
}

}  // namespace tarvolo
