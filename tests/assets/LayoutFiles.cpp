/*
 * Reads the shipped layout files into memory and builds one of them on request with the popup
 * components registered, handing back faults as text instead of throwing them.
 */
#include "tests/assets/LayoutFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "client/core/ui/common/PopupLayout.h"

namespace tarvolo::testing {

std::vector<LayoutFile> ShippedLayouts() {
  std::vector<LayoutFile> files;
  for (const auto& entry : std::filesystem::directory_iterator(TARVOLO_LAYOUTS_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    files.push_back({entry.path().stem().string(), text.str()});
  }
  // Directory order is unspecified; sorting by scene gives the same order, and so the same failure
  // text, on every machine.
  std::sort(files.begin(), files.end(), [](const LayoutFile& a, const LayoutFile& b) { return a.scene < b.scene; });
  return files;
}

LayoutBuilder::LayoutBuilder() { RegisterPopupComponents(registry_, runtime_); }

BuiltScene LayoutBuilder::Build(const std::string& scene) {
  BuiltScene built;
  const auto files = ShippedLayouts();
  const auto file = std::find_if(files.begin(), files.end(), [&](const LayoutFile& f) { return f.scene == scene; });
  if (file == files.end()) {
    built.errors.push_back(scene + ": no layout file");
    return built;
  }
  runtime::LayoutResult result = runtime::LayoutLoader(&registry_).LoadText(file->text, scene);
  built.errors = std::move(result.errors);
  // Without a layout the root stays a bare "scene" node, so callers have to look at the errors
  // before they trust the tree.
  if (result.layout) result.layout->AttachTo(*built.root);
  return built;
}

}  // namespace tarvolo::testing
