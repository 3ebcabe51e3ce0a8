#pragma once
// JSON text from and to the wire: parsing never throws and bounds the nesting depth (deep nesting would
// exhaust the stack when a value is copied or printed); printing never throws on bad UTF-8.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace tarvolo {

inline constexpr int kMaxJsonDepth = 64;

// The parsed value, or nothing when the text is not one complete JSON value or nests deeper than kMaxJsonDepth.
std::optional<nlohmann::ordered_json> ParseJsonText(std::string_view text);

// Compact printing, keys in insertion order; bytes that are not UTF-8 become U+FFFD.
std::string PrintJsonText(const nlohmann::ordered_json& value);

// PrintJsonText's text appended to `out`, written without building a copy first: strings that need no
// escaping are copied as they stand.
void AppendJsonText(std::string& out, const nlohmann::ordered_json& value);
// A list's members as AppendJsonText writes them, comma-separated (the list's text without its brackets);
// of any other value, its text.
void AppendJsonMembersText(std::string& out, const nlohmann::ordered_json& value);

// How many bytes from the start are printable ASCII other than the quote and the backslash: what stands
// in a JSON string as it is, neither escaped nor to be unescaped. Looks at sixteen bytes at a time where the
// processor can, so that long Base64 envelopes, which most strings on the wire are, pass quickly.
std::size_t PlainJsonStringPrefix(std::string_view text);

}  // namespace tarvolo
