/*
 * Builds and edits a tree in which each node owns its children and components and points back to
 * its parent. Reparenting, detaching and cloning all go through AdoptChild or TakeChild, and
 * activity changes reach component hooks through PropagateEnabled, which fires only when a node's
 * effective state flips. Placement is computed on demand: world position and scale climb the
 * parents, while a rectangle's local position comes from its anchors and its parent's size.
 * Nothing is cached, so moving or resizing a parent shows in its descendants at the next read.
 */
#include "client/core/runtime/Node.h"

#include <algorithm>
#include <cmath>

#include "client/core/runtime/Diagnostics.h"

namespace tarvolo::runtime {

Node::Node(std::string name) : name_(std::move(name)) {}

// The lifetime ends first, so the node's tokens already read as ended when the hooks run. Every
// enabled component is disabled before any gets OnDestroy, and the components stay allocated until
// the children are gone, so hooks in the subtree can still reach them.
Node::~Node() {
  lifetime_.End();
  for (auto& component : components_) {
    if (component->enabled_) {
      component->enabled_ = false;
      component->OnDisable();
    }
  }
  for (auto& component : components_) component->OnDestroy();
  // Children go last first, out of the list, so their hooks never see a list in the middle of clearing.
  std::vector<std::unique_ptr<Node>> doomed = std::move(children_);
  children_.clear();
  while (!doomed.empty()) doomed.pop_back();
  components_.clear();
}

std::string Node::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

// Reads the child's activity while it still stands alone, because AdoptChild needs the state
// before the move to tell whether hooks must fire. The child must not be null.
Node& Node::AddChild(std::unique_ptr<Node> child) {
  Node& ref = *child;
  const bool wasActive = child->ActiveInHierarchy();
  AdoptChild(std::move(child), wasActive);
  return ref;
}

Node& Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

// The caller passes the activity from before the move. An active child placed under an inactive
// parent goes from true to false and its components are disabled; if both states agree, no hook
// runs.
void Node::AdoptChild(std::unique_ptr<Node> child, bool wasActive) {
  Node& ref = *child;
  ref.parent_ = this;
  children_.push_back(std::move(child));
  const bool nowActive = ref.ActiveInHierarchy();
  if (nowActive != wasActive) ref.PropagateEnabled(nowActive);
}

// Only unlinks the child and fires no hooks, so the caller decides whether activity changed.
// Returns null and leaves the list alone when the node is not a direct child.
std::unique_ptr<Node> Node::TakeChild(Node& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Node> taken = std::move(*it);
  children_.erase(it);
  taken->parent_ = nullptr;
  return taken;
}

// The cycle check comes first because a node placed under its own descendant would own itself and
// be cut off from the tree. Moving to the current parent only changes the sibling order.
void Node::SetParent(Node& parent, bool keepWorldPosition) {
  if (&parent == this || parent.IsDescendantOf(*this)) {
    ReportFailure("Cannot move node '" + Path() + "' under itself or its own descendant '" + parent.Path() + "'");
    return;
  }
  if (!parent_) {
    ReportFailure("Cannot move root node '" + name_ + "': its owner holds it");
    return;
  }
  if (parent_ == &parent) {
    SetAsLastSibling();
    return;
  }
  // World placement and activity depend on the old parent, so they are read before the link is
  // cut. Without keepWorldPosition the local values stay as they are, and the node may shift on
  // screen.
  const Vec3 world = WorldPosition();
  const Vec3 worldScale = WorldScale();
  const bool wasActive = ActiveInHierarchy();
  std::unique_ptr<Node> self = parent_->TakeChild(*this);
  parent.AdoptChild(std::move(self), wasActive);
  if (keepWorldPosition) {
    localScale_ = DivideSafe(worldScale, parent.WorldScale());
    SetWorldPosition(world);
  }
}

std::unique_ptr<Node> Node::Detach() {
  if (!parent_) return nullptr;
  const bool wasActive = ActiveInHierarchy();
  std::unique_ptr<Node> self = parent_->TakeChild(*this);
  // Once detached, only the node's own flag counts. A node that was active itself under an
  // inactive parent therefore becomes active here, and its components are enabled.
  if (activeSelf_ != wasActive) PropagateEnabled(activeSelf_);
  return self;
}

std::unique_ptr<Node> Node::Clone() const {
  auto copy = std::make_unique<Node>(name_);
  copy->tag_ = tag_;
  // The flag is copied before components are attached, since Attach enables them at once on an
  // active node. An active copy thus runs OnEnable hooks during cloning, before the caller
  // receives it.
  copy->activeSelf_ = activeSelf_;
  copy->rect_ = rect_;
  copy->localPosition_ = localPosition_;
  copy->localScale_ = localScale_;
  for (const auto& component : components_) {
    if (auto cloned = component->Clone()) copy->Attach(std::move(cloned));
  }
  for (const auto& child : children_) copy->AddChild(child->Clone());
  return copy;
}

void Node::Destroy() {
  if (!parent_) {
    ReportFailure("Cannot destroy root node '" + name_ + "': its owner holds it");
    return;
  }
  // The local pointer takes ownership from the parent, so the node is already out of the sibling
  // list when its destructor runs. No member may be touched after the reset.
  std::unique_ptr<Node> self = parent_->TakeChild(*this);
  self.reset();
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
  return static_cast<int>(it - siblings.begin());
}

void Node::SetAsLastSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
  // Shifts the later siblings down by one and keeps their order: moving B in A, B, C, D gives A,
  // C, D, B.
  std::rotate(it, it + 1, siblings.end());
}

Stage* Node::GetStage() const {
  const Node* node = this;
  while (node->parent_) node = node->parent_;
  return node->stage_;
}

// Each segment takes the first child with that name and never backtracks to a later sibling of the
// same name. An empty path gives null, as do "A//B" and "A/".
Node* Node::Find(std::string_view path) const {
  const Node* node = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    if (segment.empty()) return nullptr;
    const auto& kids = node->children_;
    auto it = std::find_if(kids.begin(), kids.end(), [&](const auto& c) { return c->name_ == segment; });
    if (it == kids.end()) return nullptr;
    node = it->get();
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (slash != std::string_view::npos && path.empty()) return nullptr;
  }
  return node == this ? nullptr : const_cast<Node*>(node);
}

Node* Node::FindDescendant(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
    if (Node* found = child->FindDescendant(name)) return found;
  }
  return nullptr;
}

bool Node::IsDescendantOf(const Node& ancestor) const {
  for (const Node* node = parent_; node; node = node->parent_) {
    if (node == &ancestor) return true;
  }
  return false;
}

bool Node::ActiveInHierarchy() const {
  for (const Node* node = this; node; node = node->parent_) {
    if (!node->activeSelf_) return false;
  }
  return true;
}

// Under an inactive ancestor only the flag changes, since the effective state stays false. The
// hooks then wait until the ancestor becomes active.
void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = ActiveInHierarchy();
  activeSelf_ = active;
  const bool nowActive = ActiveInHierarchy();
  if (wasActive != nowActive) PropagateEnabled(nowActive);
}

void Node::PropagateEnabled(bool enabled) {
  const LifetimeToken alive = Token();
  // Hooks may add components or children, or destroy this node: walk by index and stop once it is gone.
  for (std::size_t i = 0; i < components_.size() && alive.Alive(); ++i) {
    Component& component = *components_[i];
    // Components already in the wanted state are skipped, so one that a hook attached and enabled
    // during this walk does not get OnEnable twice.
    if (component.enabled_ == enabled) continue;
    component.enabled_ = enabled;
    if (enabled) {
      component.OnEnable();
    } else {
      component.OnDisable();
    }
  }
  for (std::size_t i = 0; i < children_.size() && alive.Alive(); ++i) {
    // Children switched off themselves are skipped, because their subtree was already disabled.
    // The effective state is read again since an earlier hook may have flipped it back, in which
    // case that newer change stands.
    if (children_[i]->activeSelf_ && children_[i]->ActiveInHierarchy() == enabled) {
      children_[i]->PropagateEnabled(enabled);
    }
  }
}

void Node::Attach(std::unique_ptr<Component> component) {
  // The back pointer is set before OnEnable so the hook can use its node. On an inactive node the
  // component stays disabled until PropagateEnabled reaches it.
  component->node_ = this;
  components_.push_back(std::move(component));
  Component& added = *components_.back();
  if (ActiveInHierarchy()) {
    added.enabled_ = true;
    added.OnEnable();
  }
}

// Creating a rectangle also changes how the node is placed: localPosition_ is no longer read, and
// the anchored position starts at zero.
RectTransform& Node::Rect() {
  if (!rect_) rect_ = RectTransform{};
  return *rect_;
}

Vec2 Node::ParentSize() const { return parent_ ? parent_->Size() : Vec2{}; }

// Anchors give a share of the parent's size and sizeDelta is added. With a parent 100 wide,
// anchors 0 to 1 and a delta of -20, the width is 80. Under a parent without a rectangle the share
// is zero, so only sizeDelta counts.
Vec2 Node::Size() const {
  if (!rect_) return {};
  return ParentSize() * (rect_->anchorMax - rect_->anchorMin) + rect_->sizeDelta;
}

void Node::SetSize(Vec2 size) {
  RectTransform& rect = Rect();
  rect.sizeDelta = size - ParentSize() * (rect.anchorMax - rect.anchorMin);
}

// The result is measured from the parent's pivot. For a parent 200 wide with pivot 0.5, its left
// edge is at -100; anchors 0 to 0.5 with an own pivot of 0.5 give 0.25, so x is -100 + 50 = -50.
Vec3 Node::AnchorReference() const {
  if (!rect_ || !parent_ || !parent_->rect_) return {};
  const Vec2 parentSize = parent_->Size();
  const Vec2 parentMin = parentSize * parent_->rect_->pivot * -1.0F;
  const Vec2 anchor{Lerp(rect_->anchorMin.x, rect_->anchorMax.x, rect_->pivot.x),
                    Lerp(rect_->anchorMin.y, rect_->anchorMax.y, rect_->pivot.y)};
  const Vec2 reference = parentMin + anchor * parentSize;
  return {reference.x, reference.y, 0.0F};
}

Vec3 Node::AnchoredPosition() const { return rect_ ? rect_->anchoredPosition : localPosition_; }

void Node::SetAnchoredPosition(Vec3 position) {
  if (rect_) {
    rect_->anchoredPosition = position;
  } else {
    localPosition_ = position;
  }
}

Vec3 Node::LocalPosition() const { return rect_ ? AnchorReference() + rect_->anchoredPosition : localPosition_; }

void Node::SetLocalPosition(Vec3 position) {
  if (rect_) {
    rect_->anchoredPosition = position - AnchorReference();
  } else {
    localPosition_ = position;
  }
}

Vec3 Node::WorldPosition() const {
  // The parent's scale stretches the local offset, but the node's own scale does not move it:
  // parent at 10 with scale 2 and local 5 gives 20.
  return parent_ ? parent_->WorldPosition() + parent_->WorldScale() * LocalPosition() : LocalPosition();
}

void Node::SetWorldPosition(Vec3 position) {
  SetLocalPosition(parent_ ? DivideSafe(position - parent_->WorldPosition(), parent_->WorldScale()) : position);
}

Vec3 Node::WorldScale() const { return parent_ ? parent_->WorldScale() * localScale_ : localScale_; }

runtime::Rect Node::WorldRect() const {
  const Vec3 world = WorldPosition();
  if (!rect_) return {world.x, world.y, 0.0F, 0.0F};
  const Vec3 scale = WorldScale();
  const Vec2 size{std::abs(Size().x * scale.x), std::abs(Size().y * scale.y)};
  // A negative scale mirrors the rectangle about its pivot: the pivot's share of the size lies on its other side.
  const float beforeX = scale.x < 0.0F ? 1.0F - rect_->pivot.x : rect_->pivot.x;
  const float beforeY = scale.y < 0.0F ? 1.0F - rect_->pivot.y : rect_->pivot.y;
  // The first two values are the lower left corner. With width 100, pivot 0.25, scale -2 and world
  // x 50, the size is 200, the share before the pivot 0.75, and the left edge 50 - 150 = -100.
  return {world.x - beforeX * size.x, world.y - beforeY * size.y, size.x, size.y};
}

}  // namespace tarvolo::runtime
