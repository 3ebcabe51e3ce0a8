#pragma once
// Layout files: a scene's node tree as JSON, checked as a whole before anything is built. Every fault is listed
// with the path of the node it is on ("HomeScene/Header/Coins: unknown kind \"buton\""); a layout with any
// fault builds nothing.
//
//   { "scene": "HomeScene",
//     "nodes": [ { "name": "Header", "kind": "panel", "active": true, "persistent": false, "tag": "",
//                  "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
//                            "pos": [0, 0], "size": [0, 120] },
//                  "scale": [1, 1, 1], "fadeGroup": { "alpha": 1 }, "canvas": { "sortingOrder": 5 },
//                  "components": { "<registered key>": { ... } },
//                  "children": [ ... ] } ] }
//
// Kinds and their own settings:
//   panel;  text (text, fontSize, font: a font family, alignment: left | center | right, color);
//   image (sprite, color, fillAmount, fillMethod: horizontal | vertical | radial, raycastTarget);
//   button (image settings, interactable);
//   toggle (image settings, interactable, isOn, group: toggleGroup path, graphic: the child shown while on);
//   toggleGroup (allowSwitchOff);  slider (image settings, min, max, value, wholeNumbers, vertical);
//   inputField (image settings, text, placeholder, characterLimit, characterValidation);
//   scrollView (content: child name, horizontal, vertical);  recycledList (cellTemplate: child name, spacing).
// Any node may stack its children: "verticalLayout": { "spacing": 8, "padding": [top, bottom], "fitHeight": true }.
// Sibling names are unique, so every path names one node.

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/core/runtime/Node.h"

namespace tarvolo::runtime {

// Components other libraries add to layouts (popups, for instance), by their key under "components".
class ComponentRegistry {
 public:
  // Adds the component described by `settings` to `node`; returns an error text when the settings are bad.
  using Factory = std::function<std::optional<std::string>(Node& node, const nlohmann::json& settings)>;

  void Register(std::string key, Factory factory) { factories_[std::move(key)] = std::move(factory); }
  const Factory* Find(const std::string& key) const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

// A built layout, not yet on screen: its top-level nodes wait inactive, so that nothing is enabled before the
// whole tree is built and linked.
struct Layout {
  std::string scene;
  std::vector<std::unique_ptr<Node>> nodes;
  std::vector<bool> active;       // each top-level node's own "active" setting
  std::vector<Node*> persistent;  // nodes marked "persistent"

  // Moves the nodes under `parent` and gives the top-level nodes their own active settings.
  void AttachTo(Node& parent);
};

struct LayoutResult {
  std::optional<Layout> layout;     // set when the layout has no fault
  std::vector<std::string> errors;  // every fault, with its path
};

class LayoutLoader {
 public:
  explicit LayoutLoader(const ComponentRegistry* registry = nullptr) : registry_(registry) {}

  LayoutResult LoadText(std::string_view jsonText, std::string_view sceneName) const;
  LayoutResult Load(const nlohmann::json& document, std::string_view sceneName) const;

 private:
  const ComponentRegistry* registry_;
};

}  // namespace tarvolo::runtime
