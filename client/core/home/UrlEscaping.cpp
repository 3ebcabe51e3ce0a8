/*
 * Escapes text byte by byte for use inside an address. Both public functions share one loop and
 * differ only in how a space is written: "a b" gives "a%20b" or "a+b".
 */
#include "client/core/home/UrlEscaping.h"

namespace tarvolo {
namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

std::string Escape(std::string_view text, bool spaceAsPlus) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  // Worst case: every byte becomes three characters.
  escaped.reserve(text.size() * 3);
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      escaped += ch;
    } else if (spaceAsPlus && c == ' ') {
      escaped += '+';
    } else {
      escaped += '%';
      // High half first, then low. The unsigned byte keeps the index within 0 to 15: "é" in UTF-8
      // is C3 A9 and becomes "%C3%A9".
      escaped += kHex[c >> 4];
      escaped += kHex[c & 0x0F];
    }
  }
  return escaped;
}

}  // namespace

std::string EscapeUriComponent(std::string_view text) { return Escape(text, false); }
std::string EscapeFormText(std::string_view text) { return Escape(text, true); }

}  // namespace tarvolo
