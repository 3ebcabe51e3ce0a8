#pragma once
// The layout files the client ships, read from its assets folder, and the shipped layouts built with the real
// loader and every component the screens register.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "client/core/runtime/LayoutLoader.h"
#include "client/core/runtime/Node.h"
#include "client/core/runtime/Runtime.h"

namespace tarvolo::testing {

struct LayoutFile {
  std::string scene;  // the file's name without ".json"
  std::string text;
};

// Every "*.json" of the layouts folder, by scene name.
std::vector<LayoutFile> ShippedLayouts();

// A scene's layout built under one root node, as the stage would hold it.
struct BuiltScene {
  std::unique_ptr<runtime::Node> root = std::make_unique<runtime::Node>("scene");
  std::vector<std::string> errors;
};

class LayoutBuilder {
 public:
  LayoutBuilder();
  BuiltScene Build(const std::string& scene);

 private:
  runtime::Runtime runtime_;
  runtime::ComponentRegistry registry_;
};

}  // namespace tarvolo::testing
