#include "common/protocol/JsonText.h"

#include "common/protocol/CompactJsonReader.h"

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

}  // namespace

std::optional<nlohmann::ordered_json> ParseJsonText(std::string_view text) {
  if (auto value = ReadCompactJson(text)) return value;
  if (NestsDeeperThan(text, kMaxJsonDepth)) return std::nullopt;
  auto value = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

std::string PrintJsonText(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::size_t PlainJsonStringPrefix(std::string_view text) {
  const auto isSpecial = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Below 0x20 wraps round, so one comparison keeps exactly 0x20 to 0x7F.
    return static_cast<unsigned char>(static_cast<unsigned char>(byte - 0x20) >= 0x60) |
           static_cast<unsigned char>(byte == '"') | static_cast<unsigned char>(byte == '\\');
  };
  // Whole blocks without an early exit inside them, which the compiler turns into vector instructions.
  constexpr std::size_t kBlock = 32;
  std::size_t at = 0;
  for (; at + kBlock <= text.size(); at += kBlock) {
    unsigned char special = 0;
    for (std::size_t i = at; i < at + kBlock; ++i) special |= isSpecial(text[i]);
    if (special != 0) break;
  }
  while (at < text.size() && isSpecial(text[at]) == 0) ++at;
  return at;
}

}  // namespace tarvolo
