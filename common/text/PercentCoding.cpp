/*
 * Decoding and encoding each make one pass over bytes, not characters: a UTF-8 é is written as two
 * escapes, %C3%A9, and decoding puts the two bytes back without checking that they form valid
 * text.
 */
#include "common/text/PercentCoding.h"

namespace tarvolo {
namespace {

std::optional<int> HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> PercentDecode(std::string_view text, bool plusIsSpace, BrokenEscape broken) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      const auto high = i + 2 < text.size() ? HexValue(text[i + 1]) : std::nullopt;
      const auto low = i + 2 < text.size() ? HexValue(text[i + 2]) : std::nullopt;
      if (high && low) {
        // The decoded byte bypasses the plus rule below, so %2B stays "+" even when plusIsSpace is
        // set.
        out.push_back(static_cast<char>(*high * 16 + *low));
        i += 2;
        continue;
      }
      if (broken == BrokenEscape::Refuse) return std::nullopt;
    }
    out.push_back(plusIsSpace && c == '+' ? ' ' : c);
  }
  return out;
}

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (const unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      // The byte is unsigned, so both indexes lie between 0 and 15: a space, 0x20, gives 2 and 0.
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

}  // namespace tarvolo
