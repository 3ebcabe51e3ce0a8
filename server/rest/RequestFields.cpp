/*
 * Turns loosely typed JSON members into checked values, returning an empty optional for whatever
 * cannot be used. The readers share one problem slot, filled through Reject, so a handler can read
 * all its fields in a row and then look at Problem once. A required field that fails always leaves
 * a problem behind; an optional one that is simply absent does not. The payload is held by
 * reference and must outlive the reader.
 */
#include "server/rest/RequestFields.h"

#include <fmt/core.h>

#include "common/crypto/PayloadCipher.h"

namespace tarvolo::server {
namespace {

// Counts the bytes that start a character by skipping continuation bytes (10xxxxxx): "é" is C3 A9,
// two bytes, and counts as 1. This is right only for valid UTF-8, which ReadText checks first.
std::size_t Utf8Length(const std::string& text) {
  std::size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

void RequestFields::Reject(std::string message) {
  // Keeps the first problem; later ones are dropped, so the order of reads decides which message
  // the player sees.
  if (!problem_) problem_ = std::move(message);
}

const nlohmann::ordered_json* RequestFields::Find(const char* name, bool required) {
  const auto found = payload_.find(name);
  // A JSON null is treated like an absent field.
  if (found != payload_.end() && !found->is_null()) return &*found;
  if (required) Reject(fmt::format("{} is required", name));
  return nullptr;
}

std::optional<int> RequestFields::Int(const char* name, int min, int max) {
  const auto* value = Find(name, true);
  if (value == nullptr) return std::nullopt;
  // A number written with a fraction, such as 5.0, is not an integer to the JSON library and is
  // refused.
  if (value->is_number_integer()) {
    const auto number = value->get<std::int64_t>();
    if (number >= min && number <= max) return static_cast<int>(number);
  }
  Reject(fmt::format("{} must be a whole number from {} to {}", name, min, max));
  return std::nullopt;
}

std::optional<int> RequestFields::OptionalInt(const char* name, int min, int max) {
  // Only absence is forgiven: a value that is present but of the wrong kind or range still records
  // a problem through Int.
  if (Find(name, false) == nullptr) return std::nullopt;
  return Int(name, min, max);
}

std::optional<std::string> RequestFields::ReadText(const nlohmann::ordered_json& value, const char* name,
                                                   std::size_t maxChars) {
  if (!value.is_string() || !IsValidUtf8(value.get_ref<const std::string&>())) {
    Reject(fmt::format("{} must be a text", name));
    return std::nullopt;
  }
  std::string text = Trimmed(value.get<std::string>());
  if (text.empty()) {
    Reject(fmt::format("{} is required", name));
    return std::nullopt;
  }
  if (Utf8Length(text) > maxChars) {
    Reject(fmt::format("{} is too long (at most {} characters)", name, maxChars));
    return std::nullopt;
  }
  return text;
}

std::optional<std::string> RequestFields::Text(const char* name, std::size_t maxChars) {
  const auto* value = Find(name, true);
  if (value == nullptr) return std::nullopt;
  return ReadText(*value, name, maxChars);
}

std::optional<std::string> RequestFields::OptionalText(const char* name, std::size_t maxChars) {
  const auto* value = Find(name, false);
  // Blank text counts as absent here, whereas ReadText would reject it as required.
  if (value == nullptr || (value->is_string() && Trimmed(value->get<std::string>()).empty())) return std::nullopt;
  return ReadText(*value, name, maxChars);
}

std::optional<double> RequestFields::Number(const char* name) {
  const auto* value = Find(name, true);
  if (value == nullptr) return std::nullopt;
  if (value->is_number()) return value->get<double>();
  Reject(fmt::format("{} must be a number", name));
  return std::nullopt;
}

}  // namespace tarvolo::server
