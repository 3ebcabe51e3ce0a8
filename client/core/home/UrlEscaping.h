#pragma once
// Escaping of text placed in an address: the percent-encoding of RFC 3986, and the web-form style, where a space
// becomes "+".

#include <string>
#include <string_view>

namespace tarvolo {

// Keeps the unreserved characters (letters, digits, "-", ".", "_", "~") and writes every other byte as %XX.
std::string EscapeUriComponent(std::string_view text);
// Like EscapeUriComponent, but a space becomes "+".
std::string EscapeFormText(std::string_view text);

}  // namespace tarvolo
