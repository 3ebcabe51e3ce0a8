/*
 * Turns a JSON document into a tree of nodes with their components. LoadText parses the text and
 * hands the document to Load, which runs a Builder used once. The builder works depth first: a
 * node's children exist before its own kind, groups, layout and registered components are added.
 * Settings that refer to other nodes may be queued as links and run after the last top-level node
 * is stored. Faults gather in one shared list while building goes on, and the result carries a
 * layout only if that list is still empty at the end.
 */
#include "client/core/runtime/LayoutLoader.h"

#include <cmath>
#include <set>
#include <utility>

#include "client/core/runtime/widgets/Button.h"
#include "client/core/runtime/widgets/Canvas.h"
#include "client/core/runtime/widgets/FadeGroup.h"
#include "client/core/runtime/widgets/Image.h"
#include "client/core/runtime/widgets/InputField.h"
#include "client/core/runtime/widgets/RecycledList.h"
#include "client/core/runtime/widgets/ScrollView.h"
#include "client/core/runtime/widgets/Slider.h"
#include "client/core/runtime/widgets/Text.h"
#include "client/core/runtime/widgets/Toggle.h"
#include "client/core/runtime/widgets/VerticalLayout.h"

namespace tarvolo::runtime {

using nlohmann::json;

// The pointer refers to the stored factory itself, and null means that the key was not registered.
// Map entries do not move, so registering other keys leaves the pointer valid.
const ComponentRegistry::Factory* ComponentRegistry::Find(const std::string& key) const {
  auto it = factories_.find(key);
  return it == factories_.end() ? nullptr : &it->second;
}

// Pairs nodes with active by index, so both lists must have the same length. The moves leave null
// pointers behind, and clearing the lists makes a second call attach nothing. The persistent list
// is kept: its pointers still hold, because only the ownership of the nodes has moved.
void Layout::AttachTo(Node& parent) {
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    Node& node = parent.AddChild(std::move(nodes[i]));
    node.SetActive(active[i]);
  }
  nodes.clear();
  active.clear();
}

namespace {

// Must agree with the branches in AddKind. A branch whose name is absent here is never reached,
// and a name listed here without a branch gives a node with no component of its own, as "panel"
// does.
constexpr std::string_view kKinds[] = {"panel",       "text",   "image",      "button",     "toggle",
                                       "toggleGroup", "slider", "inputField", "scrollView", "recycledList"};

// Deeper trees are refused rather than built recursively without end.
constexpr int kMaxDepth = 64;

bool IsKnownKind(std::string_view kind) {
  for (std::string_view known : kKinds) {
    if (known == kind) return true;
  }
  return false;
}

// Matches exactly, including case. The caller reports nullopt as a fault, quoting the name.
std::optional<CharacterValidation> ParseValidation(std::string_view name) {
  if (name == "none") return CharacterValidation::None;
  if (name == "integer") return CharacterValidation::Integer;
  if (name == "decimal") return CharacterValidation::Decimal;
  if (name == "alphanumeric") return CharacterValidation::Alphanumeric;
  if (name == "name") return CharacterValidation::Name;
  if (name == "emailAddress") return CharacterValidation::EmailAddress;
  return std::nullopt;
}

std::optional<TextAlignment> ParseAlignment(std::string_view name) {
  if (name == "left") return TextAlignment::Left;
  if (name == "center") return TextAlignment::Center;
  if (name == "right") return TextAlignment::Right;
  return std::nullopt;
}

// Reads one layout into nodes, collecting every fault with the path it is on.
class Builder {
 public:
  Builder(const ComponentRegistry* registry, std::string scene) : registry_(registry) {
    layout_.scene = std::move(scene);
  }

  // Can be called once per builder, since Finish moves the layout and the errors out. The document
  // must stay alive and unchanged throughout, because queued links keep references into it. Only a
  // document that is not an object or has no "nodes" list ends the run early; other faults let it
  // continue, so that one load reports as many as possible.
  LayoutResult Run(const json& document) {
    if (!document.is_object()) {
      errors_.push_back(layout_.scene + ": a layout is a JSON object");
      return Finish();
    }
    if (auto it = document.find("scene"); it != document.end() && !it->is_string()) {
      Error(layout_.scene, "\"scene\" must be a text");
    }
    const auto nodes = document.find("nodes");
    if (nodes == document.end() || !nodes->is_array()) {
      Error(layout_.scene, "\"nodes\" must be a list");
      return Finish();
    }
    std::set<std::string> names;
    for (std::size_t i = 0; i < nodes->size(); ++i) {
      auto node = BuildNode((*nodes)[i], layout_.scene, i, names);
      if (!node) continue;
      // The node's own setting has to be saved before the next line switches it off. Only
      // top-level nodes are treated this way; nested nodes keep the setting they were built with.
      layout_.active.push_back(node->ActiveSelf());
      node->SetActive(false);
      layout_.nodes.push_back(std::move(node));
    }
    // Links run only now because a toggle may name a group in a top-level node that comes later in
    // the file. They can still add errors, so they must come before Finish.
    for (auto& link : links_) link();
    return Finish();
  }

 private:
  // The errors are moved first and the moved list is then tested, since errors_ can no longer be
  // relied on after the move. With even one error, the partly built nodes stay in the builder and
  // are destroyed with it.
  LayoutResult Finish() {
    LayoutResult result;
    result.errors = std::move(errors_);
    if (result.errors.empty()) result.layout = std::move(layout_);
    return result;
  }

  void Error(const std::string& path, const std::string& message) { errors_.push_back(path + ": " + message); }

  // --- typed readers: a missing key gives nullopt; a present key of the wrong type is a fault ---
  std::optional<float> Number(const json& j, const char* key, const std::string& path) {
    auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    // The limit of 1e7 on either side also keeps later conversions to int in range. A faulty value
    // returns nullopt just like a missing one, so callers simply keep their default; the recorded
    // error is what rejects the layout.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || std::abs(it->get<double>()) > 1e7) {
      Error(path, std::string("\"") + key + "\" must be a number");
      return std::nullopt;
    }
    return it->get<float>();
  }
  std::optional<bool> Bool(const json& j, const char* key, const std::string& path) {
    auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    if (!it->is_boolean()) {
      Error(path, std::string("\"") + key + "\" must be true or false");
      return std::nullopt;
    }
    return it->get<bool>();
  }
  std::optional<std::string> String(const json& j, const char* key, const std::string& path) {
    auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    if (!it->is_string()) {
      Error(path, std::string("\"") + key + "\" must be a text");
      return std::nullopt;
    }
    return it->get<std::string>();
  }
  // A list of `minCount` to `maxCount` numbers.
  std::optional<std::vector<float>> Numbers(const json& j, const char* key, const std::string& path,
                                            std::size_t minCount, std::size_t maxCount) {
    auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    // The array test comes first because size() also answers for other JSON types: an object with
    // two members would otherwise pass as a pair.
    bool valid = it->is_array() && it->size() >= minCount && it->size() <= maxCount;
    std::vector<float> values;
    if (valid) {
      for (const json& value : *it) {
        if (!value.is_number() || !std::isfinite(value.get<double>()) || std::abs(value.get<double>()) > 1e7) {
          valid = false;
          break;
        }
        values.push_back(value.get<float>());
      }
    }
    if (!valid) {
      Error(path, std::string("\"") + key + "\" must be a list of " + std::to_string(minCount) +
                      (minCount == maxCount ? "" : " or " + std::to_string(maxCount)) + " numbers");
      return std::nullopt;
    }
    return values;
  }
  std::optional<Vec2> Pair(const json& j, const char* key, const std::string& path) {
    auto values = Numbers(j, key, path, 2, 2);
    if (!values) return std::nullopt;
    return Vec2{(*values)[0], (*values)[1]};
  }
  std::optional<Vec3> Triple(const json& j, const char* key, const std::string& path) {
    // The third number is optional and becomes 0, so "pos": [10, 20] is read as (10, 20, 0). The
    // same holds for "scale", where [2, 2] gives a z scale of 0.
    auto values = Numbers(j, key, path, 2, 3);
    if (!values) return std::nullopt;
    return Vec3{(*values)[0], (*values)[1], values->size() == 3 ? (*values)[2] : 0.0F};
  }

  void ReadRect(Node& node, const json& j, const std::string& path) {
    auto it = j.find("rect");
    if (it == j.end()) return;
    const std::string at = path + " rect";
    if (!it->is_object()) {
      Error(path, "\"rect\" must be an object");
      return;
    }
    // Starts from the default rect, so keys left out keep their defaults. A node without "rect"
    // returns above and is not given one here.
    RectTransform rect;
    auto inUnit = [&](Vec2 v, const char* key) {
      if (v.x < 0.0F || v.x > 1.0F || v.y < 0.0F || v.y > 1.0F)
        Error(at, std::string("\"") + key + "\" must lie in 0..1");
    };
    if (auto v = Pair(*it, "anchorMin", at)) inUnit(rect.anchorMin = *v, "anchorMin");
    if (auto v = Pair(*it, "anchorMax", at)) inUnit(rect.anchorMax = *v, "anchorMax");
    if (rect.anchorMin.x > rect.anchorMax.x || rect.anchorMin.y > rect.anchorMax.y) {
      Error(at, "\"anchorMin\" must not exceed \"anchorMax\"");
    }
    if (auto v = Pair(*it, "pivot", at)) rect.pivot = *v;
    if (auto v = Triple(*it, "pos", at)) rect.anchoredPosition = *v;
    // Must follow the anchors, which decide what a size means on each axis. With anchors [0, 1]
    // and [1, 1], x is stretched and y is not, so size [-20, 120] is accepted while [0, -120] is a
    // fault.
    if (auto v = Pair(*it, "size", at)) {
      rect.sizeDelta = *v;
      // Where an axis is not stretched, the size is the node's own size and cannot be negative.
      if ((rect.anchorMin.x == rect.anchorMax.x && v->x < 0.0F) ||
          (rect.anchorMin.y == rect.anchorMax.y && v->y < 0.0F)) {
        Error(at, "\"size\" must not be negative");
      }
    }
    node.SetRect(rect);
  }

  void ReadColor(Graphic& graphic, const json& j, const std::string& path) {
    // Three channels mean an opaque colour: [1, 0.5, 0] gets alpha 1. If a channel is out of
    // range, one fault is reported, however many channels are wrong, and the graphic keeps its
    // previous colour.
    auto values = Numbers(j, "color", path, 3, 4);
    if (!values) return;
    for (float channel : *values) {
      if (channel < 0.0F || channel > 1.0F) {
        Error(path, "\"color\" channels must lie in 0..1");
        return;
      }
    }
    graphic.color = Color{(*values)[0], (*values)[1], (*values)[2], values->size() == 4 ? (*values)[3] : 1.0F};
  }

  Image& AddImage(Node& node, const json& j, const std::string& path) {
    auto& image = node.AddComponent<Image>();
    ReadColor(image, j, path);
    if (auto v = String(j, "sprite", path)) image.sprite = *v;
    if (auto v = Number(j, "fillAmount", path)) image.SetFillAmount(*v);
    if (auto v = String(j, "fillMethod", path)) {
      if (*v == "horizontal") {
        image.fillMethod = FillMethod::Horizontal;
      } else if (*v == "vertical") {
        image.fillMethod = FillMethod::Vertical;
      } else if (*v == "radial") {
        image.fillMethod = FillMethod::Radial;
      } else {
        Error(path, "unknown fillMethod \"" + *v + "\"");
      }
    }
    if (auto v = Bool(j, "raycastTarget", path)) image.raycastTarget = *v;
    return image;
  }

  void ReadInteractable(Selectable& selectable, const json& j, const std::string& path) {
    if (auto v = Bool(j, "interactable", path)) selectable.SetInteractable(*v);
  }

  // Null has two causes: the key is absent or not a text, or no such child exists. Either way any
  // fault is already recorded, so callers only test the pointer. The children must have been added
  // to the node before this is called.
  Node* ChildNamed(Node& node, const json& j, const char* key, const std::string& path) {
    auto name = String(j, key, path);
    if (!name) return nullptr;
    Node* child = node.Find(*name);
    if (!child) Error(path, std::string("\"") + key + "\" names no child \"" + *name + "\"");
    return child;
  }

  // Expects a kind that IsKnownKind has accepted; any other would pass through without a component
  // or an error. The kinds with a background add their Image first and then the widget, and both
  // read their settings from the same JSON object.
  void AddKind(Node& node, const std::string& kind, const json& j, const std::string& path) {
    if (kind == "text") {
      auto& text = node.AddComponent<Text>();
      ReadColor(text, j, path);
      if (auto v = String(j, "text", path)) text.text = *v;
      if (auto v = Number(j, "fontSize", path)) text.fontSize = *v;
      if (auto v = String(j, "font", path)) text.font = *v;
      if (auto v = Bool(j, "raycastTarget", path)) text.raycastTarget = *v;
      if (auto v = String(j, "alignment", path)) {
        if (auto alignment = ParseAlignment(*v)) {
          text.alignment = *alignment;
        } else {
          Error(path, "unknown alignment \"" + *v + "\"");
        }
      }
    } else if (kind == "image") {
      AddImage(node, j, path);
    } else if (kind == "button") {
      AddImage(node, j, path);
      ReadInteractable(node.AddComponent<Button>(), j, path);
    } else if (kind == "toggle") {
      AddImage(node, j, path);
      auto& toggle = node.AddComponent<Toggle>();
      ReadInteractable(toggle, j, path);
      if (auto v = Bool(j, "isOn", path)) toggle.SetIsOnWithoutNotify(*v);
      // This lookup need not wait for the links, since the node's children are already in place.
      // The toggle is given the child's name, not a pointer to it.
      if (Node* mark = ChildNamed(node, j, "graphic", path)) toggle.SetGraphic(mark->Name());
      if (auto group = String(j, "group", path)) {
        // The group name and path are copied into the link because both locals are gone when it
        // runs. A path that finds no node and a node without a ToggleGroup lead to the same fault.
        links_.push_back([this, &toggle, group = *group, path] {
          ToggleGroup* found = nullptr;
          if (Node* target = FindInLayout(group)) found = target->GetComponent<ToggleGroup>();
          if (found) {
            toggle.SetGroup(found);
          } else {
            Error(path, "\"group\" names no toggleGroup \"" + group + "\"");
          }
        });
      }
    } else if (kind == "toggleGroup") {
      auto& group = node.AddComponent<ToggleGroup>();
      if (auto v = Bool(j, "allowSwitchOff", path)) group.allowSwitchOff = *v;
    } else if (kind == "slider") {
      AddImage(node, j, path);
      auto& slider = node.AddComponent<Slider>();
      ReadInteractable(slider, j, path);
      const auto min = Number(j, "min", path);
      const auto max = Number(j, "max", path);
      // Compared only when both are given. The range is still set afterwards, but the recorded
      // fault keeps this slider out of the result.
      if (min && max && *min > *max) Error(path, "\"min\" must not exceed \"max\"");
      slider.SetRange(min.value_or(0.0F), max.value_or(1.0F));
      if (auto v = Bool(j, "wholeNumbers", path)) slider.SetWholeNumbers(*v);
      if (auto v = Bool(j, "vertical", path)) slider.vertical = *v;
      // Handed over last, when the range and the whole-number setting are already in place.
      if (auto v = Number(j, "value", path)) slider.SetValueWithoutNotify(*v);
    } else if (kind == "inputField") {
      AddImage(node, j, path);
      auto& field = node.AddComponent<InputField>();
      ReadInteractable(field, j, path);
      if (auto v = String(j, "text", path)) field.SetTextWithoutNotify(*v);
      if (auto v = String(j, "placeholder", path)) field.placeholder = *v;
      if (auto v = Number(j, "characterLimit", path)) {
        // JSON numbers arrive as floats, so whole values are checked by hand: 12 passes, while
        // 12.5 and -1 are faults. The cast is exact for what remains.
        if (*v < 0.0F || std::floor(*v) != *v) {
          Error(path, "\"characterLimit\" must be a whole number of at least 0");
        } else {
          field.SetCharacterLimit(static_cast<int>(*v));
        }
      }
      if (auto v = String(j, "characterValidation", path)) {
        if (auto validation = ParseValidation(*v)) {
          field.characterValidation = *validation;
        } else {
          Error(path, "unknown characterValidation \"" + *v + "\"");
        }
      }
    } else if (kind == "scrollView") {
      AddImage(node, j, path);
      auto& scroll = node.AddComponent<ScrollView>();
      ReadInteractable(scroll, j, path);
      if (auto v = Bool(j, "horizontal", path)) scroll.horizontal = *v;
      if (auto v = Bool(j, "vertical", path)) scroll.vertical = *v;
      // Runs after the whole tree is built. The references stay good until then: the node lives on
      // the heap, so moving its unique_ptr does not move it, and j belongs to the document that
      // Run was given. The path is copied because it is local to BuildNode.
      links_.push_back([this, &node, &scroll, &j, path] {
        if (Node* content = ChildNamed(node, j, "content", path)) scroll.SetContent(content);
      });
    } else if (kind == "recycledList") {
      AddImage(node, j, path);
      auto& list = node.AddComponent<RecycledList>();
      ReadInteractable(list, j, path);
      if (auto v = Number(j, "spacing", path)) list.spacing = *v;
      // Deferred like the scroll view's content, and bound by the same lifetimes.
      links_.push_back([this, &node, &list, &j, path] {
        if (Node* cell = ChildNamed(node, j, "cellTemplate", path)) list.SetCellTemplate(cell);
      });
    }
  }

  void ReadVerticalLayout(Node& node, const json& j, const std::string& path) {
    auto it = j.find("verticalLayout");
    if (it == j.end()) return;
    if (!it->is_object()) {
      Error(path, "\"verticalLayout\" must be an object");
      return;
    }
    const std::string at = path + " verticalLayout";
    // The component is added even for an empty object, so "verticalLayout": {} stacks the children
    // with default settings.
    auto& stack = node.AddComponent<VerticalLayout>();
    if (auto v = Number(*it, "spacing", at)) stack.spacing = *v;
    // The pair is top then bottom, not x and y: [8, 16] leaves 8 above and 16 below.
    if (auto v = Pair(*it, "padding", at)) {
      stack.paddingTop = v->x;
      stack.paddingBottom = v->y;
    }
    if (auto v = Bool(*it, "fitHeight", at)) stack.fitHeight = *v;
  }

  void ReadGroupAndCanvas(Node& node, const json& j, const std::string& path) {
    if (auto it = j.find("fadeGroup"); it != j.end()) {
      if (!it->is_object()) {
        Error(path, "\"fadeGroup\" must be an object");
      } else {
        // An empty object is enough to add the group; each setting left out keeps its default. The
        // canvas below follows the same rule.
        auto& group = node.AddComponent<FadeGroup>();
        const std::string at = path + " fadeGroup";
        if (auto v = Number(*it, "alpha", at)) group.SetAlpha(*v);
        if (auto v = Bool(*it, "interactable", at)) group.SetInteractable(*v);
        if (auto v = Bool(*it, "blocksRaycasts", at)) group.SetBlocksRaycasts(*v);
        if (auto v = Bool(*it, "ignoreParentGroups", at)) group.SetIgnoreParentGroups(*v);
      }
    }
    if (auto it = j.find("canvas"); it != j.end()) {
      if (!it->is_object()) {
        Error(path, "\"canvas\" must be an object");
      } else {
        auto& canvas = node.AddComponent<Canvas>();
        const std::string at = path + " canvas";
        if (auto v = Bool(*it, "overrideSorting", at)) canvas.overrideSorting = *v;
        // The cast drops any fraction, so 2.7 becomes 2 without a fault.
        if (auto v = Number(*it, "sortingOrder", at)) canvas.sortingOrder = static_cast<int>(*v);
        if (auto v = String(*it, "sortingLayer", at)) canvas.sortingLayerName = *v;
        if (auto v = Bool(*it, "receivesTouches", at)) canvas.receivesTouches = *v;
      }
    }
  }

  void ReadComponents(Node& node, const json& j, const std::string& path) {
    auto it = j.find("components");
    if (it == j.end()) return;
    if (!it->is_object()) {
      Error(path, "\"components\" must be an object");
      return;
    }
    // nlohmann's default object type keeps its keys sorted, so factories run in key order rather
    // than in file order. Without a registry every key counts as unknown.
    for (const auto& [key, settings] : it->items()) {
      const ComponentRegistry::Factory* factory = registry_ ? registry_->Find(key) : nullptr;
      if (!factory) {
        Error(path, "unknown component \"" + key + "\"");
        continue;
      }
      // The factory receives a node that already has its children, kind, groups and layout. Its
      // error text is prefixed with the component's key, so the message shows which component
      // refused its settings.
      if (auto error = (*factory)(node, settings)) Error(path, key + ": " + *error);
    }
  }

  // Returns null only when the entry is not an object or has no usable name, before any node
  // exists. After that, faults are recorded and the node is still returned, so the rest of its
  // subtree is checked too and queued links never point to a discarded node.
  std::unique_ptr<Node> BuildNode(const json& j, const std::string& parentPath, std::size_t index,
                                  std::set<std::string>& siblingNames, int depth = 1) {
    // Stands in for the name in errors until one is known. The index counts from 0, so a nameless
    // third entry of HomeScene is reported as "HomeScene/[2]".
    const std::string unnamed = parentPath + "/[" + std::to_string(index) + "]";
    if (!j.is_object()) {
      Error(unnamed, "a node is a JSON object");
      return nullptr;
    }
    auto nameIt = j.find("name");
    if (nameIt == j.end() || !nameIt->is_string() || nameIt->get<std::string>().empty()) {
      Error(unnamed, "missing name");
      return nullptr;
    }
    const std::string name = nameIt->get<std::string>();
    const std::string path = parentPath + "/" + name;
    // The slash separates the levels of a path, so a name containing one could not be looked up by
    // FindInLayout.
    if (name.find('/') != std::string::npos) Error(path, "a name cannot contain \"/\"");
    if (!siblingNames.insert(name).second) Error(path, "duplicate name among its siblings");

    auto node = std::make_unique<Node>(name);
    const auto kind = String(j, "kind", path);
    if (!kind) {
      // A "kind" of the wrong type was already reported by String, so only a truly absent key is
      // reported here.
      if (!j.contains("kind")) Error(path, "missing kind");
    } else if (!IsKnownKind(*kind)) {
      Error(path, "unknown kind \"" + *kind + "\"");
    }
    if (auto v = Bool(j, "active", path)) node->SetActive(*v);
    if (auto v = String(j, "tag", path)) node->SetTag(*v);
    ReadRect(*node, j, path);
    if (auto v = Triple(j, "scale", path)) node->SetLocalScale(*v);

    if (auto children = j.find("children"); children != j.end()) {
      if (!children->is_array()) {
        Error(path, "\"children\" must be a list");
      } else if (depth >= kMaxDepth && !children->empty()) {
        // The top level counts as depth 1, so a node at depth 64 may have an empty "children" list
        // but no actual child.
        Error(path, "nodes nest deeper than " + std::to_string(kMaxDepth) + " levels");
      } else {
        // A fresh set for each list: names must differ among siblings but may repeat elsewhere in
        // the tree.
        std::set<std::string> names;
        for (std::size_t i = 0; i < children->size(); ++i) {
          if (auto child = BuildNode((*children)[i], path, i, names, depth + 1)) node->AddChild(std::move(child));
        }
      }
    }
    // Comes after the children, because ChildNamed searches them. The kind is checked again here
    // since an unknown one was only reported above and did not stop the build.
    if (kind && IsKnownKind(*kind)) AddKind(*node, *kind, j, path);
    ReadGroupAndCanvas(*node, j, path);
    ReadVerticalLayout(*node, j, path);
    ReadComponents(*node, j, path);
    // A plain pointer is enough: the node stays at its address when its owner is moved into the
    // parent or the layout. Children are finished first, so a persistent child is listed before
    // its persistent parent.
    if (Bool(j, "persistent", path).value_or(false)) layout_.persistent.push_back(node.get());
    return node;
  }

  // A node by path from the top of the layout being built.
  Node* FindInLayout(std::string_view path) const {
    // Only the part before the first slash is matched against top-level nodes; Node::Find resolves
    // the rest. "Settings/Tabs" looks for "Settings" and then asks it for "Tabs". With no slash,
    // substr takes the whole path. This works only once Run has stored the top-level nodes, hence
    // its use from links.
    const auto slash = path.find('/');
    const std::string_view top = path.substr(0, slash);
    for (const auto& node : layout_.nodes) {
      if (node->Name() != top) continue;
      return slash == std::string_view::npos ? node.get() : node->Find(path.substr(slash + 1));
    }
    return nullptr;
  }

  const ComponentRegistry* registry_;
  Layout layout_;
  std::vector<std::string> errors_;
  // Work put off until the tree is complete, run in the order it was queued.
  std::vector<std::function<void()>> links_;
};

}  // namespace

LayoutResult LayoutLoader::LoadText(std::string_view jsonText, std::string_view sceneName) const {
  // The last argument turns exceptions off, so malformed text comes back as a discarded value and
  // is reported like any other fault.
  json document = json::parse(jsonText, nullptr, false);
  if (document.is_discarded()) {
    LayoutResult result;
    result.errors.push_back(std::string(sceneName) + ": the layout is not valid JSON");
    return result;
  }
  return Load(document, sceneName);
}

// A new builder for each call, so no errors, names or links carry over from one load to the next.
// The registry is only pointed to and must outlive the loader's use.
LayoutResult LayoutLoader::Load(const json& document, std::string_view sceneName) const {
  return Builder(registry_, std::string(sceneName)).Run(document);
}

}  // namespace tarvolo::runtime
