#pragma once
// Where scene layouts come from: a folder of "<SceneName>.json" files in the application, a map in tests.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tarvolo::runtime {

class LayoutSource {
 public:
  virtual ~LayoutSource() = default;
  // The layout text of a scene, or nullopt when there is none.
  virtual std::optional<std::string> Read(std::string_view sceneName) = 0;
};

// Scene names are plain identifiers (letters, digits, "_"), so a name can never reach outside the folder.
bool IsValidSceneName(std::string_view sceneName);

class DirectoryLayoutSource : public LayoutSource {
 public:
  explicit DirectoryLayoutSource(std::filesystem::path folder) : folder_(std::move(folder)) {}
  std::optional<std::string> Read(std::string_view sceneName) override;

 private:
  std::filesystem::path folder_;
};

class MemoryLayoutSource : public LayoutSource {
 public:
  void Set(std::string sceneName, std::string layout) { layouts_[std::move(sceneName)] = std::move(layout); }
  std::optional<std::string> Read(std::string_view sceneName) override;

 private:
  std::map<std::string, std::string, std::less<>> layouts_;
};

}  // namespace tarvolo::runtime
