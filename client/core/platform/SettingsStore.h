#pragma once
// The persistent string-to-string settings store of one installation.

#include <string>
#include <string_view>

namespace tarvolo {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  // The stored text, or the fallback when the key has no entry.
  virtual std::string GetString(std::string_view key, std::string_view fallback) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Writes pending changes to persistent storage.
  virtual void Save() = 0;

  // A plain int entry, kept as its decimal text; an entry that is no int reads as the fallback.
  int GetInt(std::string_view key, int fallback) const;
  void SetInt(std::string_view key, int value);
};

}  // namespace tarvolo
