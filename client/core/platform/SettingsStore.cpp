/*
 * Stores ints as decimal text through the string accessors a concrete store supplies, and parses
 * them strictly when reading.
 */
#include "client/core/platform/SettingsStore.h"

#include <charconv>

namespace tarvolo {

int SettingsStore::GetInt(std::string_view key, int fallback) const {
  if (!HasKey(key)) return fallback;
  const std::string text = GetString(key, "");
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text such as "12abc" stops the parse before the end, so it gives the fallback.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return fallback;
  return value;
}

void SettingsStore::SetInt(std::string_view key, int value) { SetString(key, std::to_string(value)); }

}  // namespace tarvolo
