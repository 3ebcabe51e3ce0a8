#pragma once
// The node tree: named nodes with optional layout rectangles, active flags, a parent and children,
// anchored / local / world position, scale, and components (widgets and behaviours).
//
// Coordinates are design units with y up. A node with a rectangle (RectTransform) is placed relative to its
// parent's rectangle by anchors and a pivot, as in the usual screen-layout model: its local position is the
// anchor reference point in the parent plus the anchored position. A node without one has a plain local position.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/core/runtime/Component.h"
#include "client/core/runtime/Geometry.h"
#include "client/core/runtime/Lifetime.h"

namespace tarvolo::runtime {

class Stage;

struct RectTransform {
  Vec2 anchorMin{0.5F, 0.5F};
  Vec2 anchorMax{0.5F, 0.5F};
  Vec2 pivot{0.5F, 0.5F};
  Vec3 anchoredPosition{};
  Vec2 sizeDelta{};
};

class Node {
 public:
  explicit Node(std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // A label for hit and drop tests ("OpenCard"); empty by default.
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  // "Root/Panel/Button" from the top of the tree.
  std::string Path() const;

  // Ends when the node is destroyed: tasks and tweens tied to the node stop with it.
  LifetimeToken Token() const { return lifetime_.Token(); }
  const Lifetime& lifetime() const { return lifetime_; }

  // --- tree ---
  Node* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
  std::size_t ChildCount() const { return children_.size(); }
  Node* Child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  Node& AddChild(std::unique_ptr<Node> child);
  Node& CreateChild(std::string name);
  // Moves this node under `parent` (last child); keepWorldPosition keeps where it is on screen.
  void SetParent(Node& parent, bool keepWorldPosition = false);
  // Takes this node out of its parent; the caller owns it. A root cannot detach itself (returns null).
  std::unique_ptr<Node> Detach();
  // A deep copy of this node and its subtree, with copies of the components that can be copied; detached.
  std::unique_ptr<Node> Clone() const;
  // Destroys this node and its subtree at once (a root is not destroyed this way: its owner holds it).
  void Destroy();
  int SiblingIndex() const;
  void SetAsLastSibling();
  // The stage this node's tree is on, or null for a tree not on a stage.
  Stage* GetStage() const;
  // Direct children by path segments "A/B/C"; empty segments are refused. Null when missing.
  Node* Find(std::string_view path) const;
  // The first node named `name` in the subtree below, depth first.
  Node* FindDescendant(std::string_view name) const;
  bool IsDescendantOf(const Node& ancestor) const;

  // --- activity ---
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // --- placement ---
  bool HasRect() const { return rect_.has_value(); }
  // The node's rectangle; a node without one gets a default rectangle first: zero size, centred in its parent.
  RectTransform& Rect();
  const std::optional<RectTransform>& RectOrNone() const { return rect_; }
  void SetRect(const RectTransform& rect) { rect_ = rect; }
  Vec2 Size() const;
  void SetSize(Vec2 size);  // sets sizeDelta so that the resulting size is `size`

  Vec3 AnchoredPosition() const;
  void SetAnchoredPosition(Vec3 position);
  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 position);
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 position);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale) { localScale_ = scale; }
  Vec3 WorldScale() const;
  // The node's rectangle on screen, in design units (a node without a rectangle is a point); a negative scale
  // mirrors it about the pivot.
  runtime::Rect WorldRect() const;

  // --- components ---
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
      if (auto* found = child->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
  }
  // Components of type T on this node and its ancestors, nearest first.
  template <class T>
  std::vector<T*> GetComponentsInParent() const {
    std::vector<T*> found;
    for (const Node* node = this; node; node = node->parent_) {
      if (auto* component = node->GetComponent<T>()) found.push_back(component);
    }
    return found;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Stage;
  void Attach(std::unique_ptr<Component> component);
  void PropagateEnabled(bool enabled);
  Vec3 AnchorReference() const;
  Vec2 ParentSize() const;
  std::unique_ptr<Node> TakeChild(Node& child);
  void AdoptChild(std::unique_ptr<Node> child, bool wasActive);

  std::string name_;
  std::string tag_;
  Node* parent_ = nullptr;
  Stage* stage_ = nullptr;  // set on the stage's roots only
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  std::optional<RectTransform> rect_;
  Vec3 localPosition_{};  // used by nodes without a rectangle
  Vec3 localScale_{1.0F, 1.0F, 1.0F};
  Lifetime lifetime_;
};

}  // namespace tarvolo::runtime
