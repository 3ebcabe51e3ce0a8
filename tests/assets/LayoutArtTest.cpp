/*
 * Walks the raw JSON of each shipped layout, without building it, and gathers every sprite name
 * the art code cannot paint, so that one failure lists them all.
 */
#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

#include "client/app/art/ArtRenderer.h"
#include "tests/assets/LayoutFiles.h"

namespace tarvolo::testing {
namespace {

// Every picture a node names, with the node's path.
void CollectUnknownSprites(const nlohmann::json& node, const std::string& path, std::vector<std::string>& unknown) {
  // A node without a name shows as "?", so a nameless node at the top of GameScene is reported as
  // "GameScene/?".
  const std::string at = path + "/" + node.value("name", std::string("?"));
  if (auto sprite = node.find("sprite"); sprite != node.end() && sprite->is_string()) {
    if (!art::IsKnownArt(QString::fromStdString(sprite->get<std::string>()))) {
      unknown.push_back(at + ": " + sprite->get<std::string>());
    }
  }
  if (auto children = node.find("children"); children != node.end() && children->is_array()) {
    for (const auto& child : *children) CollectUnknownSprites(child, at, unknown);
  }
}

TEST(LayoutArtTest, EveryPictureALayoutNamesIsOneOurArtPaints) {
  std::vector<std::string> unknown;
  for (const LayoutFile& file : ShippedLayouts()) {
    // With exceptions turned off, broken JSON gives a discarded value, which is_object() rejects
    // below, so the failure names the scene.
    const auto document = nlohmann::json::parse(file.text, nullptr, false);
    ASSERT_TRUE(document.is_object() && document.contains("nodes")) << file.scene;
    for (const auto& node : document["nodes"]) CollectUnknownSprites(node, file.scene, unknown);
  }
  std::string all;
  for (const std::string& line : unknown) all += "\n  " + line;
  EXPECT_TRUE(unknown.empty()) << "unknown pictures:" << all;
}

}  // namespace
}  // namespace tarvolo::testing
