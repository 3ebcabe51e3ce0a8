#include "common/protocol/JsonText.h"

namespace tarvolo {

namespace {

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

// Printable ASCII other than the quote and the backslash: a string of these bytes means what it says.
bool IsPlainStringByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
}

// A compact list of plain strings (the usual Socket.IO event: a name and an encrypted envelope), read
// without the general parser; any other text is left to it, so both give the same value.
std::optional<nlohmann::ordered_json> ParsePlainStringList(std::string_view text) {
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return std::nullopt;
  auto list = nlohmann::ordered_json::array();
  const std::size_t closing = text.size() - 1;
  std::size_t at = 1;
  while (at < closing) {
    if (text[at] != '"') return std::nullopt;
    const std::size_t start = at + 1;
    std::size_t end = start;
    while (end < closing && IsPlainStringByte(text[end])) ++end;
    if (text[end] != '"') return std::nullopt;
    list.emplace_back(std::string(text.substr(start, end - start)));
    at = end + 1;
    if (at < closing && (text[at] != ',' || ++at == closing)) return std::nullopt;
  }
  return list;
}

}  // namespace

std::optional<nlohmann::ordered_json> ParseJsonText(std::string_view text) {
  if (auto list = ParsePlainStringList(text)) return list;
  if (NestsDeeperThan(text, kMaxJsonDepth)) return std::nullopt;
  auto value = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

std::string PrintJsonText(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace tarvolo
