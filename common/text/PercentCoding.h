#pragma once
// The %XX escapes of URLs and HTML form bodies, both ways.

#include <optional>
#include <string>
#include <string_view>

namespace tarvolo {

// What a "%" without two hex digits after it means.
enum class BrokenEscape {
  Refuse,  // the text is malformed: nothing comes back
  Keep,    // it stands for itself
};

// "%41" becomes "A"; with plusIsSpace (queries and form bodies) "+" becomes a space.
std::optional<std::string> PercentDecode(std::string_view text, bool plusIsSpace, BrokenEscape broken);

// Every byte but the unreserved ones (letters, digits, "-", "_", ".", "~") as %XX: fit for a query or a
// form body, and read back whole by PercentDecode.
std::string PercentEncode(std::string_view text);

}  // namespace tarvolo
