/*
 * Checks the shipped layouts as a set: the expected scenes are there, each one builds without
 * errors, and no popup is open at the start.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "client/core/ui/common/LeanPopup.h"
#include "tests/assets/LayoutFiles.h"

namespace tarvolo::testing {
namespace {

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += "\n  " + line;
  return all;
}

void CollectOpenPopups(const runtime::Node& node, const std::string& path, std::vector<std::string>& open) {
  for (const auto& child : node.Children()) {
    const std::string at = path + "/" + child->Name();
    // Only children are looked at, so a popup component on the node first passed in would not be
    // noticed.
    if (const auto* popup = child->GetComponent<LeanPopup>(); popup && popup->isOpen) open.push_back(at);
    // The walk goes on below closed popups too, because an open one may be nested inside.
    CollectOpenPopups(*child, at, open);
  }
}

TEST(LayoutFilesTest, EveryScreenOfTheClientHasALayout) {
  std::set<std::string> scenes;
  for (const LayoutFile& file : ShippedLayouts()) scenes.insert(file.scene);
  // These scenes are a minimum: a further layout file does not fail the test.
  for (const char* scene : {"SplashScene", "CommonViews", "LoginScene", "HomeScene", "GameScene", "TV4GameScene",
                            "TVJGameScene"}) {
    EXPECT_TRUE(scenes.count(scene)) << scene;
  }
}

TEST(LayoutFilesTest, EveryLayoutBuildsWithTheRealLoaderAndComponentsWithoutAFault) {
  LayoutBuilder builder;
  std::vector<std::string> faults;
  for (const LayoutFile& file : ShippedLayouts()) {
    const auto document = nlohmann::json::parse(file.text, nullptr, false);
    // A missing "scene" key counts as a mismatch. A file that is not a JSON object skips this
    // check and is left to the build below.
    if (document.is_object() && document.value("scene", std::string()) != file.scene) {
      faults.push_back(file.scene + ": \"scene\" does not name the file's scene");
    }
    BuiltScene built = builder.Build(file.scene);
    faults.insert(faults.end(), built.errors.begin(), built.errors.end());
  }
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST(LayoutFilesTest, EveryPopupStartsClosed) {
  LayoutBuilder builder;
  std::vector<std::string> open;
  // The built scene is a temporary that lives to the end of this statement, so its root stays
  // valid for the whole walk.
  for (const LayoutFile& file : ShippedLayouts()) CollectOpenPopups(*builder.Build(file.scene).root, file.scene, open);
  EXPECT_TRUE(open.empty()) << "open at start:" << Lines(open);
}

}  // namespace
}  // namespace tarvolo::testing
