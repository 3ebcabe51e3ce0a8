/*
 * Fetches a scene's layout text by name, either from a folder on disk or from a map in memory.
 */
#include "client/core/runtime/LayoutSource.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tarvolo::runtime {

bool IsValidSceneName(std::string_view sceneName) {
  return !sceneName.empty() && sceneName.size() <= 64 && std::all_of(sceneName.begin(), sceneName.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

std::optional<std::string> DirectoryLayoutSource::Read(std::string_view sceneName) {
  // Checked before the path is formed, so "../x" opens nothing.
  if (!IsValidSceneName(sceneName)) return std::nullopt;
  std::ifstream file(folder_ / (std::string(sceneName) + ".json"), std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  // Copies the whole file in one step; an empty file gives an empty string, not nullopt.
  text << file.rdbuf();
  return text.str();
}

std::optional<std::string> MemoryLayoutSource::Read(std::string_view sceneName) {
  auto it = layouts_.find(sceneName);
  if (it == layouts_.end()) return std::nullopt;
  return it->second;
}

}  // namespace tarvolo::runtime
