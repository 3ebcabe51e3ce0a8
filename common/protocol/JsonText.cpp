/*
 * Parses and prints JSON, taking a short way where strings are plain and the general library
 * otherwise. Parsing tries the compact reader first, and checks for NUL bytes and nesting before
 * it hands anything to the library. Appending walks a value by mutual recursion between
 * AppendJsonText and AppendJsonMembersText, which only add to the end of the caller's string.
 * PlainJsonStringPrefix serves both directions: it tells whether a string's bytes can be copied
 * unchanged.
 */
#include "common/protocol/JsonText.h"

#include "common/protocol/CompactJsonReader.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarvolo {

namespace {

// Counts open brackets in one pass without recursion and skips those inside strings, so a quoted
// "[[" adds nothing. With a limit of 64, the 65th bracket open at once ends the scan. Whether
// brackets match in kind is left to the parser.
bool NestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

void AppendString(std::string& out, const std::string& text) {
  // An empty text has a plain prefix of 0, equal to its size, so it takes the quick way and gives
  // two quotes.
  if (PlainJsonStringPrefix(text) == text.size()) {
    out.push_back('"');
    out.append(text);
    out.push_back('"');
  } else {
    out.append(PrintJsonText(nlohmann::ordered_json(text)));
  }
}

}  // namespace

std::optional<nlohmann::ordered_json> ParseJsonText(std::string_view text) {
  if (auto value = ReadCompactJson(text)) return value;
  // The general parser takes a NUL byte for the end of the text and ignores whatever follows it; no JSON text
  // holds one (inside a string it must be escaped), so a text with one is not a JSON value.
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  // This has to come before the parse, whose result would already be nested as deeply as the text.
  if (NestsDeeperThan(text, kMaxJsonDepth)) return std::nullopt;
  // The last argument turns exceptions off: bad text comes back as a discarded value, which must
  // not leave this function.
  auto value = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

std::string PrintJsonText(const nlohmann::ordered_json& value) {
  // -1 asks for a single line without spaces, and false leaves non-ASCII characters as UTF-8
  // instead of turning them into escapes.
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::size_t PlainJsonStringPrefix(std::string_view text) {
  std::size_t at = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time: as signed bytes, everything from 0x80 up is negative, so one comparison with
  // 0x20 finds control bytes and non-ASCII bytes alike.
  const __m128i space = _mm_set1_epi8(0x20);
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  for (; at + 16 <= text.size(); at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    const __m128i special = _mm_or_si128(_mm_cmplt_epi8(bytes, space),
                                         _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)));
    if (const int found = _mm_movemask_epi8(special); found != 0) {
      // Bit n of the mask stands for byte n of the block, so the lowest set bit is the first byte
      // that ends the prefix: a mask of 0x28 gives at + 3.
      return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(found)));
    }
  }
#endif
  // Handles the last 0 to 15 bytes, or the whole text without SSE2: 40 bytes are two blocks and 8
  // single steps.
  for (; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte >= 0x80 || byte == '"' || byte == '\\') break;
  }
  return at;
}

void AppendJsonText(std::string& out, const nlohmann::ordered_json& value) {
  using Json = nlohmann::ordered_json;
  switch (value.type()) {
    case Json::value_t::string:
      AppendString(out, value.get_ref<const std::string&>());
      return;
    case Json::value_t::array:
      out.push_back('[');
      AppendJsonMembersText(out, value);
      out.push_back(']');
      return;
    case Json::value_t::object: {
      out.push_back('{');
      bool first = true;
      for (const auto& [key, member] : value.items()) {
        if (!first) out.push_back(',');
        first = false;
        AppendString(out, key);
        out.push_back(':');
        AppendJsonText(out, member);
      }
      out.push_back('}');
      return;
    }
    default:
      out.append(PrintJsonText(value));
      return;
  }
}

void AppendJsonMembersText(std::string& out, const nlohmann::ordered_json& value) {
  // AppendJsonText calls back here only for lists, so handing it any other value cannot loop.
  if (!value.is_array()) {
    AppendJsonText(out, value);
    return;
  }
  bool first = true;
  for (const auto& member : value) {
    if (!first) out.push_back(',');
    first = false;
    AppendJsonText(out, member);
  }
}

}  // namespace tarvolo
