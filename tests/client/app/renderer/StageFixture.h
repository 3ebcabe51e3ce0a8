#pragma once
// A runtime whose stage holds the scene of a JSON layout, for drawing and input tests.

#include <gtest/gtest.h>

#include <string>

#include "client/core/runtime/LayoutSource.h"
#include "client/core/runtime/Node.h"
#include "client/core/runtime/Runtime.h"
#include "client/core/runtime/SceneManager.h"

namespace tarvolo::qt {

class StageFixture : public ::testing::Test {
 protected:
  void Load(const std::string& nodesJson) {
    source.Set("TestScene", R"({"scene": "TestScene", "nodes": )" + nodesJson + "}");
    const auto errors = scenes.LoadScene("TestScene");
    ASSERT_TRUE(errors.empty()) << errors.front();
  }
  runtime::Node& Node(std::string_view path) {
    runtime::Node* node = runtime.stage().Find(path);
    EXPECT_NE(node, nullptr) << path;
    return *node;
  }

  runtime::Runtime runtime;
  runtime::MemoryLayoutSource source;
  runtime::SceneManager scenes{runtime, source};
};

}  // namespace tarvolo::qt
