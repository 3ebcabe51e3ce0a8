/*
 * Keeps settings as strings in a sorted map that tests can fill or read directly. Writes take
 * effect at once, and Save changes no entry.
 */
#pragma once
// An in-memory settings store for tests; counts saves so a test can see that one happened.

#include <map>
#include <string>
#include <string_view>

#include "client/core/platform/SettingsStore.h"

namespace tarvolo {

class FakeSettingsStore final : public SettingsStore {
 public:
  // The map's std::less<> lets a string_view be looked up without building a string.
  bool HasKey(std::string_view key) const override { return entries.contains(key); }

  // The fallback serves only a missing key; a stored empty string is returned as it is.
  std::string GetString(std::string_view key, std::string_view fallback) const override {
    auto found = entries.find(key);
    return found == entries.end() ? std::string(fallback) : found->second;
  }

  void SetString(std::string_view key, std::string_view value) override {
    entries.insert_or_assign(std::string(key), std::string(value));
  }

  // Deleting an absent key does nothing.
  void DeleteKey(std::string_view key) override {
    auto found = entries.find(key);
    if (found != entries.end()) entries.erase(found);
  }

  void DeleteAll() override { entries.clear(); }
  void Save() override { ++saveCount; }

  std::map<std::string, std::string, std::less<>> entries;
  int saveCount = 0;
};

}  // namespace tarvolo
