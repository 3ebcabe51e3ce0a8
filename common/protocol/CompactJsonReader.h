#pragma once
// A quick reader for the JSON that both ends of the wire print: compact (no whitespace), strings of
// printable ASCII without escapes, integers, lists, objects and the three literals. It gives nothing for
// any other text, which is then the general parser's to read; where it gives a value, it is the value
// (number kinds included) that the general parser gives.

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace tarvolo {

std::optional<nlohmann::ordered_json> ReadCompactJson(std::string_view text);

}  // namespace tarvolo
